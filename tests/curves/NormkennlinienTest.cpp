/*
 * Checks the stored standard curves against the functions that define them. Pt100Tabelle must hold
 * 50 points whose temperatures are settings::Stuetzpunkte and whose resistances are Pt100EN passed
 * through GitterWiderstand, with -110 °C as the one stored exception. Pt100EN and Ni100DIN are
 * checked at reference temperatures. Ni100Tabelle must hold 50 strictly rising points from -60 to
 * 340 °C, stored with the same rounding.
 */
#include "curves/Normkennlinien.h"
#include "curves/Kurvenmathe.h"
#include "settings/Stuetzpunkte.h"

#include <gtest/gtest.h>

#include <string>

using namespace curves;

namespace {

// punkt counts rows from 1, hence the punkt - 1 below.
struct TabellenZeile {
    std::string name;
    int punkt;
    double widerstand;
    double temperatur;
};

class Pt100Zeile : public ::testing::TestWithParam<TabellenZeile> {};

TEST_P(Pt100Zeile, HoldsTheStoredPair) {
    const TabellenZeile &z = GetParam();
    const Kennlinie &k = Pt100Tabelle();
    // ASSERT ends the case before the arrays are indexed if the count is wrong.
    ASSERT_EQ(k.anzahl, 50);
    EXPECT_DOUBLE_EQ(k.widerstand[z.punkt - 1], z.widerstand);
    EXPECT_DOUBLE_EQ(k.temperatur[z.punkt - 1], z.temperatur);
}

INSTANTIATE_TEST_SUITE_P(Rows, Pt100Zeile,
                         ::testing::Values(TabellenZeile{"First", 1, 18.52008, -200},
                                           TabellenZeile{"Minus110IsStoredShort", 10, 56.193, -110},
                                           TabellenZeile{"IcePoint", 17, 100.0, 0},
                                           TabellenZeile{"Last", 50, 390.4811, 850}),
                         [](const auto &info) { return info.param.name; });

TEST(Pt100Tabelle, EveryOtherRowIsTheStandardRoundedAndTheTemperaturesAreTheSupportList) {
    const Kennlinie &k = Pt100Tabelle();
    for (int i = 0; i < 50; ++i) {
        // Every failure inside the loop is tagged with the row's temperature.
        SCOPED_TRACE(k.temperatur[i]);
        EXPECT_DOUBLE_EQ(k.temperatur[i], settings::Stuetzpunkte[i]);
        // The -110 row is exempt; the last check shows that its stored 56.193 really differs from
        // the rounded standard.
        if (k.temperatur[i] != -110) {
            EXPECT_DOUBLE_EQ(k.widerstand[i], GitterWiderstand(Pt100EN(k.temperatur[i])));
        }
    }
    EXPECT_NE(GitterWiderstand(Pt100EN(-110)), 56.193);
}

struct Funktionswert {
    std::string name;
    // A plain function pointer, so Pt100EN and Ni100DIN share one test body.
    double (*funktion)(double);
    double t;
    double erwartet;
};

class Normfunktion : public ::testing::TestWithParam<Funktionswert> {};

TEST_P(Normfunktion, GivesTheStandardResistance) {
    const Funktionswert &f = GetParam();
    // The tolerance is tight because the expected values are unrounded; the Ni100 values carry up
    // to twelve decimals.
    EXPECT_NEAR(f.funktion(f.t), f.erwartet, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Normfunktion,
    ::testing::Values(Funktionswert{"Pt100AtZero", Pt100EN, 0, 100.0},
                      Funktionswert{"Pt100BelowZeroUsesC", Pt100EN, -100, 60.25584},
                      Funktionswert{"Pt100AboveZero", Pt100EN, 100, 138.5055},
                      Funktionswert{"Ni100AtMinus60", Ni100DIN, -60, 69.520451290816},
                      Funktionswert{"Ni100AtZero", Ni100DIN, 0, 100.0},
                      Funktionswert{"Ni100At100", Ni100DIN, 100, 161.782611},
                      Funktionswert{"Ni100At340", Ni100DIN, 340, 404.109306922176}),
    [](const auto &info) { return info.param.name; });

TEST(Ni100Tabelle, FiftyAscendingPointsRoundedLikeTheGrid) {
    const Kennlinie k = Ni100Tabelle();
    ASSERT_EQ(k.anzahl, 50);
    EXPECT_DOUBLE_EQ(k.temperatur[0], -60);
    // Each stored value keeps seven significant digits of Ni100DIN: 69.520451290816 becomes
    // 69.52045, and 404.109306922176 becomes 404.1093.
    EXPECT_DOUBLE_EQ(k.widerstand[0], 69.52045);
    // Index 16 is 0 °C and index 32 is 100 °C, matching the function checks above.
    EXPECT_DOUBLE_EQ(k.temperatur[16], 0);
    EXPECT_DOUBLE_EQ(k.widerstand[16], 100.0);
    EXPECT_DOUBLE_EQ(k.temperatur[32], 100);
    EXPECT_DOUBLE_EQ(k.widerstand[32], 161.7826);
    EXPECT_DOUBLE_EQ(k.temperatur[49], 340);
    EXPECT_DOUBLE_EQ(k.widerstand[49], 404.1093);
    for (int i = 1; i < 50; ++i) {
        // Both columns must rise strictly; a failure names the point counted from 1.
        EXPECT_LT(k.temperatur[i - 1], k.temperatur[i]) << "point " << i + 1;
        EXPECT_LT(k.widerstand[i - 1], k.widerstand[i]) << "point " << i + 1;
    }
}

} // namespace
