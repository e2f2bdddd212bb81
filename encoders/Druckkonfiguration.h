// The 18 configuration parameters of a pressure instrument as plain data, and
// the codes its words use: the display-unit list, the cross-section code,
// 16-bit signs and decimal fields. No widgets, no bus.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace encoders {

constexpr int DruckParameterAnzahl = 18;

// Parameters with a meaning of their own in the display rules.
enum DruckParameter {
    Beleuchtung = 0,
    Messrate = 1,
    Mittelwert = 2,
    Anzeigeeinheit = 3,
    Basiseinheit = 4,
    FaktorStellen = 5,
    Faktor = 6,
    Berechnung = 7,
    Zeitbasis = 8,
    Testdauer = 9,
    Geschwindigkeitseinheit = 10,
    Durchflusseinheit = 11,
    Querschnitt = 12,
    Koeffizient = 13,
    Temperatur = 14,
    Umgebungsdruck = 15,
    MinimumStellen = 16,
    Minimum = 17,
};

// Raw values of the backlight parameter that stand for "off" and "always on".
constexpr int32_t BeleuchtungAus = 4;
constexpr int32_t BeleuchtungImmer = 121;

// One instrument's configuration as read, loaded or about to be written.
struct Druckkonfiguration {
    // 1: extended parameter (command 248), 0: direct with its own commands.
    std::array<int16_t, DruckParameterAnzahl> KonfigArt{};
    // The extended sub-code, or the direct read command.
    std::array<int16_t, DruckParameterAnzahl> KonfigCode{};
    // The direct write command.
    std::array<int16_t, DruckParameterAnzahl> KonfigSchreibCode{};
    std::array<int32_t, DruckParameterAnzahl> KonfigMin{};
    std::array<int32_t, DruckParameterAnzahl> KonfigMax{};
    std::array<int32_t, DruckParameterAnzahl> KonfigWert{};
    // What a direct read brought in its value buffer; sent back with the write.
    std::array<double, DruckParameterAnzahl> KonfigWertR8{};
    std::array<QString, DruckParameterAnzahl> KonfigName{};
};

// Sets kinds, codes and limits from the instrument table; values stay.
void SetzeDrucktabelle(Druckkonfiguration &k);

// The display-unit list: positions 0 .. 9 hold these unit codes, position
// 10 the user unit (code 0).
constexpr std::array<int32_t, 10> DruckEinheiten = {21, 20, 22, 24, 25, 27, 28, 71, 18, 19};
constexpr int ListeBenutzereinheit = 10;
int EinheitZuListe(int32_t code);
int32_t EinheitAusListe(int position);

// The cross-section in cm²: raw values up to 19999 are tenths, above that
// whole cm² plus 18000.
float C_A01_IntToAnzeige(int32_t roh);
int32_t C_A01_AnzeigeToInt(float anzeige);
// Decimals the cross-section shows for a raw value: 0 above 19999, else 1.
int QuerschnittStellen(int32_t roh);

// A 16-bit word read as signed.
int32_t VorzeichenErweitern(int32_t wort);
// The list positions and raw values of the list parameters; -1 where a raw
// value has no position (it cannot be placed) or a position no value.
int ListeAusRoh(int parameter, int32_t roh);
int32_t RohAusListe(int parameter, int position);
// Whether the parameter is shown as a list.
bool IstListe(int parameter);

// x · 10^stellen rounded to the nearest integer, halves to the even one;
// false beyond ±grenze.
bool Skaliert(double x, int stellen, int32_t grenze, int32_t &roh);

} // namespace encoders
