/*
 * Gives pressure instruments their own answers at channel 1: the live reading minus the tare, a
 * unit write that rescales the channel to the new unit, and setting or clearing the tare through a
 * parameter write. PascalJeEinheit supplies the factor between unit codes. Druckbefehl returns
 * nullopt for everything else, so Ausfuehren handles it as usual.
 */
#include "buslib/Ergebnis.h"
#include "buslib/Geraet.h"

#include <algorithm>

namespace buslib {

namespace {
// Parameter 32 takes the tare: 1 sets it to the present pressure, 2 clears it.
constexpr int TARA = 32;
constexpr int32_t TARA_SETZEN = 1;
constexpr int32_t TARA_LOESCHEN = 2;
} // namespace

double PascalJeEinheit(int32_t code) {
    struct Einheit {
        int32_t code;
        double pascal;
    };
    static constexpr Einheit einheiten[] = {
        {18, 9.80665}, {19, 249.08891}, {20, 1.0},      {21, 100.0},    {22, 1000.0},
        {24, 100.0},   {25, 100000.0},  {27, 133.3224}, {28, 3386.389}, {71, 6894.757},
    };
    for (const Einheit &e : einheiten) {
        if (e.code == code) {
            return e.pascal;
        }
    }
    // Unlisted codes get factor 1, so a conversion involving one scales by the other code's factor
    // alone.
    return 1.0;
}

std::optional<int16_t> Geraet::Druckbefehl(int kanal, int16_t befehl, double &wert,
                                           int32_t &daten) {
    if (!Druck || Kanaele.empty()) {
        return std::nullopt;
    }
    Kanal &k = Kanaele.front();
    const double faktor = PascalJeEinheit(k.Einheit);
    // The tare is kept in pascal and divided by the present unit's factor. A reading with an error
    // value skips this branch and goes out untared.
    if (kanal == 1 && befehl == befehl::Messwert && !k.Fehlerwert) {
        const int16_t r = KanalBefehl(k, kanal, befehl, wert, daten);
        wert -= Druck->TaraPa / faktor;
        return r;
    }
    if (kanal == 1 && befehl == befehl::EinheitSchreiben) {
        if (LoggerDatensaetze && *LoggerDatensaetze > 0) {
            return ergebnis::FunktionFehlt;
        }
        const auto &e = Druck->Einheiten;
        if (std::find(e.begin(), e.end(), daten) == e.end()) {
            daten = k.Einheit;
            return ergebnis::WertAngepasst;
        }
        // The display follows the unit: the same pressure in the new one.
        const double umrechnung = faktor / PascalJeEinheit(daten);
        k.Nennwert *= umrechnung;
        k.Schwankung *= umrechnung;
        k.BereichMin *= umrechnung;
        k.BereichMax *= umrechnung;
        k.Einheit = daten;
        return ergebnis::Ok;
    }
    if (kanal == 1 && befehl == befehl::Parameter && wert == 256 + TARA) {
        if (daten == TARA_SETZEN) {
            double roh = 0;
            int32_t stellen = 0;
            // Takes the untared reading at this moment in the present unit and stores it in
            // pascal; the result code of the read is ignored.
            KanalBefehl(k, kanal, befehl::Messwert, roh, stellen);
            Druck->TaraPa = roh * faktor;
        } else if (daten == TARA_LOESCHEN) {
            Druck->TaraPa = 0.0;
        } else {
            return ergebnis::UngueltigesArgument;
        }
        return ergebnis::Ok;
    }
    return std::nullopt;
}

} // namespace buslib
