/*
 * Tests the humidity encoders: names packed two characters to a 16-bit word in three words, values
 * scaled to hundredths with range checks, recovery of the sign of 16-bit words, and material names
 * built from group counts. Parameterised cases give each rule its edge values.
 */
#include "encoders/Feuchte.h"

#include <gtest/gtest.h>

#include <string>

using namespace encoders;

namespace {

struct Namensfall {
    const char *name;
    QByteArray geschrieben;
    std::array<int32_t, 3> worte;
    QByteArray gelesen;
};

class Namenswoerter : public ::testing::TestWithParam<Namensfall> {};

TEST_P(Namenswoerter, TwoCharactersToAWordLowByteFirst) {
    const Namensfall &f = GetParam();
    // In AB, A (0x41) goes in the low byte and B (0x42) in the high byte, giving 0x4241. Unused
    // words hold blanks, 0x2020.
    EXPECT_EQ(NameZuWorten(f.geschrieben), f.worte);
    EXPECT_EQ(WorteZuName(f.worte), f.gelesen);
}

// An empty name's first word is 0 and only the later words are blanks, yet it reads back empty.
// Eight characters keep the first six. Bytes C4 and D6 pack to 0xD6C4 like any others.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Namenswoerter,
    ::testing::Values(
        Namensfall{"FiveCharacters", "USr.1", {0x5355, 0x2E72, 0x2031}, "USr.1"},
        Namensfall{"TwoLettersPadWithBlanks", "AB", {0x4241, 0x2020, 0x2020}, "AB"},
        Namensfall{"EmptyPadsZerosThenBlanks", "", {0x0000, 0x2020, 0x2020}, ""},
        Namensfall{"EightCharactersKeepSix", "Fichte12", {0x6946, 0x6863, 0x6574}, "Fichte"},
        Namensfall{"EightBitCodePage", "\xC4\xD6", {0xD6C4, 0x2020, 0x2020}, "\xC4\xD6"}),
    [](const auto &i) { return std::string(i.param.name); });

struct Hundertstelfall {
    const char *name;
    double x;
    int32_t min;
    int32_t max;
    bool vorzeichen;
    bool ok;
    int32_t wort;
};

class Hundertstelfelder : public ::testing::TestWithParam<Hundertstelfall> {};

TEST_P(Hundertstelfelder, ScaleRoundAndRefuseWhatTheWordCannotHold) {
    const Hundertstelfall &f = GetParam();
    // Starts at -1 so an untouched word would show. It is checked only for accepted cases.
    int32_t wort = -1;
    EXPECT_EQ(Hundertstel(f.x, f.min, f.max, f.vorzeichen, wort), f.ok);
    if (f.ok) {
        EXPECT_EQ(wort, f.wort);
    }
}

// The value times 100, rounded half to even, must lie in min..max, and unsigned fields refuse
// negatives. For example, -0.49 gives -49, stored as 65536 - 49 = 0xFFCF; 0.125 gives 12; and
// 100.01 needs 10001, above 10000.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Hundertstelfelder,
    ::testing::Values(Hundertstelfall{"NegativePoint", -0.49, -32768, 32767, true, true, 0xFFCF},
                      Hundertstelfall{"HalfToEven", 0.125, -32768, 32767, true, true, 12},
                      Hundertstelfall{"WetHundred", 100, 0, 10000, false, true, 10000},
                      Hundertstelfall{"WetAboveHundred", 100.01, 0, 10000, false, false, 0},
                      Hundertstelfall{"LargestSigned", 327.67, -32768, 32767, true, true, 0x7FFF},
                      Hundertstelfall{"BeyondSigned", 327.68, -32768, 32767, true, false, 0},
                      Hundertstelfall{"SmallestSigned", -327.68, -32768, 32767, true, true, 0x8000},
                      Hundertstelfall{"BelowSigned", -327.69, -32768, 32767, true, false, 0},
                      Hundertstelfall{"NegativeUnsigned", -0.01, -32768, 32767, false, false, 0}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(Vorzeichen, WordsAbove32767AreNegative) {
    // 0xFFCF is 65487, and 65487 - 65536 = -49.
    EXPECT_EQ(Vorzeichen16(0xFFCF), -49);
    EXPECT_EQ(Vorzeichen16(32767), 32767);
    EXPECT_EQ(Vorzeichen16(0x8000), -32768);
}

TEST(Materialnamen, GroupsRefAndUserCurvesAsTheInstrumentShowsThem) {
    // Anzahl is the group counts plus one for the reference: 10 + 5 + 3 + 2 + 2 + 1 = 23.
    const Materialzahlen z{10, 5, 3, 2, 2};
    EXPECT_EQ(z.Anzahl(), 23);
    // Names run through the groups in order, numbered within each group. Indices 5 to 9 are h. 1
    // to h. 5, index 20 is .ref, and 21 starts the user curves. Index 23 and above, and negatives,
    // show as the number.
    const std::pair<int32_t, const char *> faelle[] = {
        {0, "h.  A"},   {4, "h. AS"},   {5, "h. 1"},  {9, "h. 5"},  {10, "b. 1"},
        {14, "b. 5"},   {15, "P. 1"},   {18, "S. 1"}, {19, "S. 2"}, {20, ".ref"},
        {21, "usr. 1"}, {22, "usr. 2"}, {23, " 23"},  {-1, "-1"}};
    for (const auto &[n, name] : faelle) {
        EXPECT_EQ(MaterialName(n, z), QString::fromLatin1(name)) << n;
    }
    EXPECT_EQ(MaterialName(0, Materialzahlen{}), QStringLiteral(".ref"))
        << "the reference comes before the fixed names";
}

} // namespace
