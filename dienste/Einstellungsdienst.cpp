/*
 * Reads, probes and writes the alarm settings (limits, delay, alarm and horn switches) and device
 * settings (power-off time, per-channel corrections), each through one command with a read and a
 * write code. Probing reads a setting and, when plausible, writes the same value back; the answer
 * tells whether the instrument takes writes. Each public write first opens a journal operation
 * holding the old value; if the journal refuses, it returns ErgKeinJournal and sends nothing. It
 * then journals what the instrument holds and closes with the code. Limits go in an order that
 * keeps each step a valid pair and restores the old limits on failure.
 */
#include "dienste/Einstellungsdienst.h"

#include "bus/Zugriff.h"
#include "dienste/Schreibjournal.h"

#include <cmath>
#include <tuple>

namespace dienste {

namespace {
// Read and write codes come in pairs. The switch commands carry the switch number in the value
// buffer (1 the alarm, 3 the horn) and the state in the data word.
enum : int16_t {
    MinLesen = 22,
    MaxLesen = 23,
    DelayLesen = 24,
    SchalterLesen = 32,
    MinSchreiben = 102,
    MaxSchreiben = 103,
    DelaySchreiben = 104,
    SchalterSchreiben = 160,
    SteigungLesen = 214,
    SteigungSchreiben = 215,
    OffsetLesen = 216,
    OffsetSchreiben = 217,
    AnzeigeLesen = 218,
    AnzeigeSchreiben = 219,
    PoffLesen = 222,
    PoffSchreiben = 223,
};
constexpr double AlarmSchalter = 1;
constexpr double HupenSchalter = 3;

// Every non-negative code counts as taken, and ErgGeaendert too; writes, restores and journal
// values all go by this.
bool Genommen(int16_t r) {
    return r >= 0 || r == bus::ErgGeaendert;
}

// Anzeige, and any value outside the listed cases, falls through to the display pair.
std::pair<int16_t, int16_t> Befehle(Korrekturart art) {
    switch (art) {
    case Korrekturart::Offset:
        return {OffsetLesen, OffsetSchreiben};
    case Korrekturart::Steigung:
        return {SteigungLesen, SteigungSchreiben};
    case Korrekturart::Anzeige:
        break;
    }
    return {AnzeigeLesen, AnzeigeSchreiben};
}

// The value a setting holds before a write, for the journal only: nothing is
// read while no journal is installed. `wert`: the value buffer carries it
// (limits, corrections), else the data word does (delay, switches, power-off).
QString Vorher(const Zugang &z, int16_t befehl, bool wert, double vorgabe = 0) {
    if (!Journal()) {
        return {};
    }
    double w = vorgabe;
    int32_t d = 0;
    // `vorgabe` preloads the value buffer, so a switch read names its switch; a refused read is
    // journaled as "---".
    if (z.Sende(befehl, w, d) < 0) {
        return QStringLiteral("---");
    }
    return wert ? Journalwert(w) : QString::number(d);
}

} // namespace

// NaN and infinities fail, and both bounds pass: Plausibel(5, 0, 5) is true.
bool Plausibel(double wert, double min, double max) {
    return std::isfinite(wert) && wert >= min && wert <= max;
}

namespace {
// Minutes in the data word, read only: a delay or a power-off time.
std::optional<int32_t> Minuten(const Zugang &z, int16_t befehl) {
    double wert = 0;
    int32_t daten = 0;
    // Only code 0 counts here, unlike the >= 0 of LiesGrenze, and the data word must lie in 0 to
    // MaxMinuten.
    if (z.Sende(befehl, wert, daten) != 0 || !Plausibel(daten, 0, MaxMinuten)) {
        return std::nullopt;
    }
    return daten;
}
} // namespace

// Both probes are always sent, and either one answering 0 is enough. The value buffer is set to
// the alarm switch number again because the limit read may have filled it.
bool Alarmdienst::Vorhanden() const {
    double wert = 0;
    int32_t daten = 0;
    const int16_t grenze = m_zugang.Sende(MinLesen, wert, daten);
    wert = AlarmSchalter;
    const int16_t schalter = m_zugang.Sende(SchalterLesen, wert, daten);
    return grenze == 0 || schalter == 0;
}

Alarmzeile Alarmdienst::LiesZeile(double bereichMin, double bereichMax) const {
    Alarmzeile z;
    // Reads a switch into `f.daten` and, once it is read, writes the same state back as a probe.
    // For the alarm, `schreibbar` follows that write; for the horn it is set true whatever the
    // write returned, though the write is still sent.
    auto schalter = [&](double nummer, Feld &f, bool probe) {
        double wert = nummer;
        const int16_t r = m_zugang.Sende(SchalterLesen, wert, f.daten);
        if (r == 0) {
            f.da = true;
            wert = nummer;
            int32_t zurueck = f.daten;
            const int16_t w = m_zugang.Sende(SchalterSchreiben, wert, zurueck);
            f.schreibbar = probe ? w == 0 : true;
        }
        return r;
    };
    int16_t r = schalter(AlarmSchalter, z.an, true);
    // ErgNichtVorhanden leaves the field unmarked and reading goes on; any other failure ends the
    // row with that code and leaves the later fields unread.
    if (r != 0 && r != bus::ErgNichtVorhanden) {
        z.code = r;
        return z;
    }
    // A limit outside the channel's range is not offered back.
    const bool bereich = bereichMin < bereichMax;
    auto grenze = [&](int16_t lesen, int16_t schreiben, Feld &g) {
        const int16_t e = m_zugang.Sende(lesen, g.wert, g.daten);
        if (e == 0) {
            g.da = true;
            // An implausible limit is not probed with a write.
            g.unplausibel = !Plausibel(g.wert, bereich ? bereichMin : -MaxKorrektur,
                                       bereich ? bereichMax : MaxKorrektur);
            if (!g.unplausibel) {
                double zurueck = g.wert;
                int32_t daten = g.daten;
                g.schreibbar = m_zugang.Sende(schreiben, zurueck, daten) == 0;
            }
        }
        return e;
    };
    for (const auto &[lesen, schreiben, feld] : {std::tuple{MinLesen, MinSchreiben, &z.minimum},
                                                 std::tuple{MaxLesen, MaxSchreiben, &z.maximum}}) {
        r = grenze(lesen, schreiben, *feld);
        if (r != 0 && r != bus::ErgNichtVorhanden) {
            z.code = r;
            return z;
        }
    }
    // The delay lives in the data word; the probe writes it back with an empty value buffer.
    Feld &delay = z.verzoegerung;
    r = m_zugang.Sende(DelayLesen, delay.wert, delay.daten);
    if (r == 0) {
        delay.da = true;
        delay.unplausibel = !Plausibel(delay.daten, 0, MaxMinuten);
        if (!delay.unplausibel) {
            double leer = 0;
            int32_t zurueck = delay.daten;
            delay.schreibbar = m_zugang.Sende(DelaySchreiben, leer, zurueck) == 0;
        }
    } else if (r != bus::ErgNichtVorhanden) {
        z.code = r;
        return z;
    }
    // The horn comes last, so its error is recorded while every earlier field is already filled.
    r = schalter(HupenSchalter, z.hupe, false);
    if (r != 0 && r != bus::ErgNichtVorhanden) {
        z.code = r;
    }
    return z;
}

// On a refused journal nothing is sent, and the result carries ErgKeinJournal with beimOeffnen
// set. Otherwise each item Grenzen sent is journaled with the value the instrument held, or "---"
// where it was not taken.
Grenzschreiben Alarmdienst::SchreibeGrenzen(std::optional<double> neuMin,
                                            std::optional<double> neuMax, double altMin,
                                            double altMax, double bereichMin,
                                            double bereichMax) const {
    // The limits held are what the caller read; item 0 the maximum, 1 the minimum.
    Journalvorgang journal(QStringLiteral("alarm limits"), m_zugang.Adresse(),
                           {Journalpunkt(QStringLiteral("max"), Journalwert(altMax),
                                         neuMax ? Journalwert(*neuMax) : QString()),
                            Journalpunkt(QStringLiteral("min"), Journalwert(altMin),
                                         neuMin ? Journalwert(*neuMin) : QString())});
    if (journal.Verweigert()) {
        Grenzschreiben e;
        e.code = bus::ErgKeinJournal;
        e.beimOeffnen = true;
        return e;
    }
    const Grenzschreiben e = Grenzen(neuMin, neuMax, altMin, altMax, bereichMin, bereichMax);
    for (const Posten &p : e.posten) {
        journal.Posten(static_cast<size_t>(p.index), p.code,
                       p.gehalten ? Journalwert(*p.gehalten) : QStringLiteral("---"));
    }
    journal.Ende(e.code);
    return e;
}

Grenzschreiben Alarmdienst::Grenzen(std::optional<double> neuMin, std::optional<double> neuMax,
                                    double altMin, double altMax, double bereichMin,
                                    double bereichMax) const {
    Grenzschreiben e;
    const bool minDa = neuMin.has_value();
    const bool maxDa = neuMax.has_value();
    // A failure after the opening leaves the instrument at its full range:
    // the limits it held before go back.
    auto fehler = [&](int16_t code) {
        e.code = code;
        for (const auto &[da, befehl, wert] :
             {std::tuple{maxDa, MaxSchreiben, altMax}, std::tuple{minDa, MinSchreiben, altMin}}) {
            if (da) {
                double w = wert;
                int32_t daten = 0;
                e.zurueckgesetzt = Genommen(m_zugang.Sende(befehl, w, daten)) && e.zurueckgesetzt;
            }
        }
        return e;
    };
    // The whole range first, so that the instrument takes any pair inside
    // it; a pair inside the limits held goes in as it is, maximum first:
    // each step then is a valid pair, and nothing is opened that a lost
    // connection could leave behind.
    struct Oeffnen {
        bool da;
        int16_t befehl;
        double wert;
    };
    // Both orders give the maximum the larger end and the minimum the smaller. With 0 and 100, the
    // minimum goes to 0, then the maximum to 100; with 100 and 0, the maximum goes to 100 first,
    // then the minimum to 0. Each step only widens.
    const Oeffnen erst = bereichMin > bereichMax ? Oeffnen{maxDa, MaxSchreiben, bereichMin}
                                                 : Oeffnen{minDa, MinSchreiben, bereichMin};
    const Oeffnen dann = bereichMin > bereichMax ? Oeffnen{minDa, MinSchreiben, bereichMax}
                                                 : Oeffnen{maxDa, MaxSchreiben, bereichMax};
    // Example: with 20 to 80 held, a new 30 to 70 is inside and skips the opening; a new 10 to 90
    // is not, so the range is opened first.
    const bool innen = (!minDa || *neuMin >= altMin) && (!maxDa || *neuMax <= altMax) &&
                       (!minDa || !maxDa || *neuMin <= *neuMax);
    for (const Oeffnen &o : {erst, dann}) {
        if (!o.da || innen) {
            continue;
        }
        double wert = o.wert;
        int32_t daten = 0;
        const int16_t r = m_zugang.Sende(o.befehl, wert, daten);
        if (!Genommen(r)) {
            e.beimOeffnen = true;
            return fehler(r);
        }
    }
    // With 20 to 80 held and 30 to 70 new, the instrument passes through 20 to 70 and then holds
    // 30 to 70.
    for (const auto &[index, befehl, neu] :
         {std::tuple{0, MaxSchreiben, neuMax}, std::tuple{1, MinSchreiben, neuMin}}) {
        if (!neu) {
            continue;
        }
        Posten p;
        p.index = index;
        p.geschrieben = *neu;
        double wert = *neu;
        int32_t daten = 0;
        p.code = m_zugang.Sende(befehl, wert, daten);
        p.ausgang = AusgangVon(p.code);
        if (Genommen(p.code)) {
            // What the instrument kept comes back in the value buffer.
            p.gehalten = wert;
        }
        e.posten.push_back(p);
        // The first refusal restores the old limits; the refused item stays in `posten` with its
        // code.
        if (!Genommen(p.code)) {
            return fehler(p.code);
        }
        // ErgGeaendert becomes the overall code unless one is already set, and writing goes on.
        if (p.code == bus::ErgGeaendert && e.code == 0) {
            e.code = p.code;
        }
    }
    return e;
}

// Any non-negative code is accepted; a value that is not finite reads as none.
std::optional<double> Alarmdienst::LiesGrenze(bool maximum) const {
    double wert = 0;
    int32_t daten = 0;
    if (m_zugang.Sende(maximum ? MaxLesen : MinLesen, wert, daten) >= 0 && std::isfinite(wert)) {
        return wert;
    }
    return std::nullopt;
}

// `minuten` goes into the data word by reference, so the journal records it as it stands after the
// send.
int16_t Alarmdienst::SchreibeVerzoegerung(int32_t &minuten) const {
    Journalvorgang journal(
        QStringLiteral("alarm delay"), m_zugang.Adresse(),
        {Journalpunkt(QStringLiteral("delay"), Vorher(m_zugang, DelayLesen, false),
                      QString::number(minuten))});
    if (journal.Verweigert()) {
        return bus::ErgKeinJournal;
    }
    double wert = 0;
    const int16_t r = m_zugang.Sende(DelaySchreiben, wert, minuten);
    journal.Posten(0, r, Genommen(r) ? QString::number(minuten) : QStringLiteral("---"));
    journal.Ende(r);
    return r;
}

std::optional<int32_t> Alarmdienst::LiesVerzoegerung() const {
    return Minuten(m_zugang, DelayLesen);
}

int16_t Alarmdienst::SchalteAlarm(bool an) const {
    Journalvorgang journal(QStringLiteral("alarm switch"), m_zugang.Adresse(),
                           {Journalpunkt(QStringLiteral("alarm"),
                                         Vorher(m_zugang, SchalterLesen, false, AlarmSchalter),
                                         an ? QStringLiteral("1") : QStringLiteral("0"))});
    if (journal.Verweigert()) {
        return bus::ErgKeinJournal;
    }
    // The value buffer names the alarm switch; the data word is 1 for on and 0 for off.
    double wert = AlarmSchalter;
    int32_t daten = an ? 1 : 0;
    const int16_t r = m_zugang.Sende(SchalterSchreiben, wert, daten);
    journal.Posten(0, r, Genommen(r) ? QString::number(daten) : QStringLiteral("---"));
    journal.Ende(r);
    return r;
}

int16_t Alarmdienst::SchalteHupe(bool an) const {
    Journalvorgang journal(
        QStringLiteral("horn"), m_zugang.Adresse(),
        {Journalpunkt(QStringLiteral("horn"), Vorher(m_zugang, SchalterLesen, false, HupenSchalter),
                      an ? QStringLiteral("1") : QStringLiteral("0"))});
    if (journal.Verweigert()) {
        return bus::ErgKeinJournal;
    }
    double wert = HupenSchalter;
    int32_t daten = an ? 1 : 0;
    const int16_t r = m_zugang.Sende(SchalterSchreiben, wert, daten);
    journal.Posten(0, r, Genommen(r) ? QString::number(daten) : QStringLiteral("---"));
    journal.Ende(r);
    return r;
}

// `an` is changed only on a non-negative code; any data other than 1 reads as off.
int16_t Alarmdienst::LiesHupe(bool &an) const {
    double wert = HupenSchalter;
    int32_t daten = 0;
    const int16_t r = m_zugang.Sende(SchalterLesen, wert, daten);
    if (r >= 0) {
        an = daten == 1;
    }
    return r;
}

// The same probe as for the delay: read, check the data word against 0 to MaxMinuten, and write
// the same value back; `code` keeps the read's result.
Feld Einstellungsdienst::PruefeAbschaltzeit() const {
    Feld f;
    f.code = m_zugang.Sende(PoffLesen, f.wert, f.daten);
    if (f.code != 0) {
        return f;
    }
    f.da = true;
    f.unplausibel = !Plausibel(f.daten, 0, MaxMinuten);
    if (!f.unplausibel) {
        int32_t zurueck = f.daten;
        double wert = f.wert;
        f.schreibbar = m_zugang.Sende(PoffSchreiben, wert, zurueck) == 0;
    }
    return f;
}

int16_t Einstellungsdienst::SchreibeAbschaltzeit(int32_t &minuten) const {
    Journalvorgang journal(
        QStringLiteral("power-off time"), m_zugang.Adresse(),
        {Journalpunkt(QStringLiteral("power-off"), Vorher(m_zugang, PoffLesen, false),
                      QString::number(minuten))});
    if (journal.Verweigert()) {
        return bus::ErgKeinJournal;
    }
    double wert = 0;
    const int16_t r = m_zugang.Sende(PoffSchreiben, wert, minuten);
    journal.Posten(0, r, Genommen(r) ? QString::number(minuten) : QStringLiteral("---"));
    journal.Ende(r);
    return r;
}

// Reads through the channel's access and judges the value buffer against ±MaxKorrektur before
// probing with a write of the same value and data word.
Feld Einstellungsdienst::PruefeKorrektur(int kanal, Korrekturart art) const {
    const auto [lesen, schreiben] = Befehle(art);
    const Zugang z = Kanal(kanal);
    Feld f;
    f.code = z.Sende(lesen, f.wert, f.daten);
    if (f.code != 0) {
        return f;
    }
    f.da = true;
    f.unplausibel = !Plausibel(f.wert, -MaxKorrektur, MaxKorrektur);
    if (!f.unplausibel) {
        double zurueck = f.wert;
        int32_t daten = f.daten;
        f.schreibbar = z.Sende(schreiben, zurueck, daten) == 0;
    }
    return f;
}

std::optional<int32_t> Einstellungsdienst::LiesAbschaltzeit() const {
    return Minuten(m_zugang, PoffLesen);
}

// `stellen` is optional and is written only on success, from the data word.
std::optional<double> Einstellungsdienst::LiesKorrektur(int kanal, Korrekturart art,
                                                        int32_t *stellen) const {
    double wert = 0;
    int32_t daten = 0;
    if (Kanal(kanal).Sende(Befehle(art).first, wert, daten) != 0 ||
        !Plausibel(wert, -MaxKorrektur, MaxKorrektur)) {
        return std::nullopt;
    }
    if (stellen) {
        *stellen = daten;
    }
    return wert;
}

// The old value comes from the value buffer of the matching read. On a refused journal, `stellen`
// is returned unchanged and nothing is sent.
Korrekturschreiben Einstellungsdienst::SchreibeKorrektur(int kanal, Korrekturart art, double wert,
                                                         int32_t stellen) const {
    const Zugang z = Kanal(kanal);
    Journalvorgang journal(art == Korrekturart::Offset     ? QStringLiteral("offset")
                           : art == Korrekturart::Steigung ? QStringLiteral("scale")
                                                           : QStringLiteral("display correction"),
                           z.Adresse(),
                           {Journalpunkt(QStringLiteral("value"),
                                         Vorher(z, Befehle(art).first, true), Journalwert(wert))});
    if (journal.Verweigert()) {
        Korrekturschreiben k;
        k.code = bus::ErgKeinJournal;
        k.stellen = stellen;
        return k;
    }
    const Korrekturschreiben k = Korrektur(kanal, art, wert, stellen);
    journal.Posten(0, k.code, k.gehalten ? Journalwert(*k.gehalten) : QStringLiteral("---"));
    journal.Ende(k.code);
    return k;
}

// Sends the value with `stellen` in the data word; whatever the instrument puts back there becomes
// k.stellen.
Korrekturschreiben Einstellungsdienst::Korrektur(int kanal, Korrekturart art, double wert,
                                                 int32_t stellen) const {
    const auto [lesen, schreiben] = Befehle(art);
    const Zugang z = Kanal(kanal);
    Korrekturschreiben k;
    k.stellen = stellen;
    k.code = z.Sende(schreiben, wert, k.stellen);
    if (!Genommen(k.code)) {
        return k;
    }
    // The box shows what the instrument holds, never what was typed.
    double gelesen = 0;
    int32_t stellenGelesen = k.stellen;
    // The read-back is preloaded with the stellen from after the write; if it fails or gives a
    // value that is not finite, `gehalten` stays empty and `stellen` keeps the write's answer.
    if (z.Sende(lesen, gelesen, stellenGelesen) >= 0 && std::isfinite(gelesen)) {
        k.gehalten = gelesen;
        k.stellen = stellenGelesen;
    }
    return k;
}

} // namespace dienste
