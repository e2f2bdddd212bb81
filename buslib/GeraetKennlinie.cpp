// Command 248 with what an instrument does on top of storing words. For the
// resistance thermometers of the 64 family that is their user curve:
//
//   12        write the trigger word: start a resistance measurement
//   13, 14    read: the measured resistance as float words, both 65535 until
//             the measurement has run its time on the bench clock
//   17, 18    read: the date of the last curve change (firmware 1.3 and later;
//             older firmware answers -38); the instrument sets it
//   20        the number of points (65535 counts as 50)
//   21        written 0 with the curve
//   22 … 221  four words per point: resistance, then temperature
//   249       write the write-enable code
//
// An instrument with a write-enable code refuses writes to 20 … 221 with -13
// unless the code was written to 249 first; the code holds until the next
// parameter read, so that one write sequence needs it once. A wrong code
// answers -13 and closes the curve again. An instrument whose code is 0 does
// not guard its curve. Every accepted curve write sets the change date.
#include "buslib/Geraet.h"

#include "buslib/Ergebnis.h"
#include "buslib/Umrechnung.h"
#include "ui/Uhr.h"

#include <cmath>

namespace buslib {

namespace {

constexpr int MESSUNG = 12;
constexpr int WIDERSTAND_WORT1 = 13;
constexpr int WIDERSTAND_WORT2 = 14;
constexpr int DATUM_ZEIT = 17;
constexpr int DATUM_TAG = 18;
constexpr int ANZAHL = 20;
constexpr int ERSTER_PUNKT = 22;
constexpr int MAX_PUNKTE = 50;
constexpr int LETZTES_KURVENWORT = ERSTER_PUNKT + 4 * MAX_PUNKTE - 1;
constexpr int FREIGABE = 249;

// The firmware's fixed word that starts a resistance measurement.
constexpr int32_t MESSAUSLOESER = 0x4D52;
// The instrument integrates for a while; the program waits 9 s.
constexpr qint64 MESSDAUER_MS = 8000;
// Firmware from 1.3 on keeps the date of the last curve change.
constexpr int32_t FIRMWARE_MIT_DATUM = 13;

bool Familie64(uint32_t typkennung) {
    const uint32_t oben = typkennung >> 20;
    return oben == 0x325 || oben == 0x425 || oben == 0x625 || oben == 0x925;
}

// EN 60751, R0 = 100 Ω.
double Pt100(double t) {
    double r = 1.0 + 3.9083e-3 * t - 5.775e-7 * t * t;
    if (t < 0.0) {
        r += -4.183e-12 * (t - 100.0) * t * t * t;
    }
    return 100.0 * r;
}

} // namespace

void Geraet::LegeKennlinieAb(const std::vector<std::pair<float, float>> &punkte) {
    Parameter.SetzeWort(0, ANZAHL, static_cast<uint16_t>(punkte.size()));
    Parameter.SetzeWort(0, ANZAHL + 1, 0);
    int p = ERSTER_PUNKT;
    for (const auto &[widerstand, temperatur] : punkte) {
        for (const float wert : {widerstand, temperatur}) {
            int32_t wort1 = 0;
            int32_t wort2 = 0;
            FloatZuWorte(wert, wort1, wort2);
            Parameter.SetzeWort(0, p++, static_cast<uint16_t>(wort1));
            Parameter.SetzeWort(0, p++, static_cast<uint16_t>(wort2));
        }
    }
}

void Geraet::SetzeKennliniendatum(double oleDatum) {
    int32_t tage = 0;
    int32_t zeit = 0;
    if (DatumZuWorte(oleDatum, tage, zeit) == ergebnis::Ok) {
        Parameter.SetzeWort(0, DATUM_TAG, static_cast<uint16_t>(tage));
        Parameter.SetzeWort(0, DATUM_ZEIT, static_cast<uint16_t>(zeit));
    }
}

int16_t Geraet::ParameterBefehl(double &wert, int32_t &daten) {
    if (const auto r = FeuchteParameter(wert, daten)) {
        return *r;
    }
    if (!Familie64(Typkennung) || !std::isfinite(wert) || wert != std::floor(wert) || wert < 0.0 ||
        wert > 511.0) {
        return Parameter.Zugriff(wert, daten);
    }
    const int code = static_cast<int>(wert);
    const int p = code % 256;
    if (code < 256) {
        KurveFreigegeben = false;
        if ((p == DATUM_ZEIT || p == DATUM_TAG) && Firmwareversion < FIRMWARE_MIT_DATUM) {
            return ergebnis::FunktionFehlt;
        }
        if (p == WIDERSTAND_WORT1 || p == WIDERSTAND_WORT2) {
            const bool fertig = MessungAusgeloestMs && GemessenerWiderstand &&
                                ui::uhr().TickMs() - *MessungAusgeloestMs >= MESSDAUER_MS;
            int32_t wort1 = ErweiterteParameter::NICHT_GESETZT;
            int32_t wort2 = ErweiterteParameter::NICHT_GESETZT;
            if (fertig) {
                FloatZuWorte(*GemessenerWiderstand, wort1, wort2);
            }
            daten = p == WIDERSTAND_WORT1 ? wort1 : wort2;
            return ergebnis::Ok;
        }
        return Parameter.Zugriff(wert, daten);
    }

    switch (p) {
    case FREIGABE:
        KurveFreigegeben = daten == Freigabecode;
        return KurveFreigegeben || Freigabecode == 0 ? ergebnis::Ok : ergebnis::UngueltigesArgument;
    case MESSUNG: {
        if (daten != MESSAUSLOESER) {
            return ergebnis::UngueltigesArgument;
        }
        MessungAusgeloestMs = ui::uhr().TickMs();
        GemessenerWiderstand.reset();
        // A sensor in error has no resistance to report.
        if (!Kanaele.empty() && !Kanaele.front().Fehlerwert) {
            const Kanal &k = Kanaele.front();
            const double t = k.Messwert(WandzeitJetztMs(), 0.9 * Basisadresse + 1.7);
            GemessenerWiderstand =
                static_cast<float>(std::round((Pt100(t) + Fuehlerabweichung) * 1e5) / 1e5);
        }
        return ergebnis::Ok;
    }
    default:
        break;
    }
    if (p >= ANZAHL && p <= LETZTES_KURVENWORT) {
        if (Freigabecode != 0 && !KurveFreigegeben) {
            return ergebnis::UngueltigesArgument;
        }
        const int16_t r = Parameter.Zugriff(wert, daten);
        if (r == ergebnis::Ok && Firmwareversion >= FIRMWARE_MIT_DATUM) {
            SetzeKennliniendatum(OleDatum(ui::uhr().Jetzt()));
        }
        return r;
    }
    return Parameter.Zugriff(wert, daten);
}

} // namespace buslib
