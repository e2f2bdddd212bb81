// The text functions of the stand-in: type names, units, measurands, error
// messages, in German, English and Czech.
//
// The caller adds a language offset to the code: 0 German, 4096 English,
// 8192 Czech.
// - Units and measurands: code < 4096 German, 4096 .. 8191 English, from 8192
//   Czech; the rest is the code.
// - Error codes lie around zero, so an offset is recognised by the nearest
//   multiple of 4096: codes from -2048 to 2047 are German, 2048 .. 6143
//   English, from 6144 Czech (-23 + 4096 = 4073 is English -23).
// - Error-coded measured values are FEHLERWERT_BASIS + k; with the offset
//   added, k < 4096 is German, 4096 .. 8191 English, from 8192 Czech.
// - Type ids: the type lives in the top 12 bits, and the ids of the series
//   leave bits 12 and 13 clear, so the offset lands there: 0 German, 1
//   English, 2 (or 3) Czech.
// Every text is written by SchreibePuffer: German and English in Windows-1252,
// Czech in Windows-1250 (see Ansi.h).
#pragma once

#include "buslib/Ansi.h"

#include <QString>
#include <cstdint>

namespace buslib {

enum class Sprache { Deutsch, Englisch, Tschechisch };

constexpr int32_t SPRACHOFFSET = 4096;

Codepage CodepageFuer(Sprache sprache);

// Splits a code with language offset into language and code.
Sprache SpracheAusCode(int32_t code, int32_t &rest);
Sprache SpracheAusFehlercode(int32_t code, int32_t &rest);
// k of FEHLERWERT_BASIS + k; a value below the base gives -1.
Sprache SpracheAusFehlerwert(double wert, int32_t &k);
// Splits a type id with language offset into language and type id.
Sprache SpracheAusTypcode(int32_t code, uint32_t &typkennung);

QString Typname(uint32_t typkennung, Sprache sprache);
// Whether the top twelve bits of the type id name a family the tables know.
bool BekannteFamilie(uint32_t typkennung);
QString Einheitentext(int32_t code, Sprache sprache);
QString Messarttext(int32_t code, Sprache sprache);
QString Fehlertext(int32_t code, Sprache sprache);
// k < 0: the value is no error value.
QString Messwertfehlertext(int32_t k, Sprache sprache);

// Unit codes of the bench.
namespace einheit {
constexpr int32_t Keine = 0, GradC = 1, GradF = 2, Kelvin = 3, Prozent = 4, ProzentRF = 5, Bar = 6,
                  Millibar = 7, Hektopascal = 8, Kilopascal = 9, Psi = 10, PH = 11, Millivolt = 12,
                  MikroSiemensCm = 13, MilliSiemensCm = 14, MgProL = 15, ProzentSaettigung = 16,
                  Ohm = 17;
// The pressure units of the pressure instruments' display-unit list.
constexpr int32_t MmWassersaeule = 18, ZollWassersaeule = 19, Pascal = 20, HektopascalDruck = 21,
                  KilopascalDruck = 22, MillibarDruck = 24, BarDruck = 25, MmQuecksilber = 27,
                  ZollQuecksilber = 28, PsiDruck = 71;
} // namespace einheit

// Measurand codes of the bench; 16 is material moisture.
namespace messart {
constexpr int32_t Temperatur = 1, RelativeFeuchte = 2, Taupunkt = 3, Druck = 4, Differenzdruck = 5,
                  PHWert = 6, Redox = 7, Leitfaehigkeit = 8, Salinitaet = 9,
                  SauerstoffKonzentration = 10, SauerstoffSaettigung = 11, Widerstand = 12,
                  Luftdruck = 13, Holzfeuchte = 14, Baufeuchte = 15, Materialfeuchte = 16;
}

// k of the error-coded measured values FEHLERWERT_BASIS + k.
namespace messwertfehler {
constexpr int32_t Ueberlauf = 0, Unterlauf = 1, Fuehlerbruch = 2, Kurzschluss = 3, BatterieLeer = 4,
                  KeinWert = 5, MessungLaeuft = 6;
}

// The five text functions of the library: a zero-terminated text into a
// 256-byte buffer; 0, or UngueltigesArgument for a null buffer.
int16_t TextTyp(int32_t code, char *puffer256);
int16_t TextEinheit(int32_t code, char *puffer256);
int16_t TextMessart(int32_t code, char *puffer256);
int16_t TextFehler(int32_t code, char *puffer256);
int16_t TextMesswertfehler(double wert, char *puffer256);

} // namespace buslib
