// Command 248 of the material-moisture meters, on top of storing words:
//
//   8          read: the internal value .REF of the present measurement × 100,
//              signed; write 32762 to start a reference reading, after which
//              reads answer 32762 until ReferenzDauerMs of bench time passed
//   9, 10      the date of the last curve change: time word, day word
//              (ConvertIntsToDate takes 10 first); set by every accepted
//              curve write
//   32 … 215   the four user curves, 46 words each
//   249        write the write-enable code
//
// An instrument with a write-enable code refuses curve writes with -13 unless
// the code was written to 249 first; the code holds until the next parameter
// read. The material words (12 … 27) are plain words; their limits come from
// the bench's "Parametergrenzen".
#include "buslib/Geraet.h"

#include "buslib/Ergebnis.h"
#include "buslib/Umrechnung.h"
#include "ui/Uhr.h"

#include <cmath>

namespace buslib {

namespace {

constexpr int REFERENZ = 8;
constexpr int DATUM_ZEIT = 9;
constexpr int DATUM_TAG = 10;
constexpr int ERSTES_KURVENWORT = 32;
constexpr int LETZTES_KURVENWORT = 215;
constexpr int FREIGABE = 249;
constexpr int32_t AUSSTEHEND = 32762;

bool FamilieFeuchte(uint32_t typkennung) {
    switch (typkennung >> 20) {
    case 0x327:
    case 0x328:
    case 0x339:
    case 0x627:
    case 0x628:
    case 0x927:
    case 0x928:
    case 0x939:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<int16_t> Geraet::FeuchteParameter(double &wert, int32_t &daten) {
    if (!FamilieFeuchte(Typkennung) || !std::isfinite(wert) || wert != std::floor(wert) ||
        wert < 0.0 || wert > 511.0) {
        return std::nullopt;
    }
    const int code = static_cast<int>(wert);
    const int p = code % 256;
    if (code < 256) {
        KurveFreigegeben = false;
        if (p != REFERENZ) {
            return std::nullopt;
        }
        const qint64 jetzt = ui::uhr().TickMs();
        if (ReferenzAusgeloestMs && jetzt - *ReferenzAusgeloestMs < ReferenzDauerMs) {
            daten = AUSSTEHEND;
            return ergebnis::Ok;
        }
        if (Kanaele.empty() || Kanaele.front().Fehlerwert) {
            return ergebnis::KeineAntwort;
        }
        const double x = Kanaele.front().Messwert(WandzeitJetztMs(), 0.9 * Basisadresse);
        daten = static_cast<int32_t>(std::lround(x * 100.0)) & 0xFFFF;
        return ergebnis::Ok;
    }
    switch (p) {
    case FREIGABE:
        KurveFreigegeben = daten == Freigabecode;
        return KurveFreigegeben || Freigabecode == 0 ? ergebnis::Ok : ergebnis::UngueltigesArgument;
    case REFERENZ:
        if (daten != AUSSTEHEND) {
            return ergebnis::UngueltigesArgument;
        }
        ReferenzAusgeloestMs = ui::uhr().TickMs();
        return ergebnis::Ok;
    default:
        break;
    }
    if (p < ERSTES_KURVENWORT || p > LETZTES_KURVENWORT) {
        return std::nullopt;
    }
    if (Freigabecode != 0 && !KurveFreigegeben) {
        return ergebnis::UngueltigesArgument;
    }
    const int16_t r = Parameter.Zugriff(wert, daten);
    if (r == ergebnis::Ok) {
        int32_t tage = 0;
        int32_t zeit = 0;
        if (DatumZuWorte(OleDatum(ui::uhr().Jetzt()), tage, zeit) == ergebnis::Ok) {
            Parameter.SetzeWort(0, DATUM_TAG, static_cast<uint16_t>(tage));
            Parameter.SetzeWort(0, DATUM_ZEIT, static_cast<uint16_t>(zeit));
        }
    }
    return r;
}

} // namespace buslib
