/*
 * Turns numeric codes that carry a language offset into German, English or Czech texts and writes
 * them into a caller's 256-byte buffer. Each exported Text function first splits its argument into
 * a language and a remaining code with one of the SpracheAus splitters. It then looks the
 * remainder up in a constant table through Suche or the TYPEN family scan, and hands the text to
 * Schreibe, which encodes it in the codepage of the same language. Tables are scanned front to
 * back, and a code they lack falls back to a fixed unknown row, so every lookup yields a text.
 */
#include "buslib/Texttabellen.h"

#include <algorithm>

#include "buslib/Ergebnis.h"

#include <cmath>

namespace buslib {

namespace {

// One table row: the code to match and the same text in the three languages as UTF-8 literals; in
// the fallback rows and the shared type names the code is never compared.
struct Zeile {
    int32_t code;
    const char *de;
    const char *en;
    const char *cs;
};

// Czech is handled after the switch rather than inside it, so a Sprache value outside the three
// enumerators still gets a text instead of reaching the end of a non-void function.
QString Waehle(const Zeile &z, Sprache s) {
    switch (s) {
    case Sprache::Deutsch:
        return QString::fromUtf8(z.de);
    case Sprache::Englisch:
        return QString::fromUtf8(z.en);
    case Sprache::Tschechisch:
        break;
    }
    return QString::fromUtf8(z.cs);
}

// Linear scan where the first row whose code matches wins, so a code listed twice only ever yields
// its earlier text; the array reference carries N, so no separate length is passed.
template <size_t N>
QString Suche(const Zeile (&tabelle)[N], int32_t code, const Zeile &sonst, Sprache s) {
    for (const Zeile &z : tabelle) {
        if (z.code == code) {
            return Waehle(z, s);
        }
    }
    return Waehle(sonst, s);
}

// Code 0 has its own row with empty texts, so "no unit" prints nothing, while a code missing from
// the table prints "?". Several pressure units repeat an earlier symbol under a distinct code,
// e.g. Hektopascal (8) and HektopascalDruck (21) both give "hPa".
const Zeile EINHEITEN[] = {
    {einheit::Keine, "", "", ""},
    {einheit::GradC, "°C", "°C", "°C"},
    {einheit::GradF, "°F", "°F", "°F"},
    {einheit::Kelvin, "K", "K", "K"},
    {einheit::Prozent, "%", "%", "%"},
    {einheit::ProzentRF, "%rF", "%RH", "%RV"},
    {einheit::Bar, "bar", "bar", "bar"},
    {einheit::Millibar, "mbar", "mbar", "mbar"},
    {einheit::Hektopascal, "hPa", "hPa", "hPa"},
    {einheit::Kilopascal, "kPa", "kPa", "kPa"},
    {einheit::Psi, "psi", "psi", "psi"},
    {einheit::PH, "pH", "pH", "pH"},
    {einheit::Millivolt, "mV", "mV", "mV"},
    {einheit::MikroSiemensCm, "µS/cm", "µS/cm", "µS/cm"},
    {einheit::MilliSiemensCm, "mS/cm", "mS/cm", "mS/cm"},
    {einheit::MgProL, "mg/l", "mg/l", "mg/l"},
    {einheit::ProzentSaettigung, "%Sat", "%Sat", "%Sat"},
    {einheit::Ohm, "Ohm", "Ohm", "Ohm"},
    {einheit::MmWassersaeule, "mmH2O", "mmH2O", "mmH2O"},
    {einheit::ZollWassersaeule, "inH2O", "inH2O", "inH2O"},
    {einheit::Pascal, "Pa", "Pa", "Pa"},
    {einheit::HektopascalDruck, "hPa", "hPa", "hPa"},
    {einheit::KilopascalDruck, "kPa", "kPa", "kPa"},
    {einheit::MillibarDruck, "mbar", "mbar", "mbar"},
    {einheit::BarDruck, "bar", "bar", "bar"},
    {einheit::MmQuecksilber, "mmHg", "mmHg", "mmHg"},
    {einheit::ZollQuecksilber, "inHg", "inHg", "inHg"},
    {einheit::PsiDruck, "psi", "psi", "psi"},
};
const Zeile EINHEIT_UNBEKANNT = {0, "?", "?", "?"};

// There is no row for code 0, so a measurand code of 0 yields the unknown-measurand text.
const Zeile MESSARTEN[] = {
    {messart::Temperatur, "Temperatur", "Temperature", "Teplota"},
    {messart::RelativeFeuchte, "relative Feuchte", "Relative humidity", "Relativní vlhkost"},
    {messart::Taupunkt, "Taupunkt", "Dew point", "Rosný bod"},
    {messart::Druck, "Druck", "Pressure", "Tlak"},
    {messart::Differenzdruck, "Differenzdruck", "Differential pressure", "Rozdílový tlak"},
    {messart::PHWert, "pH-Wert", "pH value", "Hodnota pH"},
    {messart::Redox, "Redoxpotential", "Redox potential", "Redoxní potenciál"},
    {messart::Leitfaehigkeit, "Leitfähigkeit", "Conductivity", "Vodivost"},
    {messart::Salinitaet, "Salinität", "Salinity", "Salinita"},
    {messart::SauerstoffKonzentration, "Sauerstoffkonzentration", "Oxygen concentration",
     "Koncentrace kyslíku"},
    {messart::SauerstoffSaettigung, "Sauerstoffsättigung", "Oxygen saturation",
     "Nasycení kyslíkem"},
    {messart::Widerstand, "Widerstand", "Resistance", "Odpor"},
    {messart::Luftdruck, "Luftdruck", "Barometric pressure", "Barometrický tlak"},
    {messart::Holzfeuchte, "Holzfeuchte", "Wood moisture", "Vlhkost dřeva"},
    {messart::Baufeuchte, "Baufeuchte", "Building moisture", "Vlhkost staviv"},
    {messart::Materialfeuchte, "Materialfeuchte", "Material moisture", "Vlhkost materiálu"},
};
const Zeile MESSART_UNBEKANNT = {0, "unbekannte Messart", "Unknown measurand", "Neznámá veličina"};

const Zeile FEHLER[] = {
    {ergebnis::Ok, "kein Fehler", "No error", "Bez chyby"},
    {ergebnis::PortGeschlossen, "Schnittstelle nicht geöffnet", "Interface not open",
     "Rozhraní není otevřeno"},
    {ergebnis::PortUnbekannt, "Schnittstelle nicht vorhanden", "Interface not present",
     "Rozhraní neexistuje"},
    {ergebnis::Leitungsparameter, "ungültige Schnittstellenparameter",
     "Invalid interface parameters", "Neplatné parametry rozhraní"},
    {ergebnis::UngueltigesArgument, "ungültiger Parameter", "Invalid parameter",
     "Neplatný parametr"},
    {ergebnis::UngueltigerIndex, "ungültiger Index", "Invalid index", "Neplatný index"},
    {ergebnis::PortBelegt, "Schnittstelle belegt", "Interface in use", "Rozhraní je obsazeno"},
    {ergebnis::Zeitueberschreitung, "Zeitüberschreitung beim Warten auf das Messgerät",
     "Timeout waiting for the instrument", "Překročen čas čekání na přístroj"},
    {ergebnis::KeineAntwort, "keine Antwort vom Messgerät", "No answer from the instrument",
     "Žádná odpověď od měřicího přístroje"},
    {ergebnis::FalscheLeitung, "Übertragungsfehler: falsche Leitungseinstellung",
     "Transmission error: wrong line setting", "Chyba přenosu: nesprávné nastavení linky"},
    {ergebnis::AusserhalbBereich, "Messwert außerhalb des Messbereichs",
     "Measured value outside the measuring range", "Naměřená hodnota mimo měřicí rozsah"},
    {ergebnis::FunktionFehlt, "Funktion im Messgerät nicht vorhanden",
     "Function not available in the instrument", "Funkce není v přístroji k dispozici"},
    {ergebnis::WertAngepasst, "Wert vom Messgerät angepasst", "Value adjusted by the instrument",
     "Hodnota byla přístrojem upravena"},
};
const Zeile FEHLER_UNBEKANNT = {0, "unbekannter Fehler", "Unknown error", "Neznámá chyba"};

// Looked up by k, the distance of an error-coded value above FEHLERWERT_BASIS; a k beyond the
// listed ones gives MESSWERTFEHLER_UNBEKANNT.
const Zeile MESSWERTFEHLER[] = {
    {messwertfehler::Ueberlauf, "Messbereich überschritten", "Measuring range exceeded",
     "Překročen měřicí rozsah"},
    {messwertfehler::Unterlauf, "Messbereich unterschritten", "Below measuring range",
     "Podkročen měřicí rozsah"},
    {messwertfehler::Fuehlerbruch, "Fühlerbruch", "Sensor break", "Přerušené čidlo"},
    {messwertfehler::Kurzschluss, "Fühlerkurzschluss", "Sensor short circuit", "Zkrat čidla"},
    {messwertfehler::BatterieLeer, "Batterie leer", "Battery empty", "Vybitá baterie"},
    {messwertfehler::KeinWert, "kein Messwert vorhanden", "No measured value",
     "Žádná naměřená hodnota"},
    {messwertfehler::MessungLaeuft, "Messung läuft", "Measurement in progress", "Probíhá měření"},
};
const Zeile MESSWERTFEHLER_UNBEKANNT = {0, "unbekannter Messwertfehler", "Unknown measuring error",
                                        "Neznámá chyba měření"};
// Used only for k < 0, a value that is not error-coded at all, which gets a different text from an
// error-coded value with an unlisted k.
const Zeile KEIN_MESSWERTFEHLER = {0, "kein Messwertfehler", "No measuring error",
                                   "Bez chyby měření"};

// Type names by the top 12 bits of the type id: the family tags of the
// series with the measurand in the user's language.
struct Typ {
    // The top 12 bits of a 32-bit type id, compared after shifting the id right by 20.
    uint32_t oben;
    Zeile name;
};
// Name rows shared by several family tags in TYPEN, so one family name is kept in one place for
// all its tags.
constexpr Zeile PT100 = {0, "KVX 64 Pt100", "KVX 64 Pt100", "KVX 64 Pt100"};
constexpr Zeile FEUCHTE50 = {0, "KVX 50 Feuchte", "KVX 50 Moisture", "KVX 50 Vlhkost"};
constexpr Zeile FEUCHTE52 = {0, "KVX 52 Feuchte", "KVX 52 Moisture", "KVX 52 Vlhkost"};
constexpr Zeile FEUCHTE529 = {0, "KVX 529 Feuchte", "KVX 529 Moisture", "KVX 529 Vlhkost"};
constexpr Zeile DRUCK = {0, "KVX 86 Druck", "KVX 86 Pressure", "KVX 86 Tlak"};
constexpr Zeile PH = {0, "KVX 70 pH", "KVX 70 pH", "KVX 70 pH"};
constexpr Zeile LF73 = {0, "KVX 73 LF", "KVX 73 EC", "KVX 73 Vodivost"};
constexpr Zeile LF74 = {0, "KVX 74 LF", "KVX 74 EC", "KVX 74 Vodivost"};
constexpr Zeile DO2 = {0, "KVX 75 dO2", "KVX 75 dO2", "KVX 75 dO2"};
constexpr Zeile O2 = {0, "KVX 76 O2", "KVX 76 O2", "KVX 76 O2"};
constexpr Zeile THERMO = {0, "KVX 22 Thermo", "KVX 22 Thermo", "KVX 22 Teploměr"};
constexpr Zeile LOGGER = {0, "KVX 40 Logger", "KVX 40 Logger", "KVX 40 Záznamník"};
constexpr Zeile KOPPLER = {0, "KVX 90 Koppler", "KVX 90 Coupler", "KVX 90 Sběrnicová spojka"};
// The first entry with a matching tag wins; a tag added a second time would only ever give its
// first name.
const Typ TYPEN[] = {
    {0x325, PT100},     {0x425, PT100},     {0x625, PT100},      {0x925, PT100},
    {0x327, FEUCHTE50}, {0x627, FEUCHTE50}, {0x927, FEUCHTE50},  {0x328, FEUCHTE52},
    {0x628, FEUCHTE52}, {0x928, FEUCHTE52}, {0x339, FEUCHTE529}, {0x939, FEUCHTE529},
    {0x341, DRUCK},     {0x342, DRUCK},     {0x372, DRUCK},      {0x441, DRUCK},
    {0x442, DRUCK},     {0x334, PH},        {0x335, PH},         {0x337, PH},
    {0x338, PH},        {0x370, PH},        {0x934, PH},         {0x935, PH},
    {0x937, PH},        {0x938, PH},        {0x344, LF73},       {0x345, LF73},
    {0x373, LF73},      {0x944, LF73},      {0x945, LF73},       {0x346, LF74},
    {0x347, LF74},      {0x946, LF74},      {0x947, LF74},       {0x355, DO2},
    {0x360, DO2},       {0x955, DO2},       {0x960, DO2},        {0x357, O2},
    {0x362, O2},        {0x957, O2},        {0x962, O2},         {0x312, THERMO},
    {0x430, LOGGER},    {0x180, KOPPLER},
};
const Zeile TYP_UNBEKANNT = {0, "KVX ???", "KVX ???", "KVX ???"};

// Maps an offset count to a language: zero or less is German, 1 English, anything from 2 up Czech,
// which is how a type-id offset count of 3 also reads as Czech.
Sprache SpracheNr(int32_t n) {
    if (n <= 0) {
        return Sprache::Deutsch;
    }
    return n == 1 ? Sprache::Englisch : Sprache::Tschechisch;
}

// A null buffer is refused before anything is encoded; otherwise the result is Ok and the text
// goes through SchreibePuffer in the language's codepage.
int16_t Schreibe(const QString &text, Sprache s, char *puffer256) {
    if (!puffer256) {
        return ergebnis::UngueltigesArgument;
    }
    SchreibePuffer(text, CodepageFuer(s), puffer256);
    return ergebnis::Ok;
}

} // namespace

// Czech is written in Windows-1250, German and English share Windows-1252, so the codepage always
// follows the language the text was chosen by.
Codepage CodepageFuer(Sprache sprache) {
    return sprache == Sprache::Tschechisch ? Codepage::Windows1250 : Codepage::Windows1252;
}

// Classes the code by plain thresholds and subtracts the matching offset. Example: 4100 gives
// English with rest 4, 9000 Czech with rest 808; a negative code stays German with the code
// unchanged, and a code from 12288 up stays Czech with a rest too large for the tables, which then
// yields their unknown text.
Sprache SpracheAusCode(int32_t code, int32_t &rest) {
    const int32_t n = code < SPRACHOFFSET ? 0 : (code < 2 * SPRACHOFFSET ? 1 : 2);
    rest = code - n * SPRACHOFFSET;
    return SpracheNr(n);
}

// Shifts by half an offset before classing, so error codes round to the nearest multiple of 4096;
// the shift is done in 64 bits so a code near the int32 maximum cannot overflow. Example: 4073
// becomes 6121, English, with rest 4073 - 4096 = -23; plain -23 becomes 2025, German, rest -23.
Sprache SpracheAusFehlercode(int32_t code, int32_t &rest) {
    const int64_t verschoben = int64_t(code) + SPRACHOFFSET / 2;
    int32_t n = verschoben < SPRACHOFFSET ? 0 : (verschoben < 2 * SPRACHOFFSET ? 1 : 2);
    rest = code - n * SPRACHOFFSET;
    return SpracheNr(n);
}

Sprache SpracheAusFehlerwert(double wert, int32_t &k) {
    // The negated comparison also catches NaN. Values below the base, NaN and values a billion or
    // more above the base are not error-coded: k becomes -1 and the language comes from the value
    // itself, clamped to 0 .. 3 * 4096 (infinities to 0) so the conversion to int32 stays defined.
    if (!(wert >= FEHLERWERT_BASIS) || wert >= FEHLERWERT_BASIS + 1e9) {
        k = -1;
        // A plain value tells nothing about the offset but its size.
        int32_t rest = 0;
        const double begrenzt =
            std::isfinite(wert) ? std::fmax(0.0, std::fmin(wert, 3.0 * SPRACHOFFSET)) : 0.0;
        return SpracheAusCode(static_cast<int32_t>(begrenzt), rest);
    }
    // Rounds the distance from the base to a whole k, then splits off the language offset as for a
    // unit code. Example: FEHLERWERT_BASIS + 4096 + 2 gives English and k = 2, the sensor-break
    // row.
    return SpracheAusCode(static_cast<int32_t>(std::llround(wert - FEHLERWERT_BASIS)), k);
}

// Bits 12 and 13 give the offset count 0 .. 3; subtracting n * 4096 clears exactly those set bits
// and leaves every other bit of the id. Example: an id with bit 13 set and bit 12 clear gives n =
// 2, Czech, and the id with bit 13 cleared.
Sprache SpracheAusTypcode(int32_t code, uint32_t &typkennung) {
    const auto u = static_cast<uint32_t>(code);
    const uint32_t n = (u >> 12) & 3u;
    typkennung = u - n * static_cast<uint32_t>(SPRACHOFFSET);
    return SpracheNr(static_cast<int32_t>(n));
}

// Same tag comparison as Typname, for telling whether a type id names a known family without
// building a text.
bool BekannteFamilie(uint32_t typkennung) {
    const uint32_t oben = typkennung >> 20;
    return std::any_of(std::begin(TYPEN), std::end(TYPEN),
                       [oben](const Typ &t) { return t.oben == oben; });
}

// Returns the family's name in the language; an unknown tag gives TYP_UNBEKANNT rather than an
// empty text.
QString Typname(uint32_t typkennung, Sprache sprache) {
    const uint32_t oben = typkennung >> 20;
    for (const Typ &t : TYPEN) {
        if (t.oben == oben) {
            return Waehle(t.name, sprache);
        }
    }
    return Waehle(TYP_UNBEKANNT, sprache);
}

QString Einheitentext(int32_t code, Sprache sprache) {
    return Suche(EINHEITEN, code, EINHEIT_UNBEKANNT, sprache);
}

QString Messarttext(int32_t code, Sprache sprache) {
    return Suche(MESSARTEN, code, MESSART_UNBEKANNT, sprache);
}

QString Fehlertext(int32_t code, Sprache sprache) {
    return Suche(FEHLER, code, FEHLER_UNBEKANNT, sprache);
}

// A negative k marks a value that is no error value at all, which gets its own text instead of a
// table lookup.
QString Messwertfehlertext(int32_t k, Sprache sprache) {
    if (k < 0) {
        return Waehle(KEIN_MESSWERTFEHLER, sprache);
    }
    return Suche(MESSWERTFEHLER, k, MESSWERTFEHLER_UNBEKANNT, sprache);
}

// Each exported Text function pairs one splitter with one lookup; the language found in the code
// picks both the text and, inside Schreibe, the codepage.
int16_t TextTyp(int32_t code, char *puffer256) {
    uint32_t typkennung = 0;
    const Sprache s = SpracheAusTypcode(code, typkennung);
    return Schreibe(Typname(typkennung, s), s, puffer256);
}

int16_t TextEinheit(int32_t code, char *puffer256) {
    int32_t rest = 0;
    const Sprache s = SpracheAusCode(code, rest);
    return Schreibe(Einheitentext(rest, s), s, puffer256);
}

int16_t TextMessart(int32_t code, char *puffer256) {
    int32_t rest = 0;
    const Sprache s = SpracheAusCode(code, rest);
    return Schreibe(Messarttext(rest, s), s, puffer256);
}

// Uses the nearest-multiple splitter because error codes can be negative, unlike unit and
// measurand codes.
int16_t TextFehler(int32_t code, char *puffer256) {
    int32_t rest = 0;
    const Sprache s = SpracheAusFehlercode(code, rest);
    return Schreibe(Fehlertext(rest, s), s, puffer256);
}

int16_t TextMesswertfehler(double wert, char *puffer256) {
    int32_t k = 0;
    const Sprache s = SpracheAusFehlerwert(wert, k);
    return Schreibe(Messwertfehlertext(k, s), s, puffer256);
}

} // namespace buslib
