/*
 * Reads the calibration history by switching the instrument's parameter set through parameter 0.
 * Set 0 supplies the interval, set 2 the record count and the records' fields, and then the
 * instrument is put back to set 0. Lies runs the set switch, the reads and the return as one
 * sequence and reports where it stopped. SchreibeIntervall wraps the interval write in a journal
 * entry, reading the old value first when a journal is installed.
 */
#include "dienste/Historiendienst.h"
#include "dienste/Schreibjournal.h"

#include "bus/Zugriff.h"

#include <cmath>

namespace dienste {

namespace {
constexpr int Satzwahl = 0;
constexpr int32_t Standardsatz = 0;
constexpr int32_t Historiensatz = 2;
constexpr int Intervall = 2;
constexpr int Anzahl = 1;
constexpr int NichtGenutzt = 2;

// Parameter of field k in record satz: eight parameters per record after parameter 2, so record 1
// field 1 is 3, record 1 field 8 is 10 and record 2 field 1 is 11.
constexpr int Feld(int satz, int k) {
    return 8 * (satz - 1) + 2 + k;
}
} // namespace

Historienlesen Historiendienst::Lies(Fortschritt &fortschritt) const {
    Historienlesen l;
    auto satz = [this](int32_t nummer) { return m_zugang.SchreibeParameter(Satzwahl, nummer); };
    bool historie = false;
    int16_t r = satz(Standardsatz);
    if (r >= 0) {
        int32_t tage = 0;
        r = m_zugang.LiesParameter(Intervall, tage);
        if (r >= 0) {
            l.intervall = tage;
        }
    }
    if (r >= 0) {
        r = satz(Historiensatz);
        historie = r >= 0;
    }
    if (r >= 0) {
        l.punkt = 2;
        int32_t anzahl = 0;
        const int16_t gezaehlt = m_zugang.LiesParameter(Anzahl, anzahl);
        if (gezaehlt >= 0) {
            int32_t leer = 0;
            m_zugang.LiesParameter(NichtGenutzt, leer);
            l.anzahl = anzahl;
        }
        // A count of 0 or less is no failure: r keeps the set selection's result and no record is
        // read. A count above MaxRecords (31) turns into ErgUngueltig.
        if (gezaehlt < 0 || anzahl > MaxRecords || anzahl < 1) {
            r = gezaehlt < 0          ? gezaehlt
                : anzahl > MaxRecords ? static_cast<int16_t>(bus::ErgUngueltig)
                                      : r;
        } else {
            for (int i = 1; i <= anzahl; ++i) {
                Kalibriersatz &s = l.saetze.emplace_back();
                for (int k = 1; k <= 8 && !l.stumm; ++k) {
                    int32_t wort = 0;
                    const int16_t e = m_zugang.LiesParameter(Feld(i, k), wort);
                    if (e >= 0) {
                        s.felder[static_cast<size_t>(k)] = wort;
                    } else if (l.feldfehler == 0) {
                        l.feldfehler = e;
                        l.feldRecord = i;
                    }
                    // Once silence is seen the inner loop is skipped, but later records still get
                    // an entry with every field empty, and progress still runs to the end.
                    l.stumm = e == bus::ErgKeineAntwort || e == bus::ErgKeineAntwort22;
                }
                double datum = 0;
                if (s.felder[1] && s.felder[2] &&
                    Zugang::WorteZuDatum(*s.felder[2], *s.felder[1], datum) &&
                    std::isfinite(datum)) {
                    s.datum = datum;
                }
                fortschritt.Schritt(i, anzahl);
            }
            if (l.stumm) {
                // Said once, by the failure that ends the read.
                r = l.feldfehler;
                l.punkt = 3;
            }
        }
        const int16_t zurueck = satz(Standardsatz);
        // historie now marks a failed return to set 0, so the step below retries that return once
        // when the whole read ended in failure.
        historie = zurueck < 0;
        r = r < 0 ? r : zurueck;
    }
    if (r < 0 && historie) {
        satz(Standardsatz);
    }
    // Positive bus results fold to 0, so code is either 0 or a failure.
    l.code = r < 0 ? r : 0;
    return l;
}

std::optional<int32_t> Historiendienst::LiesIntervall() const {
    int32_t tage = 0;
    if (m_zugang.SchreibeParameter(Satzwahl, Standardsatz) < 0 ||
        m_zugang.LiesParameter(Intervall, tage) < 0) {
        return std::nullopt;
    }
    return tage;
}

int16_t Historiendienst::SchreibeIntervall(int32_t &tage) const {
    QString vorher;
    // The old interval is read only when a journal is installed; a failed read shows as ---.
    if (Journal()) {
        const std::optional<int32_t> alt = LiesIntervall();
        vorher = alt ? QString::number(*alt) : QStringLiteral("---");
    }
    Journalvorgang journal(QStringLiteral("calibration interval"), m_zugang.Adresse(),
                           {Journalpunkt(QStringLiteral("days"), vorher, QString::number(tage))});
    if (journal.Verweigert()) {
        return bus::ErgKeinJournal;
    }
    const int16_t r = Intervallschreiben(tage);
    journal.Posten(
        0, r, r >= 0 || r == bus::ErgGeaendert ? QString::number(tage) : QStringLiteral("---"));
    journal.Ende(r);
    return r;
}

int16_t Historiendienst::Intervallschreiben(int32_t &tage) const {
    const int16_t r = m_zugang.SchreibeParameter(Satzwahl, Standardsatz);
    if (r < 0) {
        // A set other than the one asked for is no place for the interval;
        // its -44 must not read as an interval kept.
        return r == bus::ErgGeaendert ? static_cast<int16_t>(bus::ErgUngueltig) : r;
    }
    return m_zugang.SchreibeParameter(Intervall, tage, &tage);
}

} // namespace dienste
