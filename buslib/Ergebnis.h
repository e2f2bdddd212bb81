// Result codes and command codes of the stand-in bus library.
//
// The program tells apart -22/-23 (no answer), -32 (wrong line setting on the
// first probe), -36 (tolerated out-of-range reading), -38 (function absent)
// and -44 (written value adjusted). The codes from -10 to -15 are this
// library's own and reach the user only as the text of GetErrorMessageRet.
#pragma once

#include <cstdint>

namespace buslib {

namespace ergebnis {
constexpr int16_t Ok = 0;
// Any bus call while no port is open, VXCloseCom included.
constexpr int16_t PortGeschlossen = -10;
// VXOpenCom on a port number the bench does not list.
constexpr int16_t PortUnbekannt = -11;
// VXOpenCom with a line setting other than (4800, 8) or (3840, 10).
constexpr int16_t Leitungsparameter = -12;
// A null buffer, a parameter number out of range, words that encode nothing.
constexpr int16_t UngueltigesArgument = -13;
// VXReadAddress with an index outside the last scan.
constexpr int16_t UngueltigerIndex = -14;
// VXOpenCom on a port that another application holds.
constexpr int16_t PortBelegt = -15;
constexpr int16_t Zeitueberschreitung = -22;
constexpr int16_t KeineAntwort = -23;
constexpr int16_t FalscheLeitung = -32;
constexpr int16_t AusserhalbBereich = -36;
constexpr int16_t FunktionFehlt = -38;
constexpr int16_t WertAngepasst = -44;
} // namespace ergebnis

namespace befehl {
// Channel commands, answered at base address + channel - 1.
constexpr int16_t Messwert = 0;
constexpr int16_t Messart = 199;
constexpr int16_t BereichMin = 200;
constexpr int16_t BereichMax = 201;
constexpr int16_t Einheit = 202;
constexpr int16_t Dezimalstellen = 204;
// Pressure instruments: the display unit is written here.
constexpr int16_t EinheitSchreiben = 194;
// Whole-instrument commands, answered at the base address only.
constexpr int16_t Typkennung = 12;
constexpr int16_t Kanalanzahl = 208;
constexpr int16_t Datensaetze = 228;
constexpr int16_t UhrLesen = 233;
constexpr int16_t UhrStellen = 234;
constexpr int16_t Parameter = 248;
constexpr int16_t Version = 254;
constexpr int16_t LoggerIds = 265;
constexpr int16_t LoggerIdLaenge = 266;
// String command: the logger identifiers, one after the other.
constexpr int16_t LoggerIdTexte = 3;
} // namespace befehl

// A measured value at or above this is an error state of the instrument; the
// amount above it selects the text of GetErrorMessageFL.
constexpr double FEHLERWERT_BASIS = 100000000.0;

} // namespace buslib
