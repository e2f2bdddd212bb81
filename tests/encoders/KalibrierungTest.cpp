/*
 * Tests the calibration encoders: the calibration kind and suffix taken from a type id's top bits,
 * a signed value whose negative range starts above 16000, the allowed calibration interval, cell
 * constants and calibration values whose scale and unit depend on the range, and logger ids packed
 * two characters to a word.
 */
#include "encoders/Kalibrierung.h"

#include <gtest/gtest.h>

#include <string>

using namespace encoders;

namespace {

TEST(Kalibrierung, KindsAndSuffixesByTheTypeIdsTopBits) {
    EXPECT_EQ(KalibrierArt(0x33410004).art, KalArt::PH);
    EXPECT_EQ(KalibrierArt(0x34410005).art, KalArt::Leitfaehigkeit);
    EXPECT_FALSE(KalibrierArt(0x34410005).zellkorrektur);
    EXPECT_TRUE(KalibrierArt(0x94700001).zellkorrektur);
    EXPECT_EQ(KalibrierArt(0x35510006).suffix, " dO2");
    EXPECT_EQ(KalibrierArt(0x96200001).suffix, " O2");
}

TEST(Kalibrierung, NegativeFromSixteenThousandAndOne) {
    EXPECT_EQ(KalVorzeichen(16000), 16000);
    EXPECT_EQ(KalVorzeichen(16001), 16001 - 65536);
    // 16100 - 65536 = -49436, and dividing by 20 gives -2471.8.
    EXPECT_DOUBLE_EQ(KalVorzeichen(16100) / 20.0, -2471.8);
}

struct Intervallfall {
    const char *name;
    double tage;
    bool leitfaehigkeit;
    bool gueltig;
};

class Intervall : public ::testing::TestWithParam<Intervallfall> {};

TEST_P(Intervall, WholeDaysWithinTheKindsLimit) {
    EXPECT_EQ(IntervallGueltig(GetParam().tage, GetParam().leitfaehigkeit), GetParam().gueltig);
}

// Valid are whole days from 0 up to 730 inclusive for conductivity and up to 365 otherwise.
// Fractions and negatives are refused.
INSTANTIATE_TEST_SUITE_P(Faelle, Intervall,
                         ::testing::Values(Intervallfall{"ConductivityTwoYears", 730, true, true},
                                           Intervallfall{"ConductivityBeyond", 731, true, false},
                                           Intervallfall{"PhOneYear", 365, false, true},
                                           Intervallfall{"PhBeyond", 366, false, false},
                                           Intervallfall{"Fraction", 30.5, false, false},
                                           Intervallfall{"Zero", 0, false, true},
                                           Intervallfall{"Negative", -1, true, false}),
                         [](const auto &i) { return std::string(i.param.name); });

TEST(Kalibrierung, ConductivityRanges) {
    const auto z = Zellkonstante(1, 4750, false);
    ASSERT_TRUE(z);
    // Range 1 divides the raw 4750 by 10000, giving 0.475, shown with four decimals.
    EXPECT_DOUBLE_EQ(z->wert, 0.475);
    EXPECT_EQ(z->stellen, 4);
    EXPECT_EQ(z->einheit, " 1/cm");
    EXPECT_EQ(Zellkonstante(0, 950, true)->einheit, "") << "a cell correction has no unit";
    // Range 4 has no cell constant and range 9 no calibration value, so both return empty.
    EXPECT_FALSE(Zellkonstante(4, 1, false));
    EXPECT_EQ(Kalibrierwert(4, 1413)->einheit, QString::fromUtf8(" µS/cm"));
    // Range 0 multiplies by 10, so 129 gives 1290.
    EXPECT_DOUBLE_EQ(Kalibrierwert(0, 129)->wert, 1290);
    EXPECT_FALSE(Kalibrierwert(9, 1));
}

TEST(LoggerIds, WordsHoldTwoCharactersLowByteFirst) {
    // The word count is half the length, rounded half to even: 12 gives 6, 5 gives 2 and 7 gives
    // 4.
    EXPECT_EQ(LidWortzahl(12), 6);
    EXPECT_EQ(LidWortzahl(5), 2) << "2.5 rounds to the even 2";
    EXPECT_EQ(LidWortzahl(7), 4) << "3.5 rounds to the even 4";
    const std::vector<uint16_t> ab = LidWorte("AB  ", 4);
    EXPECT_EQ(ab, (std::vector<uint16_t>{0x4241, 0x2020}));
    EXPECT_EQ(LidWorte("    ", 4), (std::vector<uint16_t>{0, 0})) << "blanks only are zeros";
    // An odd length's last word has no second character: a blank stands in.
    EXPECT_EQ(LidWorte("abcdefg", 7).back(), 0x2067);
}

} // namespace
