// The text functions: language by code offset, the 8-bit code page of each
// language, and the 256-byte buffer.
#include "buslib/Ansi.h"
#include "buslib/Pruefstand.h"
#include "buslib/Texttabellen.h"

#include <gtest/gtest.h>

#include <cstring>

namespace buslibtest {
namespace {

using buslib::Codepage;

// Picks which of the five text queries of Pruefstand a case calls in Frage.
enum class Funktion { Typ, Einheit, Messart, Fehler, Messwertfehler };

// One parameterised case: the gtest name, the query, the code passed to it, the expected text and
// the code page its bytes are decoded with.
struct Textfall {
    const char *name;
    Funktion funktion;
    // A double so the measurement-error cases can carry values like 1e8 + 2 + 8192; the other four
    // queries get it truncated to int32_t in Frage.
    double code;
    const char *text; // UTF-8
    // The Czech cases use Windows1250; all others, the English ones included, use Windows1252.
    Codepage cp;
};

// Lets gtest show a failing case by its name instead of a byte dump of the struct.
void PrintTo(const Textfall &f, std::ostream *os) {
    *os << f.name;
}

// Calls the chosen query on a fresh Pruefstand into a 256-byte buffer and returns the bytes before
// the terminator. It checks for return value 0, a terminator within the buffer and an untouched
// byte after it. If no terminator is found it returns an empty array, so the comparison in the
// caller fails as well.
QByteArray Frage(const Textfall &f) {
    buslib::Pruefstand stand;
    char puffer[256];
    // Filling with 'x' makes any byte the query did not write recognisable, both for the
    // terminator search and for the check after it.
    std::memset(puffer, 'x', sizeof puffer);
    int16_t r = -1;
    // The codes above 0x7FFFFFFF are turned into negative int32_t values in the case table
    // already, so this cast always gets a value in range.
    const auto code = static_cast<int32_t>(f.code);
    switch (f.funktion) {
    case Funktion::Typ:
        r = stand.GetType(code, puffer);
        break;
    case Funktion::Einheit:
        r = stand.GetUnit(code, puffer);
        break;
    case Funktion::Messart:
        r = stand.GetMeasurement(code, puffer);
        break;
    case Funktion::Fehler:
        r = stand.GetErrorMessageRet(code, puffer);
        break;
    case Funktion::Messwertfehler:
        // This query takes the double itself, so a value such as 1e8 + 2 + 8192 reaches it
        // unrounded.
        r = stand.GetErrorMessageFL(f.code, puffer);
        break;
    }
    EXPECT_EQ(r, 0);
    const void *ende = std::memchr(puffer, 0, sizeof puffer);
    EXPECT_NE(ende, nullptr) << "zero-terminated within 256 bytes";
    if (!ende) {
        return {};
    }
    const auto n = static_cast<const char *>(ende) - puffer;
    // The query must write the text and one terminator only, without padding or clearing the rest
    // of the buffer.
    EXPECT_EQ(puffer[n + 1], 'x') << "nothing written after the terminator";
    return QByteArray(puffer, n);
}

class Texte : public ::testing::TestWithParam<Textfall> {};

TEST_P(Texte, SpracheAusDemOffset) {
    const Textfall &f = GetParam();
    // Decoding with the case's code page and comparing with the UTF-8 text checks two things at
    // once: the language chosen by the offset and the byte encoding.
    EXPECT_EQ(buslib::DekodiereAnsi(Frage(f), f.cp), QString::fromUtf8(f.text));
}

// Short aliases for the case table below.
constexpr auto DE = Codepage::Windows1252;
constexpr auto CZ = Codepage::Windows1250;

// As the Feuchte/Moisture/Vlhkost triples show, 4096 added to a code gives the English text and
// 8192 gives the Czech one. Unknown codes give a fixed fallback in each language; for example,
// unit 999 gives "?". The closing lambda names each test after its case, so the names must be
// unique and valid gtest identifiers.
INSTANTIATE_TEST_SUITE_P(
    Tabellen, Texte,
    ::testing::Values(
        Textfall{"TypPt100", Funktion::Typ, 0x32510001, "KVX 64 Pt100", DE},
        Textfall{"TypFeuchte", Funktion::Typ, static_cast<double>(int32_t(0x92810002u)),
                 "KVX 52 Feuchte", DE},
        Textfall{"TypFeuchteEn", Funktion::Typ, static_cast<double>(int32_t(0x92810002u + 4096)),
                 "KVX 52 Moisture", DE},
        Textfall{"TypFeuchteCz", Funktion::Typ, static_cast<double>(int32_t(0x92810002u + 8192)),
                 "KVX 52 Vlhkost", CZ},
        Textfall{"TypDruckEn", Funktion::Typ, 0x34110003 + 4096, "KVX 86 Pressure", DE},
        Textfall{"TypThermometerCz", Funktion::Typ, 0x31210007 + 8192, "KVX 22 Teploměr", CZ},
        Textfall{"TypUnbekannt", Funktion::Typ, 0x7FF00000, "KVX ???", DE},
        Textfall{"TypUnbekanntCz", Funktion::Typ, 0x7FF00000 + 8192, "KVX ???", CZ},
        Textfall{"EinheitGradC", Funktion::Einheit, 1, "°C", DE},
        Textfall{"EinheitFeuchteDe", Funktion::Einheit, 5, "%rF", DE},
        Textfall{"EinheitFeuchteEn", Funktion::Einheit, 5 + 4096, "%RH", DE},
        Textfall{"EinheitFeuchteCz", Funktion::Einheit, 5 + 8192, "%RV", CZ},
        Textfall{"EinheitMikroSiemens", Funktion::Einheit, 13 + 4096, "µS/cm", DE},
        Textfall{"EinheitUnbekannt", Funktion::Einheit, 999, "?", DE},
        Textfall{"MessartFeuchteDe", Funktion::Messart, 16, "Materialfeuchte", DE},
        Textfall{"MessartFeuchteEn", Funktion::Messart, 16 + 4096, "Material moisture", DE},
        Textfall{"MessartFeuchteCz", Funktion::Messart, 16 + 8192, "Vlhkost materiálu", CZ},
        Textfall{"MessartTemperaturCz", Funktion::Messart, 1 + 8192, "Teplota", CZ},
        Textfall{"MessartLeitfaehigkeit", Funktion::Messart, 8, "Leitfähigkeit", DE},
        Textfall{"MessartUnbekanntEn", Funktion::Messart, 4096, "Unknown measurand", DE},
        Textfall{"KeineAntwortDe", Funktion::Fehler, -23, "keine Antwort vom Messgerät", DE},
        Textfall{"KeineAntwortEn", Funktion::Fehler, -23 + 4096, "No answer from the instrument",
                 DE},
        Textfall{"KeineAntwortCz", Funktion::Fehler, -23 + 8192,
                 "Žádná odpověď od měřicího přístroje", CZ},
        Textfall{"ZeitDe", Funktion::Fehler, -22,
                 "Zeitüberschreitung beim Warten auf das Messgerät", DE},
        Textfall{"LeitungDe", Funktion::Fehler, -32,
                 "Übertragungsfehler: falsche Leitungseinstellung", DE},
        Textfall{"BereichEn", Funktion::Fehler, -36 + 4096,
                 "Measured value outside the measuring range", DE},
        Textfall{"FunktionDe", Funktion::Fehler, -38, "Funktion im Messgerät nicht vorhanden", DE},
        Textfall{"AngepasstCz", Funktion::Fehler, -44 + 8192, "Hodnota byla přístrojem upravena",
                 CZ},
        Textfall{"PortZuEn", Funktion::Fehler, -10 + 4096, "Interface not open", DE},
        Textfall{"PortUnbekanntDe", Funktion::Fehler, -11, "Schnittstelle nicht vorhanden", DE},
        Textfall{"LeitungsparameterDe", Funktion::Fehler, -12, "ungültige Schnittstellenparameter",
                 DE},
        Textfall{"PortBelegtEn", Funktion::Fehler, -15 + 4096, "Interface in use", DE},
        Textfall{"UnbekannterFehlerDe", Funktion::Fehler, -999, "unbekannter Fehler", DE},
        Textfall{"UnbekannterFehlerCz", Funktion::Fehler, -999 + 8192, "Neznámá chyba", CZ},
        Textfall{"UeberlaufDe", Funktion::Messwertfehler, 1e8, "Messbereich überschritten", DE},
        Textfall{"FuehlerbruchEn", Funktion::Messwertfehler, 1e8 + 2 + 4096, "Sensor break", DE},
        Textfall{"FuehlerbruchCz", Funktion::Messwertfehler, 1e8 + 2 + 8192, "Přerušené čidlo", CZ},
        Textfall{"MesswertfehlerUnbekannt", Funktion::Messwertfehler, 1e8 + 77,
                 "unbekannter Messwertfehler", DE}),
    [](const auto &info) { return std::string(info.param.name); });

// The bytes themselves, independent of the decoding tables.
TEST(TextBytes, WesteuropaeischUndMitteleuropaeisch) {
    // These compare raw bytes, so an encoding and decoding table that are wrong in the same way
    // cannot hide a wrong byte. The literals are split after a hex escape because an escape such
    // as \xB0 would otherwise swallow the hex digit letters that follow it, like the C.
    EXPECT_EQ(Frage({"", Funktion::Einheit, 1, "", DE}), QByteArray("\xB0"
                                                                    "C"));
    EXPECT_EQ(Frage({"", Funktion::Einheit, 13, "", DE}), QByteArray("\xB5S/cm"));
    EXPECT_EQ(Frage({"", Funktion::Messwertfehler, 1e8 + 2, "", DE}), QByteArray("F\xFChlerbruch"));
    EXPECT_EQ(Frage({"", Funktion::Fehler, -36, "", DE}), QByteArray("Messwert au\xDF"
                                                                     "erhalb des Messbereichs"));
    // The Czech texts are checked in their own code page; these same bytes would read differently
    // as Windows1252.
    EXPECT_EQ(Frage({"", Funktion::Messwertfehler, 1e8 + 2 + 8192, "", CZ}),
              QByteArray("P\xF8"
                         "eru\x9A"
                         "en\xE9 \xE8idlo"));
    EXPECT_EQ(Frage({"", Funktion::Fehler, -23 + 8192, "", CZ}),
              QByteArray("\x8E\xE1"
                         "dn\xE1 odpov\xEC\xEF od m\xEC\xF8ic\xEDho p\xF8\xEDstroje"));
    EXPECT_EQ(Frage({"", Funktion::Messart, 14 + 8192, "", CZ}), QByteArray("Vlhkost d\xF8"
                                                                            "eva"));
}

// Every text of the tables fits the buffer and is representable in its code
// page: a '?' would stand for a character the program cannot show.
TEST(TextBytes, AlleTexteSindDarstellbar) {
    using namespace buslib;
    // Each language is checked against the code page CodepageFuer gives it, the same one the
    // queries use.
    for (const Sprache s : {Sprache::Deutsch, Sprache::Englisch, Sprache::Tschechisch}) {
        QStringList texte;
        // These ranges decide which table entries get checked: units 0 to 17, measurands 0 to 16,
        // the listed error codes and measurement errors -1 to 7. An entry outside them goes
        // unchecked.
        for (int32_t c = 0; c <= 17; ++c) {
            texte << Einheitentext(c, s);
        }
        for (int32_t c = 0; c <= 16; ++c) {
            texte << Messarttext(c, s);
        }
        for (const int32_t c :
             {0, -10, -11, -12, -13, -14, -15, -22, -23, -32, -36, -38, -44, -5}) {
            texte << Fehlertext(c, s);
        }
        for (int32_t k = -1; k <= 7; ++k) {
            texte << Messwertfehlertext(k, s);
        }
        // The type names of the series; the unknown one is question marks by design.
        for (uint32_t oben = 0; oben < 0x1000; ++oben) {
            // Only the top 12 bits vary here (oben shifted left by 20), with the low 20 bits zero,
            // so all 4096 series values are tried.
            const QString name = Typname(oben << 20, s);
            if (name != QLatin1String("KVX ???")) {
                texte << name;
            }
        }
        for (const QString &t : texte) {
            const QByteArray b = KodiereAnsi(t, CodepageFuer(s));
            // A table text that itself contains '?' would also fail here, which is why the unknown
            // type name is left out above.
            EXPECT_FALSE(b.contains('?')) << t.toStdString();
            // At most 255 bytes, so the terminator still fits the 256-byte buffer of the queries.
            EXPECT_LE(b.size(), 255);
            // The round trip shows the encoding loses no character of the text.
            EXPECT_EQ(DekodiereAnsi(b, CodepageFuer(s)), t);
        }
    }
}

TEST(TextBytes, LangerTextWirdAuf255BytesGekuerzt) {
    char puffer[256];
    std::memset(puffer, 'x', sizeof puffer);
    // 300 characters are written, more than the buffer can hold with its terminator.
    buslib::SchreibePuffer(QString(300, QLatin1Char('a')), Codepage::Windows1252, puffer);
    // The text is cut at 255 bytes and the terminator is placed at index 255, the last byte of the
    // buffer.
    EXPECT_EQ(std::strlen(puffer), 255u);
    EXPECT_EQ(puffer[255], '\0');
    // A null buffer is refused with -13.
    EXPECT_EQ(buslib::Pruefstand().GetUnit(1, nullptr), -13);
}

} // namespace
} // namespace buslibtest
