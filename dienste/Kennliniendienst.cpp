/*
 * Reads and writes a thermometer's user curve through numbered parameters: a selection word at 0,
 * the point count at 20, and four words per point from 22 on, two for the resistance and two for
 * the temperature, each pair a single-precision value. Writes pass the logger guard (and for the
 * curve also the correction guard), go out under the enable code at 249, and are mirrored in the
 * journal with the old values read before and what the instrument kept after. SchreibeKurve sends
 * the count before the points and sets it back to the points written when it stops part-way.
 */
#include "dienste/Kennliniendienst.h"

#include "bus/Zugriff.h"
#include "curves/Kurvenmathe.h"
#include "dienste/Schreibjournal.h"

#include <algorithm>

namespace dienste {

namespace {
constexpr int Kennlinienwahl = 0;
constexpr int DatumZeit = 17;
constexpr int DatumTag = 18;
constexpr int Punktanzahl = 20;
constexpr int Punktreserve = 21;
constexpr int Freigabe = 249;
constexpr int32_t BitAnwenderkennlinie = 4;
constexpr int32_t NichtGesetzt = 65535;
constexpr int Messung = 12;
constexpr int WiderstandWort1 = 13;
constexpr int WiderstandWort2 = 14;
// "MR" in the trigger word starts a resistance measurement.
constexpr int32_t Messausloeser = 0x4D52;
constexpr int32_t KeinWert = 65535;

// First word of point punkt: point 1 uses words 22 to 25 and point 50 words 218 to 221; +2 is its
// temperature.
int ErstesWort(int punkt) {
    return 4 * punkt + 18;
}
} // namespace

int16_t Kennliniendienst::LiesKurvenwahl(bool &anwender) const {
    int32_t wort = 0;
    const int16_t r = m_zugang.LiesParameter(Kennlinienwahl, wort);
    if (r >= 0) {
        anwender = (wort & BitAnwenderkennlinie) != 0;
    }
    return r;
}

Ergebnis Kennliniendienst::SchreibeKurvenwahl(bool anwender, const Schutzfreigabe &freigabe,
                                              std::optional<bool> &gilt) const {
    Ergebnis e;
    LoggerPruefen(m_zugang, freigabe, e);
    if (e.sperre != Sperre::Keine) {
        return e;
    }
    // The other bits of the word stay as the instrument has them.
    int32_t wort = 0;
    // A failed read sends nothing: r stays negative, the switch is skipped and the journal gets
    // --- as the old value.
    int16_t r = m_zugang.LiesParameter(Kennlinienwahl, wort);
    // The write goes out only after the word was read.
    const bool gesendet = r >= 0;
    Journalvorgang journal(
        QStringLiteral("curve choice"), m_zugang.Adresse(),
        {Journalpunkt(QStringLiteral("user curve"),
                      r >= 0 ? QString::number((wort & BitAnwenderkennlinie) != 0 ? 1 : 0)
                             : QStringLiteral("---"),
                      anwender ? QStringLiteral("1") : QStringLiteral("0"))});
    if (journal.Verweigert()) {
        e.code = bus::ErgKeinJournal;
        return e;
    }
    if (r >= 0) {
        // Only the bit of value 4 changes: word 5 becomes 1 when the user curve is switched off,
        // and stays 5 when it is switched on.
        wort = anwender ? (wort | BitAnwenderkennlinie) : (wort & ~BitAnwenderkennlinie);
        r = m_zugang.SchreibeParameter(Kennlinienwahl, wort);
    }
    Posten p;
    p.index = Kennlinienwahl;
    p.code = r;
    p.ausgang = AusgangVon(r);
    p.geschrieben = anwender ? 1 : 0;
    if (r >= 0) {
        gilt = anwender;
    } else {
        // Refused, changed or unanswered: what does the instrument use now?
        bool jetzt = false;
        // After any negative result, sent or not, the selection is read again and gilt is what it
        // holds, or empty when that read fails too.
        p.zurueckgelesen = true;
        if (LiesKurvenwahl(jetzt) >= 0) {
            gilt = jetzt;
            p.gehalten = jetzt ? 1 : 0;
        } else {
            gilt.reset();
        }
    }
    e.Nimm(p);
    journal.Posten(0, r, gilt ? QString::number(*gilt ? 1 : 0) : QStringLiteral("---"), gesendet);
    journal.Ende(e.code);
    return e;
}

int16_t Kennliniendienst::LiesAnzahl(int &anzahl) const {
    int32_t wort = 0;
    const int16_t r = m_zugang.LiesParameter(Punktanzahl, wort);
    if (r >= 0) {
        // The instrument has room for 50 points; a larger count would reach
        // beyond its curve words.
        anzahl = wort == NichtGesetzt ? curves::MaxPunkte
                                      : std::clamp<int32_t>(wort, 0, curves::MaxPunkte);
    }
    return r;
}

Kurvenpunkt Kennliniendienst::LiesPunkt(int punkt) const {
    Kurvenpunkt k;
    const int p = ErstesWort(punkt);
    int32_t wort1 = 0;
    int32_t wort2 = 0;
    float wert = 0;
    if (m_zugang.LiesParameter(p, wort1) < 0) {
        return k;
    }
    k.erreicht = true;
    if (m_zugang.LiesParameter(p + 1, wort2) >= 0 && Zugang::WorteZuEinzel(wort1, wort2, wert)) {
        k.widerstand = wert;
    }
    const int16_t rt = m_zugang.LiesParameter(p + 2, wort1);
    // A failed temperature word keeps its code; a failed second word or a bad conversion only
    // leaves temperatur empty with temperaturCode 0.
    if (rt < 0) {
        k.temperaturCode = rt;
    } else if (m_zugang.LiesParameter(p + 3, wort2) >= 0 &&
               Zugang::WorteZuEinzel(wort1, wort2, wert)) {
        k.temperatur = wert;
    }
    return k;
}

Kurvenlesen Kennliniendienst::LiesKurve(Fortschritt &fortschritt) const {
    Kurvenlesen l;
    l.code = LiesAnzahl(l.anzahl);
    // On a failed count no point is read and anzahl is 0, so punkte and anzahl agree.
    if (l.code < 0) {
        l.anzahl = 0;
        return l;
    }
    l.punkte.reserve(l.anzahl);
    for (int i = 1; i <= l.anzahl; ++i) {
        // The abort is checked before each point, so punkte may be shorter than anzahl, with
        // abgebrochen set.
        if (fortschritt.Abbrechen()) {
            l.abgebrochen = true;
            break;
        }
        l.punkte.push_back(LiesPunkt(i));
        fortschritt.Schritt(i, l.anzahl);
    }
    return l;
}

std::optional<double> Kennliniendienst::LiesAenderungsdatum(double firmwareversion) const {
    // Older firmware gets no date and causes no bus traffic; otherwise parameters 17 and 18 are
    // combined by WorteZuDatum.
    if (firmwareversion < FirmwareMitDatum) {
        return std::nullopt;
    }
    int32_t zeit = 0;
    int32_t tag = 0;
    double datum = 0;
    if (m_zugang.LiesParameter(DatumZeit, zeit) < 0 || m_zugang.LiesParameter(DatumTag, tag) < 0 ||
        !Zugang::WorteZuDatum(tag, zeit, datum)) {
        return std::nullopt;
    }
    return datum;
}

Kurvenschreiben Kennliniendienst::SchreibeKurve(const curves::Kennlinie &kurve,
                                                int32_t freigabecode,
                                                const Schutzfreigabe &freigabe,
                                                Fortschritt &fortschritt,
                                                const curves::Kennlinie *vorher) const {
    Kurvenschreiben e;
    LoggerPruefen(m_zugang, freigabe, e);
    if (e.sperre == Sperre::Keine) {
        KorrekturPruefen(m_zugang, freigabe, e);
    }
    // A pending question from the correction guard stops the write just as a lock does;
    // KorrekturPruefen runs only when the logger guard passed.
    if (e.sperre != Sperre::Keine || e.frage != Frage::Keine) {
        return e;
    }
    // Counts above MaxPunkte are cut: a curve of 60 writes 50 points and a count of 50.
    const int zeilen = std::clamp(kurve.anzahl, 0, static_cast<int>(curves::MaxPunkte));
    Schreibjournal *journal = Journal();
    Journaleintrag eintrag;
    int64_t journalId = 0;
    if (journal) {
        curves::Kennlinie alt;
        // A count that could not be read is no empty curve: a restore
        // would write one.
        bool anzahlBekannt = true;
        if (vorher) {
            alt = *vorher;
        } else {
            // The old curve is read with a progress object of its own; points it could not read
            // become UNBEKANNT and show as ---.
            Fortschritt still;
            const Kurvenlesen l = LiesKurve(still);
            anzahlBekannt = l.code >= 0;
            alt.anzahl = static_cast<int>(l.punkte.size());
            for (size_t i = 0; i < l.punkte.size(); ++i) {
                alt.widerstand[i] = l.punkte[i].widerstand.value_or(curves::UNBEKANNT);
                alt.temperatur[i] = l.punkte[i].temperatur.value_or(curves::UNBEKANNT);
            }
        }
        eintrag.art = QStringLiteral("curve");
        eintrag.adresse = m_zugang.Adresse();
        auto wert = [](double w) {
            return w == curves::UNBEKANNT ? QStringLiteral("---") : Journalwert(w);
        };
        Journalposten anzahl;
        anzahl.name = QStringLiteral("count");
        anzahl.vorher = anzahlBekannt ? QString::number(alt.anzahl) : QStringLiteral("---");
        anzahl.geschrieben = QString::number(zeilen);
        eintrag.posten.push_back(anzahl);
        // Entry 0 is the count; point i (from 0) has R at 1 + 2i and T at 2 + 2i. The entries run
        // up to the longer of the old and new curve, so a shorter curve lists the old points with
        // nothing written.
        for (int i = 0; i < std::max(zeilen, alt.anzahl); ++i) {
            for (int spalte = 0; spalte < 2; ++spalte) {
                Journalposten p;
                p.name = QStringLiteral("%1%2").arg(spalte == 0 ? 'R' : 'T').arg(i + 1);
                if (i < alt.anzahl) {
                    p.vorher = wert(spalte == 0 ? alt.widerstand[i] : alt.temperatur[i]);
                }
                if (i < zeilen) {
                    p.geschrieben = Journalwert(
                        curves::AlsEinzel(spalte == 0 ? kurve.widerstand[i] : kurve.temperatur[i]));
                }
                eintrag.posten.push_back(p);
            }
        }
        journalId = journal->Beginne(eintrag);
    }
    // A refused journal entry stops the write before any word goes out.
    if (Verweigert(journalId)) {
        e.code = bus::ErgKeinJournal;
        e.abbruch = e.code;
        return e;
    }
    // A negative result is a failure here, -44 too: a changed count or code
    // is no curve.
    int16_t fehler = m_zugang.SchreibeParameter(Freigabe, freigabecode);
    if (fehler >= 0) {
        fehler = m_zugang.SchreibeParameter(Punktanzahl, zeilen);
        e.anzahlGesendet = fehler >= 0 || fehler == bus::ErgGeaendert;
    }
    if (fehler >= 0) {
        fehler = m_zugang.SchreibeParameter(Punktreserve, 0);
    }
    // Positive results fold to 0, so fehler is 0 only when the enable code, count and reserve were
    // all taken; a failure on any of them stays negative and no point goes out.
    fehler = std::min<int16_t>(fehler, 0);
    e.begonnen = fehler == 0;
    for (int i = 1; i <= zeilen && fehler == 0; ++i) {
        if (fortschritt.Abbrechen()) {
            e.abgebrochen = true;
            break;
        }
        bool zuruecklesen = false;
        const size_t erster = e.posten.size();
        for (int spalte = 0; spalte < 2 && fehler == 0; ++spalte) {
            const double wert = spalte == 0 ? kurve.widerstand[i - 1] : kurve.temperatur[i - 1];
            Posten p;
            // Column index: point 3's temperature is 2 * 2 + 1 = 5, which is found at journal
            // entry 6 below.
            p.index = 2 * (i - 1) + spalte;
            const float einzel = curves::AlsEinzel(wert);
            p.geschrieben = einzel;
            int32_t wort1 = 0;
            int32_t wort2 = 0;
            const int wortnr = ErstesWort(i) + 2 * spalte;
            // A value that does not split into two words becomes ErgUngueltig and nothing is sent
            // for it.
            int16_t r = Zugang::EinzelZuWorte(einzel, wort1, wort2)
                            ? m_zugang.SchreibeParameter(wortnr, wort1)
                            : static_cast<int16_t>(bus::ErgUngueltig);
            // Both words go out even after a clip of the first, so that the
            // value is never half old and half new.
            if (r >= 0 || r == bus::ErgGeaendert) {
                const int16_t r2 = m_zugang.SchreibeParameter(wortnr + 1, wort2);
                // A failed second word replaces the code; otherwise the first word's code stands,
                // so a clip of the first word is kept.
                r = r2 < 0 ? r2 : r;
            }
            p.code = r;
            p.ausgang = AusgangVon(r);
            if (r < 0) {
                zuruecklesen = true;
                // ErgGeaendert only triggers a read-back. Any other failure stops the sequence,
                // and a failed resistance leaves the temperature unsent.
                if (r != bus::ErgGeaendert) {
                    fehler = r;
                }
            }
            e.Nimm(p);
        }
        if (fehler == 0) {
            e.geschrieben = i;
        }
        if (zuruecklesen) {
            // What the instrument holds after a refused or changed word, for
            // both values of the point, sent or not.
            for (int spalte = 0; spalte < 2; ++spalte) {
                // A column never sent gets a placeholder item holding only its index, so both
                // values of the point can be read back.
                if (erster + spalte >= e.posten.size()) {
                    Posten nicht;
                    nicht.index = 2 * (i - 1) + spalte;
                    e.posten.push_back(nicht);
                }
                Posten &p = e.posten[erster + spalte];
                float gelesen = 0;
                p.zurueckgelesen = true;
                if (m_zugang.LiesEinzel(ErstesWort(i) + 2 * spalte, gelesen) >= 0) {
                    p.gehalten = gelesen;
                }
            }
            // A read ends the instrument's write permission; the rest of the
            // curve needs it again.
            if (fehler == 0 && i < zeilen) {
                fehler = std::min<int16_t>(m_zugang.SchreibeParameter(Freigabe, freigabecode), 0);
            }
        }
        fortschritt.Schritt(i, zeilen);
    }
    e.abbruch = fehler;
    // The stopping failure replaces e.code only when e.code is 0 or ErgGeaendert.
    if (fehler != 0 && (e.code == 0 || e.code == bus::ErgGeaendert)) {
        e.code = fehler;
    }
    // The count went out first: when the points stopped part-way, the
    // instrument must not claim the ones it never got.
    if ((fehler != 0 || e.abgebrochen) && e.anzahlGesendet && e.geschrieben < zeilen) {
        int16_t r = m_zugang.SchreibeParameter(Freigabe, freigabecode);
        if (r >= 0) {
            r = m_zugang.SchreibeParameter(Punktanzahl, e.geschrieben);
        }
        if (r >= 0) {
            e.anzahlKorrigiert = e.geschrieben;
        }
    }
    if (journal) {
        Journalposten &anzahl = eintrag.posten.front();
        anzahl.gesendet = e.anzahlGesendet;
        // The count read back is the corrected one, else the sent count, else the old one.
        anzahl.gelesen = e.anzahlKorrigiert ? QString::number(*e.anzahlKorrigiert)
                         : e.anzahlGesendet ? QString::number(zeilen)
                                            : anzahl.vorher;
        for (const Posten &p : e.posten) {
            Journalposten &j = eintrag.posten[static_cast<size_t>(p.index) + 1];
            j.code = p.code;
            j.gesendet = p.ausgang != Ausgang::NichtGesendet;
            // Each item's read value is the read-back value (--- when the read-back failed), else
            // the written value when taken, else the old value.
            j.gelesen = p.zurueckgelesen
                            ? (p.gehalten ? Journalwert(*p.gehalten) : QStringLiteral("---"))
                        : p.ausgang == Ausgang::Genommen ? j.geschrieben
                                                         : j.vorher;
        }
        eintrag.code = e.code;
        journal->Schliesse(journalId, eintrag);
    }
    return e;
}

int16_t Kennliniendienst::MissWiderstand(std::optional<float> &widerstand,
                                         Fortschritt &fortschritt) const {
    widerstand.reset();
    int32_t wort1 = 0;
    int32_t wort2 = 0;
    // The trigger goes out first and the result words are read only after the wait; any failure
    // returns its code with widerstand empty.
    int16_t r = m_zugang.SchreibeParameter(Messung, Messausloeser);
    if (r >= 0) {
        fortschritt.Warte(MessdauerS);
        r = m_zugang.LiesParameter(WiderstandWort1, wort1);
        if (r >= 0) {
            r = m_zugang.LiesParameter(WiderstandWort2, wort2);
        }
    }
    // Both words at KeinWert mean no measurement: r (0 or positive) comes back with widerstand
    // empty. A value that does not convert gives ErgUngueltig.
    if (r < 0 || (wort1 == KeinWert && wort2 == KeinWert)) {
        return r;
    }
    float wert = 0;
    if (!Zugang::WorteZuEinzel(wort1, wort2, wert)) {
        return bus::ErgUngueltig;
    }
    widerstand = wert;
    return 0;
}

} // namespace dienste
