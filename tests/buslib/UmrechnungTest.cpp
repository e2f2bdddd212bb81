// The stand-in's float and date words and the OLE dates of the clock.
#include "buslib/Umrechnung.h"
#include "buslib/Pruefstand.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace buslibtest {
namespace {

// Each float parameter is split into two words and joined back.
class FloatWorte : public ::testing::TestWithParam<float> {};

TEST_P(FloatWorte, HinUndZurueckBitgenau) {
    buslib::Pruefstand stand;
    // Starting at -1, outside the word range, makes a call that leaves them unset fail the range
    // checks below.
    int32_t w1 = -1, w2 = -1;
    ASSERT_EQ(stand.ConvertFloatToInts(GetParam(), w1, w2), 0);
    // Each word is an unsigned 16-bit value, 0 to 65535.
    EXPECT_GE(w1, 0);
    EXPECT_LE(w1, 65535);
    EXPECT_GE(w2, 0);
    EXPECT_LE(w2, 65535);
    float zurueck = 0;
    ASSERT_EQ(stand.ConvertIntsToFloat(w1, w2, zurueck), 0);
    // memcmp compares the bits, so a -0.0f that came back as 0.0f fails here, although == would
    // accept it.
    EXPECT_EQ(std::memcmp(&zurueck, &GetParam(), sizeof zurueck), 0) << zurueck;
    // A program that sign-extends the words gets the same float.
    ASSERT_EQ(stand.ConvertIntsToFloat(w1 > 32767 ? w1 - 65536 : w1, w2 > 32767 ? w2 - 65536 : w2,
                                       zurueck),
              0);
    // The comparison here is ==, since the bit check above already covers signed zero.
    EXPECT_EQ(zurueck, GetParam());
}

// Signed zero, values near the float maximum and a small value cover the exponent and sign bits.
INSTANTIATE_TEST_SUITE_P(Werte, FloatWorte,
                         ::testing::Values(0.0f, -0.0f, 1.0f, -2.0f, 138.5055f, -273.15f, 1e-6f,
                                           3.4e38f, 100.12345f));

TEST(Umrechnung, WortreihenfolgeNiedrigesWortZuerst) {
    int32_t w1 = 0, w2 = 0;
    // The low 16 bits go to w1 and the high 16 bits to w2: 0x3F800000 gives w1 = 0 and w2 =
    // 0x3F80.
    ASSERT_EQ(buslib::FloatZuWorte(1.0f, w1, w2), 0); // 0x3F800000
    EXPECT_EQ(w1, 0);
    EXPECT_EQ(w2, 0x3F80);
    ASSERT_EQ(buslib::FloatZuWorte(-2.5f, w1, w2), 0); // 0xC0200000
    EXPECT_EQ(w1, 0);
    EXPECT_EQ(w2, 0xC020);
}

TEST(Umrechnung, WorteOhneFloat) {
    float f = 7.0f;
    // -13 for NaN and infinity, and for words outside the range a program could send, above 65535
    // or below -32768.
    EXPECT_EQ(buslib::WorteZuFloat(65535, 65535, f), -13) << "two unset words are NaN";
    EXPECT_EQ(buslib::WorteZuFloat(0, 0x7F80, f), -13) << "infinity";
    EXPECT_EQ(buslib::WorteZuFloat(70000, 0, f), -13);
    EXPECT_EQ(buslib::WorteZuFloat(0, -40000, f), -13);
    EXPECT_EQ(f, 7.0f) << "untouched on failure";
    int32_t w1 = 0, w2 = 0;
    // The reverse direction refuses NaN as well.
    EXPECT_EQ(buslib::FloatZuWorte(std::numeric_limits<float>::quiet_NaN(), w1, w2), -13);
}

TEST(Umrechnung, DatumHinUndZurueck) {
    buslib::Pruefstand stand;
    // 2000-01-01 00:00, 2026-03-14 09:30:14, 2079-06-06 23:59:58.
    for (const double datum :
         {36526.0, 46095.0 + (9 * 3600 + 30 * 60 + 14) / 86400.0, 65535.0 + 86398.0 / 86400.0}) {
        SCOPED_TRACE(datum);
        int32_t w1 = 0, w2 = 0;
        ASSERT_EQ(buslib::DatumZuWorte(datum, w1, w2), 0);
        double zurueck = 0;
        ASSERT_EQ(stand.ConvertIntsToDate(w1, w2, zurueck), 0);
        EXPECT_NEAR(zurueck, datum, 1e-9);
    }
    double d = 0;
    // 21600 two-second steps are 43200 s, half of 86400, so day 46095 plus 0.5.
    ASSERT_EQ(stand.ConvertIntsToDate(46095, 21600, d), 0);
    EXPECT_EQ(d, 46095.5) << "days, then the time in two-second steps";
    EXPECT_EQ(stand.ConvertIntsToDate(65535, 65535, d), -13) << "unset words";
    // 43200 steps would be 86400 s, a whole day, which the time word may not hold.
    EXPECT_EQ(stand.ConvertIntsToDate(46095, 43200, d), -13);
    int32_t w1 = 0, w2 = 0;
    // Dates before day 0 are refused.
    EXPECT_EQ(buslib::DatumZuWorte(-1.0, w1, w2), -13);
}

TEST(Umrechnung, OleDatum) {
    // OLE day 0 is 1899-12-30 at midnight; 18:00 adds 0.75 of a day.
    EXPECT_EQ(buslib::OleDatum(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    EXPECT_EQ(buslib::OleDatum(QDateTime(QDate(2000, 1, 1), QTime(18, 0))), 36526.75);
    EXPECT_EQ(buslib::AusOleDatum(36526.75), QDateTime(QDate(2000, 1, 1), QTime(18, 0)));
    const QDateTime t(QDate(2026, 10, 25), QTime(2, 30, 17));
    // The round trip must give back the same time, to the second.
    EXPECT_EQ(buslib::AusOleDatum(buslib::OleDatum(t)), t);
}

} // namespace
} // namespace buslibtest
