/*
 * Tests the pressure configuration encoders: the cross-section code that stores tenths below 2000
 * and whole values above, unit and other list fields mapped between list positions and raw codes,
 * and sign extension and decimal scaling of numeric fields. Each test calls the encoder functions
 * directly with fixed inputs.
 */
#include "encoders/Druckkonfiguration.h"

#include <gtest/gtest.h>

#include <string>

using namespace encoders;

namespace {

struct Querschnittfall {
    const char *name;
    float anzeige;
    int32_t roh;
    float zurueck;
    int stellen;
};

class QuerschnittCode : public ::testing::TestWithParam<Querschnittfall> {};

TEST_P(QuerschnittCode, EncodesTenthsThenWholeSquareCentimetres) {
    const Querschnittfall &f = GetParam();
    // Below 2000 the raw code is ten times the value, so 1999.9 gives 19999. From 2000 on it is
    // the value plus 18000: 2001 gives 20001 and 14000 gives 32000. 2000.5 rounds half to even to
    // 2000.
    EXPECT_EQ(C_A01_AnzeigeToInt(f.anzeige), f.roh);
    EXPECT_EQ(C_A01_IntToAnzeige(f.roh), f.zurueck);
    EXPECT_EQ(QuerschnittStellen(f.roh), f.stellen);
}

// Nothing clamps past 14000: 14001 still maps to 32001 and back.
INSTANTIATE_TEST_SUITE_P(
    Faelle, QuerschnittCode,
    ::testing::Values(Querschnittfall{"Smallest", 10.0f, 100, 10.0f, 1},
                      Querschnittfall{"LastTenth", 1999.9f, 19999, 1999.9f, 1},
                      Querschnittfall{"HalfToEven", 2000.5f, 20000, 2000.0f, 0},
                      Querschnittfall{"Whole", 2001.0f, 20001, 2001.0f, 0},
                      Querschnittfall{"Largest", 14000.0f, 32000, 14000.0f, 0},
                      Querschnittfall{"BeyondTheRange", 14001.0f, 32001, 14001.0f, 0}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(Einheitenliste, MapsCodesAndTheUserUnitBothWays) {
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(EinheitZuListe(EinheitAusListe(i)), i);
    }
    EXPECT_EQ(EinheitZuListe(0), ListeBenutzereinheit);
    EXPECT_EQ(EinheitAusListe(ListeBenutzereinheit), 0);
    // -1, which is no list position, falls back to unit code 0.
    EXPECT_EQ(EinheitAusListe(-1), 0);
    EXPECT_EQ(EinheitZuListe(6), 0) << "an unknown code shows the first unit";
}

TEST(Listen, RateSkipsTheValueTwoAndOthersArePositions) {
    EXPECT_EQ(RohAusListe(Messrate, 2), 3);
    EXPECT_EQ(ListeAusRoh(Messrate, 3), 2);
    EXPECT_EQ(ListeAusRoh(Messrate, 2), -1) << "raw 2 cannot be placed";
    EXPECT_EQ(ListeAusRoh(MinimumStellen, 3), -1) << "the list has three entries";
    EXPECT_EQ(RohAusListe(Berechnung, -1), -1);
    EXPECT_TRUE(IstListe(Anzeigeeinheit));
    EXPECT_FALSE(IstListe(Faktor));
}

TEST(Felder, SignsAndDecimals) {
    // 65386 - 65536 = -150, while 32767 stays positive.
    EXPECT_EQ(VorzeichenErweitern(65386), -150);
    EXPECT_EQ(VorzeichenErweitern(32767), 32767);
    int32_t roh = 0;
    ASSERT_TRUE(Skaliert(-1.5, 2, 99999, roh));
    EXPECT_EQ(roh, -150);
    ASSERT_TRUE(Skaliert(0.25, 1, 99999, roh));
    EXPECT_EQ(roh, 2) << "halves to the even one";
    // 1000.0 at two decimals needs 100000, one above the limit 99999, so it is refused.
    EXPECT_FALSE(Skaliert(1000.0, 2, 99999, roh));
}

} // namespace
