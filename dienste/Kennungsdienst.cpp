/*
 * Reads and writes an instrument's identifiers. Lies asks for their count and length by command,
 * checks that all of them fit the receive buffer, and then fetches them as one text cut into
 * pieces of equal length. Schreibe switches to parameter set 1 under the enable code and sends
 * each identifier as words from LidWorte. It then goes back to set 0 and journals each identifier
 * with its old and kept text.
 */
#include "dienste/Kennungsdienst.h"
#include "dienste/Schreibjournal.h"

#include "bus/Zugriff.h"
#include "encoders/Kalibrierung.h"

#include <array>

namespace dienste {

namespace {
enum : int16_t {
    Anzahlbefehl = 265,
    Laengebefehl = 266,
    Textbefehl = 3,
};
constexpr int Freigabe = 249;
constexpr int32_t Kennungssatz = 1;
constexpr int32_t Standardsatz = 0;
} // namespace

Kennungslesen Kennungsdienst::Lies() const {
    Kennungslesen l;
    double wert = 0;
    l.stufe = 1;
    l.code = m_zugang.Sende(Anzahlbefehl, wert, l.anzahl);
    // A count below 1 ends the read with code 0 but stufe 1; only stufe 0 marks a complete read.
    if (l.code != 0 || l.anzahl < 1) {
        return l;
    }
    l.stufe = 2;
    l.code = m_zugang.Sende(Laengebefehl, wert, l.laenge);
    if (l.code != 0 || l.laenge < 1) {
        return l;
    }
    // More than the receive buffer holds would be cut off by the library
    // and the identifiers would no longer line up.
    l.stufe = 3;
    // The product is taken in long long so that large answers cannot overflow before the check.
    if (static_cast<long long>(l.anzahl) * l.laenge > Puffergroesse || l.anzahl > 999) {
        return l;
    }
    l.stufe = 4;
    std::array<uint8_t, Puffergroesse + 1> puffer{};
    int32_t bytes = l.anzahl * l.laenge;
    l.code = m_zugang.SendeText(Textbefehl, puffer.data(), bytes);
    if (l.code != 0) {
        return l;
    }
    for (int i = 0; i < l.anzahl; ++i) {
        // Identifier i starts at byte i * laenge: with length 16 the third one starts at 32.
        l.kennungen.emplace_back(reinterpret_cast<const char *>(puffer.data()) + i * l.laenge,
                                 l.laenge);
    }
    l.stufe = 0;
    return l;
}

namespace {
// An identifier as the journal keeps it: its padding (blanks, zeros) goes,
// blanks it begins with stay.
QString OhnePolster(QByteArray kennung) {
    // Zeros anywhere become blanks, so A, zero, B, zero, zero gives "A B".
    kennung.replace('\0', ' ');
    while (kennung.endsWith(' ')) {
        kennung.chop(1);
    }
    return QString::fromLatin1(kennung);
}
} // namespace

Kennungsschreiben Kennungsdienst::Schreibe(const std::vector<QByteArray> &kennungen, int laenge,
                                           int32_t freigabecode, const Schutzfreigabe &freigabe,
                                           Fortschritt &fortschritt) const {
    Kennungsschreiben e;
    LoggerPruefen(m_zugang, freigabe, e);
    if (e.sperre != Sperre::Keine) {
        return e;
    }
    e.woerter = encoders::LidWortzahl(laenge);
    const int anzahl = static_cast<int>(kennungen.size());
    std::vector<Journalposten> posten;
    if (Journal()) {
        // The old identifiers come from a full Lies, done only when a journal is installed; an
        // incomplete read or a missing entry shows as ---.
        const Kennungslesen alt = Lies();
        for (int i = 0; i < anzahl; ++i) {
            posten.push_back(
                Journalpunkt(QStringLiteral("ID %1").arg(i + 1),
                             alt.stufe == 0 && i < static_cast<int>(alt.kennungen.size())
                                 ? OhnePolster(alt.kennungen[static_cast<size_t>(i)])
                                 : QStringLiteral("---"),
                             OhnePolster(kennungen[static_cast<size_t>(i)])));
        }
    }
    Journalvorgang journal(QStringLiteral("identifiers"), m_zugang.Adresse(), posten);
    if (journal.Verweigert()) {
        e.code = bus::ErgKeinJournal;
        e.abbruch = e.code;
        e.punkt = 1;
        return e;
    }
    int punkt = 1;
    int16_t r = m_zugang.SchreibeParameter(0, Kennungssatz);
    if (r >= 0) {
        punkt = 2;
        r = m_zugang.SchreibeParameter(Freigabe, freigabecode);
    }
    if (r >= 0) {
        for (int i = 1; i <= anzahl; ++i) {
            const std::vector<uint16_t> worte =
                encoders::LidWorte(kennungen[static_cast<size_t>(i - 1)], laenge);
            for (int j = 1; j <= e.woerter; ++j) {
                Posten p;
                // Words are numbered from 1 across identifiers: with 4 words each, identifier 2's
                // first word is parameter 5. Every word is sent, even after others failed.
                p.index = (i - 1) * e.woerter + j;
                // The word the instrument answers with is the one it kept.
                int32_t wort = worte[static_cast<size_t>(j - 1)];
                p.geschrieben = wort;
                p.code = m_zugang.SchreibeParameter(p.index, wort, &wort);
                p.ausgang = AusgangVon(p.code);
                if (p.code == bus::ErgGeaendert) {
                    p.gehalten = wort;
                }
                e.Nimm(p);
            }
            fortschritt.Schritt(i, anzahl);
        }
        punkt = 4;
        r = m_zugang.SchreibeParameter(0, Standardsatz);
    }
    for (int i = 0; journal.Aktiv() && i < anzahl; ++i) {
        // A failure before any word went out is charged to every identifier. Otherwise an
        // identifier gets the first negative code of its words, ErgGeaendert included, and then
        // shows ---.
        int16_t code = r < 0 && e.posten.empty() ? r : 0;
        bool gesendet = false;
        for (const Posten &p : e.posten) {
            // Maps a word back to its identifier: parameter 5 with 4 words gives (5 - 1) / 4 = 1,
            // the second identifier; max guards a word count of 0.
            if ((p.index - 1) / std::max(e.woerter, 1) == i) {
                gesendet = true;
                code = code == 0 && p.code < 0 ? p.code : code;
            }
        }
        journal.Posten(static_cast<size_t>(i), code,
                       gesendet && code == 0 ? OhnePolster(kennungen[static_cast<size_t>(i)])
                                             : QStringLiteral("---"),
                       gesendet);
    }
    if (r < 0) {
        // Whatever stopped it, the instrument must not stay in set 1.
        m_zugang.SchreibeParameter(0, Standardsatz);
        // punkt says where the sequence stopped: 1 at the set selection, 2 at the enable code, 4
        // at the return to set 0.
        e.punkt = punkt;
        e.abbruch = r;
        if (e.code == 0 || e.code == bus::ErgGeaendert) {
            e.code = r;
        }
    }
    journal.Ende(e.code);
    return e;
}

} // namespace dienste
