/*
 * Checks the helpers that sit between the program and the bus library: version and type texts,
 * number formatting in the user's locale, decoding of text buffers, error, measurand and unit
 * texts in the chosen language, waiting through the test clock, and opening the port. Sprache
 * switches the language that later library calls answer in. Bank loads a bench from JSON, and then
 * OeffnePort opens the port named by ComPort and probes for the line setting. Several tests
 * compare a helper's result with a direct library call, so they hold for whatever text the library
 * gives.
 */
#include "bus/Zugriff.h"
#include "bus/BusBibliothek.h"
#include "bus/Schnittstelle.h"
#include "bus/Zustand.h"
#include "support/Pruefumgebung.h"

#include <QLocale>

#include <array>

using namespace bus;

namespace {

class Zugriff : public testhilfe::Pruefumgebung {};

TEST_F(Zugriff, LibraryVersionTextIsHexadecimal) {
    struct Fall {
        int version;
        const char *text;
    };
    // The high byte is the major version and the low byte is printed as two hex digits, so 0x0305
    // reads V3.05 and 0x02C0 reads V2.C0, not a decimal minor number.
    for (const Fall &f : {Fall{0x0219, "VEXOB32e.DLL V2.19"}, Fall{0x0305, "VEXOB32e.DLL V3.05"},
                          Fall{0x02C0, "VEXOB32e.DLL V2.C0"}}) {
        EXPECT_EQ(DllVersionText(f.version), f.text);
    }
    EXPECT_EQ(HoleDllVersion(), "VEXOB32e.DLL V2.19") << "537 is 0x0219";
}

// 1048575 is 2^20 - 1, the largest id that still gets the fixed family text. From 1048576 on, the
// text is whatever GetType writes into a 256-byte buffer.
TEST_F(Zugriff, TypeNamesComeFromTheLibraryOnlyAbove20Bits) {
    EXPECT_EQ(HoleTypbezeichnung(1048575), "KVX 6xxx");
    std::array<char, 256> p{};
    Bus().GetType(1048576, p.data());
    EXPECT_EQ(HoleTypbezeichnung(1048576), QString::fromLatin1(p.data()));
    // An id far above the limit must not fall back to the fixed text.
    EXPECT_NE(HoleTypbezeichnung(0x32510001), "KVX 6xxx");
}

struct DezimalFall {
    const char *name;
    double wert;
    int n;
    const char *englisch;
    const char *deutsch;
};

class FormatDezimalTest : public ::testing::TestWithParam<DezimalFall> {};

// Each case is checked in US English and in German. The default locale is set back to US English
// at the end, so later tests in the process start from a known locale.
TEST_P(FormatDezimalTest, PatternByDecimalsInTheUsersLocale) {
    const auto &f = GetParam();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FormatDezimal(f.wert, f.n), f.englisch);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatDezimal(f.wert, f.n), QString::fromUtf8(f.deutsch));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// 7 and -1 decimals both fall back to one decimal. 2.5 with none rounds to 3. No thousands
// separator is added. A value that rounds to zero loses its minus sign, so -0.04 with one decimal
// gives 0.0.
INSTANTIATE_TEST_SUITE_P(Muster, FormatDezimalTest,
                         ::testing::Values(DezimalFall{"None", 2.5, 0, "3", "3"},
                                           DezimalFall{"One", 2.5, 1, "2.5", "2,5"},
                                           DezimalFall{"SevenIsOne", 2.5, 7, "2.5", "2,5"},
                                           DezimalFall{"MinusOneIsOne", 2.5, -1, "2.5", "2,5"},
                                           DezimalFall{"Two", -0.125, 2, "-0.13", "-0,13"},
                                           DezimalFall{"ThreeNoGrouping", 12345.6789, 3,
                                                       "12345.679", "12345,679"},
                                           DezimalFall{"Four", 1, 4, "1.0000", "1,0000"},
                                           DezimalFall{"Five", 0.000004, 5, "0.00000", "0,00000"},
                                           DezimalFall{"NegativeZero", -0.04, 1, "0.0", "0,0"}),
                         [](const auto &i) { return std::string(i.param.name); });

// With no zero byte among the 256 bytes, the text stops after 255 characters. A zero byte at index
// 3 cuts it to three.
TEST_F(Zugriff, BufferWithoutZeroByteGives255Characters) {
    std::array<char, 256> p;
    p.fill('x');
    EXPECT_EQ(PufferZuText(p.data()).size(), 255);
    p[3] = 0;
    EXPECT_EQ(PufferZuText(p.data()), "xxx");
}

TEST_F(Zugriff, CzechBufferTextsAreReadInTheirCodePage) {
    // Base 3000 selects Czech, and the high bytes are then decoded in the Czech code page.
    Sprache(3000);
    const char bytes[] = {'\xC8', 'e', 's', 'k', 'y', ' ', '\xEC', 0};
    EXPECT_EQ(PufferZuText(bytes), QString::fromUtf8("Česky ě"));
}

TEST_F(Zugriff, ErrorTextInGermanStartsWithPrefixAndCode) {
    Sprache(1000);
    const QString text = HoleFehlertext(-23);
    EXPECT_TRUE(text.startsWith("Fehler -23: ")) << text.toStdString();
    std::array<char, 256> p{};
    // The expected text is built from a direct GetErrorMessageRet call, so the test holds for
    // whatever message the library has for -23.
    Bus().GetErrorMessageRet(-23, p.data());
    EXPECT_EQ(text, "Fehler -23: " + PufferZuText(p.data()));
    Sprache(2000);
    // Base 2000 switches both the prefix and the message to English.
    EXPECT_TRUE(HoleFehlertext(-23).startsWith("Error -23: "));
    EXPECT_NE(HoleFehlertext(-23), text) << "the library answers in the chosen language";
}

TEST_F(Zugriff, UnitAndMeasurandFollowTheLanguage) {
    Sprache(1000);
    // Only the difference from the German name is checked, not a fixed text.
    const QString deutsch = HoleMessart(1);
    Sprache(2000);
    EXPECT_NE(HoleMessart(1), deutsch);
    EXPECT_FALSE(HoleEinheit(1).isEmpty());
}

TEST_F(Zugriff, TypeNamesFollowTheLanguage) {
    struct Fall {
        int sprachBasis;
        const char *feuchte;
        const char *druck;
    };
    // Bases 1000, 2000 and 3000 give German, English and Czech names for the same two type ids.
    for (const Fall &f : {Fall{1000, "KVX 52 Feuchte", "KVX 86 Druck"},
                          Fall{2000, "KVX 52 Moisture", "KVX 86 Pressure"},
                          Fall{3000, "KVX 52 Vlhkost", "KVX 86 Tlak"}}) {
        Sprache(f.sprachBasis);
        EXPECT_EQ(HoleTypbezeichnung(0x92810002), QString::fromUtf8(f.feuchte));
        EXPECT_EQ(HoleTypbezeichnung(0x34110003), QString::fromUtf8(f.druck));
    }
}

TEST_F(Zugriff, WaitGoesThroughTheClock) {
    const qint64 vorher = uhr.TickMs();
    // Warte takes seconds, fractions included, so 9 s and 0.25 s move the test clock on by 9250
    // ms.
    Warte(9);
    Warte(0.25);
    EXPECT_EQ(uhr.TickMs() - vorher, 9250);
}

TEST_F(Zugriff, MeasuredValueText) {
    // Three decimals pad 21.5 to 21.500, followed by a space and the unit.
    EXPECT_EQ(Messwerttext(21.5, 3, QString::fromUtf8("°C")), QString::fromUtf8("21.500 °C"));
}

struct SondenFall {
    const char *name;
    const char *leitung; // line the instrument at address 1 answers at
    int erwarteteBaud;
};

class PortOeffnen : public testhilfe::Pruefumgebung,
                    public ::testing::WithParamInterface<SondenFall> {};

// The one instrument at address 1 answers on the line named in the case, or on both for "beide".
// The port must end on 3840/10 only when the instrument answers there alone, and on 4800/8 in
// every other case.
TEST_P(PortOeffnen, ProbeDecidesTheLineSetting) {
    const QByteArray json = QByteArray(R"({"Schnittstellen": [2], "Busschnittstelle": 2,
        "Geraete": [{"Adresse": 1, "Typkennung": "0x32510001", "Leitung": ")") +
                            GetParam().leitung + R"(", "Kanaele": [{}]}]})";
    // Bank replaces the fixture's bench before ComPort is set and the port is opened.
    Bank(json.constData());
    ComPort = 2;
    EXPECT_EQ(OeffnePort(), 0);
    ASSERT_TRUE(stand->AktuelleLeitung().has_value());
    EXPECT_EQ(*stand->AktuelleLeitung(), GetParam().erwarteteBaud == 3840
                                             ? buslib::Leitung::L3840_10
                                             : buslib::Leitung::L4800_8);
}

INSTANTIATE_TEST_SUITE_P(Sonden, PortOeffnen,
                         ::testing::Values(SondenFall{"ProbeAsksForSecondLine", "3840/10", 3840},
                                           SondenFall{"ProbeAnswers", "beide", 4800},
                                           SondenFall{"ProbeAnswersOnlyFirstLine", "4800/8", 4800}),
                         [](const auto &i) { return std::string(i.param.name); });

// With no instrument to answer the probe, the line stays at 4800/8.
TEST_F(Zugriff, ProbeWithoutInstrumentKeepsTheFirstLine) {
    Bank(R"({"Schnittstellen": [2], "Busschnittstelle": 2, "Geraete": []})");
    ComPort = 2;
    EXPECT_EQ(OeffnePort(), 0);
    EXPECT_EQ(*stand->AktuelleLeitung(), buslib::Leitung::L4800_8);
}

// Port 9 is not offered by the bench, so OeffnePort returns a negative code and the port stays
// closed.
TEST_F(Zugriff, UnknownPortCannotBeOpened) {
    ComPort = 9;
    EXPECT_LT(OeffnePort(), 0);
    EXPECT_FALSE(stand->PortOffen());
}

} // namespace
