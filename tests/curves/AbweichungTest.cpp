// The inverse of the Pt100 standard and the residuals of a curve, against
// values computed another way: the quadratic's closed form above 0 °C and
// the EN 60751 table below it.
#include "curves/Abweichung.h"
#include "curves/Normkennlinien.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Above 0 °C the standard is a quadratic; its root is the temperature.
double Geschlossen(double r) {
    const double a = 3.9083e-3, b = -5.775e-7;
    return (-a + std::sqrt(a * a - 4 * b * (1 - r / 100.0))) / (2 * b);
}

TEST(Pt100Temperatur, MatchesTheClosedFormAndTheTable) {
    for (double r : {100.0, 100.39, 119.4, 138.5055, 175.856, 247.09, 390.48}) {
        EXPECT_NEAR(curves::Pt100Temperatur(r), Geschlossen(r), 1e-8) << r;
    }
    // EN 60751 table values below 0 °C, given to the table's 0.01 ohm.
    const std::pair<double, double> tabelle[] = {
        {18.52, -200}, {60.26, -100}, {80.31, -50}, {96.09, -10}};
    for (const auto &[r, t] : tabelle) {
        EXPECT_NEAR(curves::Pt100Temperatur(r), t, 0.03) << r;
    }
    EXPECT_TRUE(std::isnan(curves::Pt100Temperatur(std::nan(""))));
    EXPECT_TRUE(std::isnan(curves::Pt100Temperatur(1000.0)));
}

TEST(Abweichung, EachReadablePointMinusTheStandardAtItsResistance) {
    curves::Kennlinie k;
    k.anzahl = 3;
    k.widerstand = {100.0, curves::UNBEKANNT, 138.6};
    k.temperatur = {0.25, 50.0, 100.0};
    const auto a = curves::AbweichungVonPt100(k);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_DOUBLE_EQ(a[0].temperatur, 0.25);
    EXPECT_NEAR(a[0].kelvin, 0.25, 1e-8);
    EXPECT_NEAR(a[1].kelvin, 100.0 - Geschlossen(138.6), 1e-8);
}

TEST(Residuen, SetMinusCurveRoundedAndNoNumberOutsideTheCurve) {
    curves::Kennlinie k; // a straight line: 100 ohm at 0 °C, 140 ohm at 100 °C
    k.anzahl = 2;
    k.widerstand = {100.0, 140.0};
    k.temperatur = {0.0, 100.0};
    const std::vector<curves::Referenz> refs{
        {0, 110.0, 25.2}, {0, 130.0, 74.9996}, {0, 99.0, 0}, {0, 140.0, 100.0}};
    const auto r = curves::Residuen(refs, k);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_DOUBLE_EQ(r[0], 0.2);
    EXPECT_DOUBLE_EQ(r[1], 0.0); // -0.0004 rounds to the grid's 0.000
    EXPECT_TRUE(std::isnan(r[2]));
    EXPECT_DOUBLE_EQ(r[3], 0.0);
}

} // namespace
