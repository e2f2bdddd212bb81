/*
 * Reads and writes the moisture meter's user curves and triggers its reference reading, all
 * through parameter reads and writes on the one address held in `m_zugang`. A curve read stops at
 * the first failing head word, but it reads every point value on its own. The write passes the
 * logger and correction guards and records the words held before in the journal when one is
 * installed. It then sends the write-enable code and each word, and it stops sending once the last
 * refusal is a no-answer code. The reference reading polls one parameter until it no longer holds
 * the pending marker.
 */
#include "dienste/Feuchtedienst.h"

#include "bus/Zugriff.h"
#include "dienste/Schreibjournal.h"

#include <algorithm>

namespace dienste {

using namespace encoders;

namespace {
constexpr int Referenzwert = 8;
constexpr int DatumZeit = 9;
constexpr int DatumTag = 10;
constexpr int Kurvenanzahl = 16;
constexpr int Freigabe = 249;

// True only when the most recent refusal is one of the two no-answer codes; an empty list never
// counts.
bool Verstummt(const std::vector<int16_t> &fehler) {
    return !fehler.empty() &&
           (fehler.back() == bus::ErgKeineAntwort || fehler.back() == bus::ErgKeineAntwort22);
}
} // namespace

int16_t Feuchtedienst::LiesKurvenanzahl(int32_t &anzahl) const {
    return m_zugang.LiesParameter(Kurvenanzahl, anzahl);
}

std::optional<double> Feuchtedienst::LiesAenderungsdatum() const {
    int32_t zeit = 0;
    int32_t tag = 0;
    double datum = 0;
    if (m_zugang.LiesParameter(DatumZeit, zeit) < 0 || m_zugang.LiesParameter(DatumTag, tag) < 0 ||
        !Zugang::WorteZuDatum(tag, zeit, datum)) {
        return std::nullopt;
    }
    return datum;
}

Feuchtekurvenlesen Feuchtedienst::LiesKurve(int k, Fortschritt &fortschritt) const {
    Feuchtekurvenlesen l;
    std::array<int32_t, 3> worte{};
    int16_t r = 0;
    // The loop ends at the first failing name word, and `r` carries that code past every later
    // head read, so none of them is made.
    for (int w = 0; w < 3 && r >= 0; ++w) {
        r = m_zugang.LiesParameter(FeuchteName(k) + w, worte[static_cast<size_t>(w)]);
    }
    int32_t wort = 0;
    if (r >= 0) {
        l.name = worte;
        r = m_zugang.LiesParameter(FeuchteNass(k), wort);
    }
    if (r >= 0) {
        l.nass = wort;
        r = m_zugang.LiesParameter(FeuchteTrocken(k), wort);
    }
    if (r >= 0) {
        l.trocken = wort;
        r = m_zugang.LiesParameter(FeuchteKompensation(k), wort);
    }
    // A head failure returns before any point is read, so every point value stays empty.
    if (r < 0) {
        l.code = r;
        return l;
    }
    l.kompensation = wort;
    for (int j = 1; j <= FeuchtePunkte; ++j) {
        const int parameter[] = {FeuchtePunktX(k, j), FeuchtePunktY(k, j)};
        for (int s = 0; s < 2; ++s) {
            // A failing point read only leaves that value empty; the loop goes on and the progress
            // still advances.
            if (m_zugang.LiesParameter(parameter[s], wort) >= 0) {
                l.punkte[static_cast<size_t>(j - 1)][static_cast<size_t>(s)] = wort;
            }
        }
        fortschritt.Schritt(j, FeuchtePunkte);
    }
    return l;
}

Feuchteschreiben Feuchtedienst::SchreibeKurven(const std::vector<Feuchtekurve> &kurven,
                                               int32_t freigabecode, const Schutzfreigabe &freigabe,
                                               Fortschritt &fortschritt) const {
    Feuchteschreiben e;
    LoggerPruefen(m_zugang, freigabe, e);
    // The correction guard runs only when the logger guard set no lock. A lock or an open question
    // returns before anything is read or written.
    if (e.sperre == Sperre::Keine) {
        KorrekturPruefen(m_zugang, freigabe, e);
    }
    if (e.sperre != Sperre::Keine || e.frage != Frage::Keine) {
        return e;
    }
    // The journal keeps each curve's words before the write: read first
    // (6 + 40 words a curve) when one is installed.
    auto journalnummer = [](int index) {
        // Maps an item index to its place in the journal. Name words stay at 0 to 2, wet, dry and
        // compensation (10 to 12) move to 3 to 5, and point values (100 on) move to 6 on. For
        // example, index 2105 gives curve 2, part 105 and place 2 * Feuchtejournalposten + 11.
        const int k = index / 1000;
        const int teil = index % 1000;
        const int innen = teil < 3 ? teil : teil < 100 ? teil - 10 + 3 : teil - 100 + 6;
        return static_cast<size_t>(k * Feuchtejournalposten + innen);
    };
    std::vector<Journalposten> vorher;
    if (Journal()) {
        for (int k = 0; k < static_cast<int>(kurven.size()); ++k) {
            Fortschritt still;
            const Feuchtekurvenlesen l = LiesKurve(k, still);
            const Feuchtekurve &c = kurven[static_cast<size_t>(k)];
            auto wort = [](const std::optional<int32_t> &w) {
                return w ? QString::number(*w & 0xFFFF) : QStringLiteral("---");
            };
            for (int w = 0; w < 3; ++w) {
                // A failed name read shows all three name words as ---; every other word is
                // journalled as its low 16 bits.
                vorher.push_back(Journalpunkt(
                    QStringLiteral("C%1 name%2").arg(k + 1).arg(w + 1),
                    l.name ? QString::number((*l.name)[static_cast<size_t>(w)] & 0xFFFF)
                           : QStringLiteral("---"),
                    QString::number(c.name[static_cast<size_t>(w)] & 0xFFFF)));
            }
            vorher.push_back(Journalpunkt(QStringLiteral("C%1 wet").arg(k + 1), wort(l.nass),
                                          QString::number(c.nass & 0xFFFF)));
            vorher.push_back(Journalpunkt(QStringLiteral("C%1 dry").arg(k + 1), wort(l.trocken),
                                          QString::number(c.trocken & 0xFFFF)));
            vorher.push_back(Journalpunkt(QStringLiteral("C%1 compensation").arg(k + 1),
                                          wort(l.kompensation),
                                          QString::number(c.kompensation & 0xFFFF)));
            for (int j = 0; j < FeuchtePunkte; ++j) {
                for (int s = 0; s < 2; ++s) {
                    vorher.push_back(Journalpunkt(
                        QStringLiteral("C%1 %2%3").arg(k + 1).arg(s == 0 ? 'X' : 'Y').arg(j + 1),
                        wort(l.punkte[static_cast<size_t>(j)][static_cast<size_t>(s)]),
                        QString::number(c.punkte[static_cast<size_t>(j)][static_cast<size_t>(s)] &
                                        0xFFFF)));
                }
            }
        }
    }
    Journalvorgang journal(QStringLiteral("moisture curves"), m_zugang.Adresse(), vorher);
    // When the journal refuses, every curve is listed and `stumm` is set, so the caller sees the
    // whole set as unsent.
    if (journal.Verweigert()) {
        // Nothing went out: every curve counts as not written.
        e.code = bus::ErgKeinJournal;
        e.fehler.push_back(e.code);
        e.stumm = true;
        for (int k = 0; k < static_cast<int>(kurven.size()); ++k) {
            e.kurven.push_back(k + 1);
        }
        return e;
    }
    // The enable code goes out first and its answer is not checked; a refusal shows only in the
    // word writes that follow.
    m_zugang.SchreibeParameter(Freigabe, freigabecode);
    auto merke = [&e](int k) {
        // Lists a curve by its 1-based number, once, however many of its words fail.
        if (std::find(e.kurven.begin(), e.kurven.end(), k + 1) == e.kurven.end()) {
            e.kurven.push_back(k + 1);
        }
    };
    // Once the instrument stopped answering, nothing more goes out.
    auto schreibe = [&](int k, int teil, int p, int32_t wort, bool echo) {
        if (Verstummt(e.fehler)) {
            return;
        }
        Posten posten;
        posten.index = Feuchteschreiben::Index(k, teil);
        posten.geschrieben = wort;
        // The instrument's answer overwrites `wort`, so the lines below see the word as kept, not
        // as sent.
        posten.code = m_zugang.SchreibeParameter(p, wort, &wort);
        posten.ausgang = AusgangVon(posten.code);
        if (posten.code < 0) {
            e.fehler.push_back(posten.code);
            merke(k);
        }
        // Besides success, the changed code also carries the word the instrument clipped to. Name
        // words go out without echo and never get `gehalten`.
        if (echo && (posten.code >= 0 || posten.code == bus::ErgGeaendert)) {
            // The word the instrument answers with is the one it kept.
            posten.gehalten = wort & 0xFFFF;
        }
        e.Nimm(posten);
    };
    const int anzahl = static_cast<int>(kurven.size());
    // The curve loop and the point loop both check for silence, so the progress stops along with
    // the sends. The head writes rely on the check inside `schreibe`.
    for (int k = 0; k < anzahl && !Verstummt(e.fehler); ++k) {
        fortschritt.Abschnitt(k + 1, anzahl);
        const Feuchtekurve &c = kurven[static_cast<size_t>(k)];
        for (int w = 0; w < 3; ++w) {
            schreibe(k, w, FeuchteName(k) + w, c.name[static_cast<size_t>(w)], false);
        }
        schreibe(k, 10, FeuchteNass(k), c.nass, true);
        schreibe(k, 11, FeuchteTrocken(k), c.trocken, true);
        schreibe(k, 12, FeuchteKompensation(k), c.kompensation, true);
        for (int j = 1; j <= FeuchtePunkte && !Verstummt(e.fehler); ++j) {
            const int parameter[] = {FeuchtePunktX(k, j), FeuchtePunktY(k, j)};
            for (int s = 0; s < 2; ++s) {
                schreibe(k, 100 + 2 * (j - 1) + s, parameter[s],
                         c.punkte[static_cast<size_t>(j - 1)][static_cast<size_t>(s)], true);
            }
            fortschritt.Schritt(j, FeuchtePunkte);
        }
    }
    // Each item sent is journalled as the kept word. Without one, a success journals the sent
    // word's low 16 bits and a failure journals ---.
    for (const Posten &p : e.posten) {
        journal.Posten(journalnummer(p.index), p.code,
                       p.gehalten    ? QString::number(static_cast<int32_t>(*p.gehalten))
                       : p.code >= 0 ? QString::number(static_cast<int32_t>(p.geschrieben) & 0xFFFF)
                                     : QStringLiteral("---"));
    }
    e.stumm = Verstummt(e.fehler);
    // The curves never attempted were not written either.
    if (e.stumm) {
        // Silence was itself a refusal, so the last listed curve is the one that fell silent. Its
        // 1-based number is used as the 0-based start for the rest. For example, if curve 3 of 5
        // fell silent, k runs over 3 and 4, which adds curves 4 and 5.
        const int letzte = e.kurven.empty() ? 0 : e.kurven.back();
        for (int k = letzte; k < anzahl; ++k) {
            merke(k);
        }
    }
    journal.Ende(e.code);
    return e;
}

Referenzmessung Feuchtedienst::MissReferenz(Fortschritt &fortschritt) const {
    Referenzmessung m;
    // Writing the pending marker starts the measurement; a refused trigger returns with `lesen` 0
    // and no reading.
    m.ausloeser = m_zugang.SchreibeParameter(Referenzwert, ReferenzAusstehend);
    if (m.ausloeser < 0) {
        return m;
    }
    // Each try waits first, so the first read comes one pause after the trigger. A failed read
    // ends the wait with its code. If the value is still pending after the last try, `wort` stays
    // empty and both codes stay 0.
    for (int versuch = 0; versuch < Referenzversuche; ++versuch) {
        fortschritt.Warte(Referenzpause);
        int32_t wort = 0;
        m.lesen = m_zugang.LiesParameter(Referenzwert, wort);
        if (m.lesen < 0) {
            return m;
        }
        if ((wort & 0xFFFF) != ReferenzAusstehend) {
            m.wort = wort;
            return m;
        }
    }
    return m;
}

} // namespace dienste
