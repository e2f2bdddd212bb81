/*
 * Holds the fixed table of the 18 pressure parameters and the conversions between raw instrument
 * words and what a display or list shows. SetzeDrucktabelle copies the table into a
 * configuration's kind, code, write-command and range arrays and leaves the values untouched. The
 * unit list, the list-parameter tables, the cross-section code and decimal scaling are separate
 * functions, which callers combine for each parameter.
 */
#include "encoders/Druckkonfiguration.h"

#include <cmath>

namespace encoders {

namespace {

// Rows follow the order of DruckParameter. Only row 3 (Anzeigeeinheit) is direct, with read code
// 202 and write code 194.
struct Zeile {
    int16_t art;
    int16_t code;
    int16_t schreibCode;
    int32_t min;
    int32_t max;
};

// Kind, code, write command and raw range of parameters 0 .. 17.
constexpr std::array<Zeile, DruckParameterAnzahl> TABELLE = {{
    {1, 9, 0, 4, 121},
    {1, 8, 0, 0, 3},
    {1, 7, 0, 0, 120},
    {0, 202, 194, 0, 71},
    {1, 10, 0, 0, 1},
    {1, 11, 0, 0, 4},
    {1, 12, 0, -19999, 19999},
    {1, 14, 0, 0, 3},
    {1, 15, 0, 0, 2},
    {1, 16, 0, 1, 60},
    {1, 22, 0, 0, 3},
    {1, 28, 0, 0, 4},
    {1, 27, 0, 100, 32000},
    {1, 21, 0, 1000, 19999},
    {1, 20, 0, -1000, 10000},
    {1, 19, 0, 1000, 19999},
    {1, 23, 0, 0, 2},
    {1, 24, 0, 0, 1000},
}};

constexpr int32_t QuerschnittGrenze = 19999;
constexpr int32_t QuerschnittVersatz = 18000;

// Raw values by list position of each list parameter; the others have none.
const std::array<int32_t, 5> *Listenwerte(int parameter) {
    // -1 marks an unused slot. Messrate's positions 0, 1 and 2 map to raw 0, 1 and 3, so raw 2 has
    // no position.
    static const std::array<int32_t, 5> rate = {0, 1, 3, -1, -1};
    static const std::array<int32_t, 5> zwei = {0, 1, -1, -1, -1};
    static const std::array<int32_t, 5> drei = {0, 1, 2, -1, -1};
    static const std::array<int32_t, 5> vier = {0, 1, 2, 3, -1};
    static const std::array<int32_t, 5> fuenf = {0, 1, 2, 3, 4};
    switch (parameter) {
    case Messrate:
        return &rate;
    case Basiseinheit:
        return &zwei;
    case Zeitbasis:
    case MinimumStellen:
        return &drei;
    case Berechnung:
    case Geschwindigkeitseinheit:
        return &vier;
    case FaktorStellen:
    case Durchflusseinheit:
        return &fuenf;
    default:
        return nullptr;
    }
}

} // namespace

void SetzeDrucktabelle(Druckkonfiguration &k) {
    for (int i = 0; i < DruckParameterAnzahl; ++i) {
        k.KonfigArt[i] = TABELLE[i].art;
        k.KonfigCode[i] = TABELLE[i].code;
        k.KonfigSchreibCode[i] = TABELLE[i].schreibCode;
        k.KonfigMin[i] = TABELLE[i].min;
        k.KonfigMax[i] = TABELLE[i].max;
    }
}

// Code 0 maps to the user unit at position 10. An unknown code falls back to position 0, the unit
// with code 21.
int EinheitZuListe(int32_t code) {
    if (code == 0) {
        return ListeBenutzereinheit;
    }
    for (std::size_t i = 0; i < DruckEinheiten.size(); ++i) {
        if (DruckEinheiten[i] == code) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// Positions out of range, position 10 among them, give 0, which is the user unit's code.
int32_t EinheitAusListe(int position) {
    if (position >= 0 && position < static_cast<int>(DruckEinheiten.size())) {
        return DruckEinheiten[static_cast<std::size_t>(position)];
    }
    return 0;
}

// Raw 20500 shows as 2500 whole cm², and raw 1234 shows as 123.4.
float C_A01_IntToAnzeige(int32_t roh) {
    if (roh > QuerschnittGrenze) {
        return static_cast<float>(roh - QuerschnittVersatz);
    }
    return static_cast<float>(roh) / 10.0f;
}

// Decides on the count already rounded to tenths. 2500 gives 25000, which is above 19999, so the
// raw value is 2500 + 18000 = 20500. 123.4 gives 1234.
int32_t C_A01_AnzeigeToInt(float anzeige) {
    const double n = std::nearbyint(static_cast<double>(anzeige) * 10.0);
    if (n > QuerschnittGrenze) {
        return static_cast<int32_t>(std::nearbyint(n / 10.0 + QuerschnittVersatz));
    }
    return static_cast<int32_t>(n);
}

int QuerschnittStellen(int32_t roh) {
    return roh > QuerschnittGrenze ? 0 : 1;
}

int32_t VorzeichenErweitern(int32_t wort) {
    // Only the low 16 bits count: 0xFFFF becomes -1, and 0x18000 becomes -32768.
    const int32_t w = wort & 0xFFFF;
    return w > 32767 ? w - 65536 : w;
}

bool IstListe(int parameter) {
    // Anzeigeeinheit has no raw table here, because its list is the unit list handled by
    // EinheitZuListe.
    return parameter == Anzeigeeinheit || Listenwerte(parameter) != nullptr;
}

int ListeAusRoh(int parameter, int32_t roh) {
    if (const auto *werte = Listenwerte(parameter)) {
        for (std::size_t i = 0; i < werte->size(); ++i) {
            // The >= 0 check keeps a raw value of -1 from matching an unused slot.
            if ((*werte)[i] >= 0 && (*werte)[i] == roh) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

int32_t RohAusListe(int parameter, int position) {
    const auto *werte = Listenwerte(parameter);
    // A position that lands on an unused slot returns its stored -1, the same as a position out of
    // range.
    if (!werte || position < 0 || position >= static_cast<int>(werte->size())) {
        return -1;
    }
    return (*werte)[static_cast<std::size_t>(position)];
}

bool Skaliert(double x, int stellen, int32_t grenze, int32_t &roh) {
    const double wert = x * std::pow(10.0, stellen);
    // NaN, infinity and magnitudes beyond grenze are rejected before the cast. For example, x 2.5
    // with 0 decimals gives 2.5, which the default rounding mode turns into 2.
    if (!std::isfinite(wert) || std::fabs(wert) > grenze) {
        return false;
    }
    roh = static_cast<int32_t>(std::nearbyint(wert));
    return true;
}

} // namespace encoders
