/*
 * Writes the values a journal entry kept as "before" back into the instrument. StelleWiederHer
 * checks that the kind is known and that the instrument at the address still reports the entry's
 * type id. It then hands the items to the function for that kind, which rebuilds the service's
 * input from the before texts and calls the same service's write. A missing or unreadable before
 * value returns a result with moeglich false before anything is sent, while a failed read of the
 * current state sets code and abbruch. Uebernimm copies the service's result and counts the values
 * taken or clipped.
 */
#include "dienste/Wiederherstellung.h"

#include "bus/Zugriff.h"
#include "dienste/Druckdienst.h"
#include "dienste/Einstellungsdienst.h"
#include "dienste/Feuchtedienst.h"
#include "dienste/Geraetedienst.h"
#include "dienste/Kennliniendienst.h"
#include "dienste/Kennungsdienst.h"
#include "dienste/Materialdienst.h"

#include <cmath>
#include <optional>

namespace dienste {

namespace {

// These texts must equal the kinds the services journal under; Materialdienst uses "materials",
// and the correction guard uses "scale" and "offset".
const QString Kurve = QStringLiteral("curve");
const QString Feuchtekurven = QStringLiteral("moisture curves");
const QString Druck = QStringLiteral("pressure configuration");
const QString Grenzen = QStringLiteral("alarm limits");
const QString Offset = QStringLiteral("offset");
const QString Steigung = QStringLiteral("scale");
const QString Anzeige = QStringLiteral("display correction");
const QString Kennungen = QStringLiteral("identifiers");
const QString Material = QStringLiteral("materials");

// A value before that is no finite number was never a setting to go back to.
std::optional<double> Zahl(const QString &text) {
    // The journal's "---" for an unread value fails the parse, as do infinite and NaN values.
    bool ok = false;
    const double w = text.toDouble(&ok);
    return ok && std::isfinite(w) ? std::optional<double>(w) : std::nullopt;
}

std::optional<int32_t> Ganz(const QString &text) {
    bool ok = false;
    // QString::toInt also fails on values outside the range of int.
    const int w = text.toInt(&ok);
    return ok ? std::optional<int32_t>(w) : std::nullopt;
}

// Every value before as a whole number, or none when one is unknown.
std::optional<std::vector<int32_t>> Ganze(const std::vector<Journalposten> &posten) {
    // One unparsable item empties the whole result, so a partial set never goes out.
    std::vector<int32_t> werte;
    for (const Journalposten &p : posten) {
        const std::optional<int32_t> w = Ganz(p.vorher);
        if (!w) {
            return std::nullopt;
        }
        werte.push_back(*w);
    }
    return werte;
}

Wiederherstellung Unmoeglich() {
    Wiederherstellung w;
    w.moeglich = false;
    return w;
}

void Uebernimm(Wiederherstellung &w, const Ergebnis &e) {
    w.code = e.code;
    w.sperre = e.sperre;
    w.frage = e.frage;
    w.posten = e.posten;
    // Counts the items the instrument took or clipped; callers that know a better count overwrite
    // werte afterwards.
    for (const Posten &p : e.posten) {
        w.werte += p.ausgang == Ausgang::Genommen || p.ausgang == Ausgang::Geklippt ? 1 : 0;
    }
}

Wiederherstellung KurveZurueck(const Zugang &z, const std::vector<Journalposten> &posten,
                               int32_t freigabecode, const Schutzfreigabe &freigabe,
                               Fortschritt &fortschritt) {
    curves::Kennlinie kurve;
    // Item 0 holds the point count, and each point then takes a resistance and a temperature: a
    // count of 3 needs at least items 0 to 6, with the third point at items 5 and 6.
    const std::optional<int32_t> anzahl = posten.empty() ? std::nullopt : Ganz(posten[0].vorher);
    if (!anzahl || *anzahl < 1 || *anzahl > curves::MaxPunkte ||
        posten.size() < 1 + 2 * static_cast<size_t>(*anzahl)) {
        return Unmoeglich();
    }
    kurve.anzahl = *anzahl;
    for (size_t i = 0; i < static_cast<size_t>(kurve.anzahl); ++i) {
        const std::optional<double> r = Zahl(posten[1 + 2 * i].vorher);
        const std::optional<double> t = Zahl(posten[2 + 2 * i].vorher);
        if (!r || !t) {
            return Unmoeglich();
        }
        kurve.widerstand[i] = *r;
        kurve.temperatur[i] = *t;
    }
    const Kurvenschreiben k =
        Kennliniendienst(z).SchreibeKurve(kurve, freigabecode, freigabe, fortschritt);
    Wiederherstellung w;
    Uebernimm(w, k);
    w.abbruch = k.abbruch;
    // Each written point carries two values, so 3 written points give werte 6.
    w.werte = 2 * k.geschrieben;
    return w;
}

Wiederherstellung FeuchteZurueck(const Zugang &z, const std::vector<Journalposten> &posten,
                                 int32_t freigabecode, const Schutzfreigabe &freigabe,
                                 Fortschritt &fortschritt) {
    // Each curve takes Feuchtejournalposten items, so the item count must be a whole multiple of
    // it. Within a curve, words 0 to 2 are the name, words 3 to 5 are wet, dry and compensation,
    // and the points follow in pairs from word 6.
    if (posten.empty() || posten.size() % Feuchtejournalposten != 0) {
        return Unmoeglich();
    }
    std::vector<Feuchtekurve> kurven(posten.size() / Feuchtejournalposten);
    const std::optional<std::vector<int32_t>> alle = Ganze(posten);
    if (!alle) {
        return Unmoeglich();
    }
    const std::vector<int32_t> &worte = *alle;
    for (size_t k = 0; k < kurven.size(); ++k) {
        const int32_t *w = worte.data() + k * Feuchtejournalposten;
        Feuchtekurve &c = kurven[k];
        c.name = {w[0], w[1], w[2]};
        c.nass = w[3];
        c.trocken = w[4];
        c.kompensation = w[5];
        for (size_t j = 0; j < static_cast<size_t>(FeuchtePunkte); ++j) {
            c.punkte[j] = {w[6 + 2 * j], w[7 + 2 * j]};
        }
    }
    const Feuchteschreiben f =
        Feuchtedienst(z).SchreibeKurven(kurven, freigabecode, freigabe, fortschritt);
    Wiederherstellung w;
    Uebernimm(w, f);
    // Only a silent write that collected failures reports its last failure as the abort.
    if (f.stumm && !f.fehler.empty()) {
        w.abbruch = f.fehler.back();
    }
    return w;
}

Wiederherstellung DruckZurueck(const Zugang &z, const std::vector<Journalposten> &posten,
                               const Schutzfreigabe &freigabe, Fortschritt &fortschritt) {
    // Item i is taken as KonfigWert[i], so the item count must match exactly.
    if (posten.size() != static_cast<size_t>(encoders::DruckParameterAnzahl)) {
        return Unmoeglich();
    }
    const std::optional<std::vector<int32_t>> werte = Ganze(posten);
    if (!werte) {
        return Unmoeglich();
    }
    // The read gives what a direct write sends back beside the value.
    const Druckdienst dienst(z);
    encoders::Druckkonfiguration konfig;
    Fortschritt still;
    Wiederherstellung w;
    // A silent progress keeps this read out of the caller's progress; any nonzero code stops
    // before the write.
    const Drucklesen l = dienst.LiesKonfiguration(konfig, still);
    if (l.code != 0) {
        w.code = l.code;
        w.abbruch = l.code;
        return w;
    }
    for (size_t i = 0; i < werte->size(); ++i) {
        konfig.KonfigWert[i] = (*werte)[i];
    }
    Uebernimm(w, dienst.SchreibeKonfiguration(konfig, false, freigabe, fortschritt));
    return w;
}

Wiederherstellung GrenzenZurueck(const Zugang &z, const std::vector<Journalposten> &posten) {
    // Item 0 the maximum, 1 the minimum; a limit the write left alone
    // stays as it is now.
    if (posten.size() != 2) {
        return Unmoeglich();
    }
    std::optional<double> max;
    std::optional<double> min;
    // An item with an empty written text stays unset. An item that was written but whose before
    // value is not a number makes the restore impossible.
    for (auto [i, ziel] : {std::pair{size_t{0}, &max}, std::pair{size_t{1}, &min}}) {
        if (posten[i].geschrieben.isEmpty()) {
            continue;
        }
        *ziel = Zahl(posten[i].vorher);
        if (!*ziel) {
            return Unmoeglich();
        }
    }
    if (!min && !max) {
        return Unmoeglich();
    }
    const Alarmdienst alarm(z);
    const std::optional<double> jetztMax = alarm.LiesGrenze(true);
    const std::optional<double> jetztMin = alarm.LiesGrenze(false);
    // A channel without a range gives 0 and 0, as the tab writes it.
    double bereichMin = 0;
    double bereichMax = 0;
    int16_t r = Geraetedienst(z).LiesBereich(1, bereichMin, bereichMax);
    // Tolerated and absent both count as no range and clear the code, so neither stops the write.
    if (r == bus::ErgToleriert || r == bus::ErgNichtVorhanden) {
        bereichMin = 0;
        bereichMax = 0;
        r = 0;
    }
    Wiederherstellung w;
    // Both current limits and the range are needed; a missing limit answers ErgKeineAntwort, and a
    // failed range read answers its own code, which takes precedence.
    if (!jetztMax || !jetztMin || r < 0) {
        w.code = r < 0 ? r : static_cast<int16_t>(bus::ErgKeineAntwort);
        w.abbruch = w.code;
        return w;
    }
    const Grenzschreiben g =
        alarm.SchreibeGrenzen(min, max, *jetztMin, *jetztMax, bereichMin, bereichMax);
    Uebernimm(w, g);
    return w;
}

Wiederherstellung KorrekturZurueck(const Zugang &z, Korrekturart art,
                                   const std::vector<Journalposten> &posten) {
    // The entry needs exactly one item whose before value is a finite number; anything else is
    // impossible.
    const std::optional<double> wert = posten.size() == 1 ? Zahl(posten[0].vorher) : std::nullopt;
    if (!wert) {
        return Unmoeglich();
    }
    // The decimals go out with the value as the instrument keeps them now;
    // asked by a read alone, which sends nothing the journal would miss.
    const Einstellungsdienst dienst(z);
    int32_t stellen = 0;
    Wiederherstellung w;
    // When the read of the decimals fails, nothing is written and the result answers
    // ErgKeineAntwort.
    if (!dienst.LiesKorrektur(1, art, &stellen)) {
        w.code = bus::ErgKeineAntwort;
        w.abbruch = w.code;
        return w;
    }
    const Korrekturschreiben k = dienst.SchreibeKorrektur(1, art, *wert, stellen);
    // SchreibeKorrektur returns no Posten, so one is built here; it counts as read back exactly
    // when the held value came back.
    Posten p;
    p.code = k.code;
    p.ausgang = AusgangVon(k.code);
    p.geschrieben = *wert;
    p.gehalten = k.gehalten;
    p.zurueckgelesen = k.gehalten.has_value();
    w.Nimm(p);
    w.werte = p.ausgang == Ausgang::Genommen || p.ausgang == Ausgang::Geklippt ? 1 : 0;
    return w;
}

Wiederherstellung KennungenZurueck(const Zugang &z, const std::vector<Journalposten> &posten,
                                   int32_t freigabecode, const Schutzfreigabe &freigabe,
                                   Fortschritt &fortschritt) {
    const Kennungsdienst dienst(z);
    for (const Journalposten &p : posten) {
        // Any identifier the journal could not read before makes the whole set impossible; this is
        // checked before the empty case.
        if (p.vorher == QLatin1String("---")) {
            return Unmoeglich();
        }
    }
    if (posten.empty()) {
        return Unmoeglich();
    }
    // The length is the instrument's; the journal keeps the texts trimmed.
    const Kennungslesen l = dienst.Lies();
    Wiederherstellung w;
    if (l.stufe != 0) {
        // A negative code from the read is kept; a stop without one answers ErgKeineAntwort.
        w.code = l.code < 0 ? l.code : static_cast<int16_t>(bus::ErgKeineAntwort);
        w.abbruch = w.code;
        return w;
    }
    // More texts than the instrument has places makes the restore impossible; fewer texts are
    // handed on as they are.
    if (static_cast<int32_t>(posten.size()) > l.anzahl) {
        return Unmoeglich();
    }
    std::vector<QByteArray> kennungen;
    for (const Journalposten &p : posten) {
        // Each text is cut or space-padded to the instrument's length: with length 8, "Hall"
        // becomes "Hall" plus four spaces, and "Kesselhaus1" becomes "Kesselha".
        QByteArray text = p.vorher.toLatin1().left(l.laenge);
        kennungen.push_back(text.leftJustified(l.laenge, ' '));
    }
    const Kennungsschreiben k =
        dienst.Schreibe(kennungen, l.laenge, freigabecode, freigabe, fortschritt);
    Uebernimm(w, k);
    w.abbruch = k.abbruch;
    return w;
}

Wiederherstellung MaterialZurueck(const Zugang &z, const std::vector<Journalposten> &posten,
                                  const Schutzfreigabe &freigabe) {
    // The name must be "P<n>", as Materialdienst::Schreibe journals it: "P21" gives parameter 21,
    // which is Favorit with index 3.
    if (posten.size() != 1 || !posten[0].name.startsWith(QLatin1Char('P'))) {
        return Unmoeglich();
    }
    bool okWert = false;
    bool okParameter = false;
    const int32_t wert = posten[0].vorher.toInt(&okWert);
    const int32_t p = posten[0].name.mid(1).toInt(&okParameter);
    if (!okWert || !okParameter) {
        return Unmoeglich();
    }
    const auto feld = Materialdienst::FeldVon(p);
    if (!feld) {
        return Unmoeglich();
    }
    Wiederherstellung w;
    Uebernimm(w, Materialdienst(z).Schreibe(feld->first, wert, freigabe, feld->second));
    return w;
}

} // namespace

bool Wiederherstellbar(const QString &art) {
    for (const QString &a :
         {Kurve, Feuchtekurven, Druck, Grenzen, Offset, Steigung, Anzeige, Kennungen, Material}) {
        if (a == art) {
            return true;
        }
    }
    return false;
}

Wiederherstellung StelleWiederHer(const QString &art, int16_t adresse, const QString &typkennung,
                                  const std::vector<Journalposten> &posten, int32_t freigabecode,
                                  const Schutzfreigabe &freigabe, Fortschritt &fortschritt) {
    if (!Wiederherstellbar(art)) {
        return Unmoeglich();
    }
    const Zugang z(adresse);
    // Only into the instrument the entry names: asked now, not taken from
    // what was there when a window opened.
    uint32_t jetzt = 0;
    const int16_t r = Geraetedienst(z).LiesTypkennung(jetzt);
    // A failed read returns its code with anderesGeraet false. A readable but different or empty
    // type id sets anderesGeraet and keeps the read's non-negative code. The comparison is of
    // text, so the entry must hold exactly the form Typkennungstext produces.
    if (r < 0 || typkennung.isEmpty() || Typkennungstext(jetzt) != typkennung) {
        Wiederherstellung w;
        w.anderesGeraet = r >= 0;
        w.code = r;
        w.abbruch = r;
        return w;
    }
    if (art == Kurve) {
        return KurveZurueck(z, posten, freigabecode, freigabe, fortschritt);
    }
    if (art == Feuchtekurven) {
        return FeuchteZurueck(z, posten, freigabecode, freigabe, fortschritt);
    }
    if (art == Druck) {
        return DruckZurueck(z, posten, freigabe, fortschritt);
    }
    if (art == Grenzen) {
        return GrenzenZurueck(z, posten);
    }
    if (art == Kennungen) {
        return KennungenZurueck(z, posten, freigabecode, freigabe, fortschritt);
    }
    if (art == Material) {
        return MaterialZurueck(z, posten, freigabe);
    }
    // Wiederherstellbar has already passed, so only the three correction kinds remain, and
    // "display correction" covers whatever is neither offset nor scale.
    return KorrekturZurueck(z,
                            art == Offset     ? Korrekturart::Offset
                            : art == Steigung ? Korrekturart::Steigung
                                              : Korrekturart::Anzeige,
                            posten);
}

} // namespace dienste
