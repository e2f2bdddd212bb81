/*
 * Tests linear interpolation over a Kennlinie of resistance and temperature points, in both
 * directions. Lin64TausR takes a resistance and answers a temperature, and Lin64RausT takes a
 * temperature and answers a resistance. Each returns an Interpolation carrying wert, fehler and,
 * on a refusal, the crossed bound in grenze. A parameterised table runs both functions over
 * Pt100Tabelle at its ends, inside it, between points, past either end, and at inputs that round
 * onto or off an end. Further tests build small curves with Punkte for segment ends, unreadable
 * points, near-equal resistances, flat regression ends and curves with nothing readable, and then
 * check AlsEinzel.
 */
#include "curves/Kurvenmathe.h"
#include "curves/Normkennlinien.h"
#include "settings/Stuetzpunkte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace curves;

namespace {

// One table row: the direction under test, its input, the expected wert and Fehler, and the bound
// that a refusal must report.
struct Fall {
    std::string name;
    // A plain function pointer, so one test body serves both Lin64TausR and Lin64RausT.
    Interpolation (*funktion)(const Kennlinie &, double);
    double eingabe;
    double erwartet;
    Fehler fehler;
    float grenze;
};

class AufDerPt100Tabelle : public ::testing::TestWithParam<Fall> {};

TEST_P(AufDerPt100Tabelle, InterpolatesOrRefuses) {
    const Fall &f = GetParam();
    const Interpolation i = f.funktion(Pt100Tabelle(), f.eingabe);
    EXPECT_EQ(i.fehler, f.fehler);
    // wert is compared even on refusals; those rows expect GehtNichtMin or GehtNichtMax, so a
    // refusal still has a fixed wert.
    EXPECT_NEAR(i.wert, f.erwartet, 1e-9);
    // grenze is only checked when an error is expected, which is why the successful rows pass 0
    // for it.
    if (f.fehler != Fehler::Keiner) {
        EXPECT_FLOAT_EQ(i.grenze, f.grenze);
    }
}

// Worked case "ResistanceBetweenPoints": 100.97635 is the midpoint of 100.0 at 0 °C and the next
// stored point 101.9527, so the answer is 2.5. For rounding, 18.520075 counts as the first point,
// but 18.5200749 is below it. 850.0004 °C counts as the last point, but 850.0005 is past it, so
// temperatures are compared at three decimals.
INSTANTIATE_TEST_SUITE_P(
    Cases, AufDerPt100Tabelle,
    ::testing::Values(
        Fall{"ResistanceOfFirstPoint", Lin64TausR, 18.52008, -200, Fehler::Keiner, 0},
        Fall{"ResistanceOfInnerPoint", Lin64TausR, 138.5055, 100, Fehler::Keiner, 0},
        Fall{"ResistanceOfLastPoint", Lin64TausR, 390.4811, 850, Fehler::Keiner, 0},
        Fall{"ResistanceBetweenPoints", Lin64TausR, 100.97635, 2.5, Fehler::Keiner, 0},
        Fall{"ResistanceBelowCurve", Lin64TausR, 18.5, GehtNichtMin, Fehler::UnterKurve, 18.52008f},
        Fall{"ResistanceAboveCurve", Lin64TausR, 390.5, GehtNichtMax, Fehler::UeberKurve,
             390.4811f},
        Fall{"TemperatureOfFirstPoint", Lin64RausT, -200, 18.52008, Fehler::Keiner, 0},
        Fall{"TemperatureBetweenPoints", Lin64RausT, 2.5, 100.97635, Fehler::Keiner, 0},
        Fall{"TemperatureOfLastPoint", Lin64RausT, 850, 390.4811, Fehler::Keiner, 0},
        Fall{"TIstBelowCurve", Lin64RausT, -200.5, GehtNichtMin, Fehler::UnterKurve, -200.0f},
        Fall{"TIstAboveCurve", Lin64RausT, 851, GehtNichtMax, Fehler::UeberKurve, 850.0f},
        // The ends are stored rounded to the grid's last decimal: a value
        // the grid would show as an end is that end. The standard gives
        // 390.481125 ohm at 850 °C, stored as 390.4811.
        Fall{"StandardResistanceAt850", Lin64TausR, 390.481125, 850, Fehler::Keiner, 0},
        Fall{"ResistanceRoundingPastTheLastPoint", Lin64TausR, 390.48115, GehtNichtMax,
             Fehler::UeberKurve, 390.4811f},
        Fall{"ResistanceRoundingToTheFirstPoint", Lin64TausR, 18.520075, -200, Fehler::Keiner, 0},
        Fall{"ResistanceRoundingBelowTheFirstPoint", Lin64TausR, 18.5200749, GehtNichtMin,
             Fehler::UnterKurve, 18.52008f},
        Fall{"TIstRoundingToTheLastPoint", Lin64RausT, 850.0004, 390.4811, Fehler::Keiner, 0},
        Fall{"TIstRoundingToTheFirstPoint", Lin64RausT, -200.0004, 18.52008, Fehler::Keiner, 0},
        Fall{"TIstRoundingPastTheLastPoint", Lin64RausT, 850.0005, GehtNichtMax, Fehler::UeberKurve,
             850.0f}),
    [](const auto &info) { return info.param.name; });

// Appends the (resistance, temperature) pairs in order and counts them in anzahl; the list must
// fit the widerstand and temperatur arrays.
Kennlinie Punkte(std::initializer_list<std::pair<double, double>> rt) {
    Kennlinie k;
    for (const auto &[r, t] : rt) {
        k.widerstand[k.anzahl] = r;
        k.temperatur[k.anzahl] = t;
        ++k.anzahl;
    }
    return k;
}

TEST(Interpolation, SegmentEndsAreTakenAsTheGridShowsThem) {
    // 10.0004 shows as 10.000; the answer follows the shown value.
    const Kennlinie k = Punkte({{100.0, 0.0}, {110.0, 10.0004}});
    // 105 lies halfway between 100 and 110, so taking the upper end as 10.000 gives exactly 5.0.
    // Using 10.0004 would give 5.0002, which is outside 1e-12.
    EXPECT_NEAR(Lin64TausR(k, 105.0).wert, 5.0, 1e-12);
}

TEST(Interpolation, UnreadablePointIsPassedOver) {
    Kennlinie k = Pt100Tabelle();
    // Index 16 is the ice point (100.0 at 0 °C), so both lookups must bridge from the point before
    // (98.0444) to the point after (101.9527).
    k.widerstand[16] = UNBEKANNT; // 0 °C
    // (101.9527 - 98.0444) * 0.5 + 98.0444 = 99.99855, the midpoint of the bridged segment, which
    // lies halfway between its temperatures at 0.
    const double zwischen = 98.0444 + (101.9527 - 98.0444) * 0.5;
    EXPECT_NEAR(Lin64TausR(k, zwischen).wert, 0.0, 1e-9);
    // The temperature 0 is still listed, but with its resistance unreadable the answer is the
    // bridged 99.99855 rather than 100.0.
    EXPECT_NEAR(Lin64RausT(k, 0.0).wert, zwischen, 1e-9);
}

TEST(Interpolation, ResistancesMeetingInTheFifthDecimalGiveTheUpperPoint) {
    // The smallest float above 50, so the first two resistances differ by one float step, far
    // below the fifth decimal.
    const float naechster = std::nextafter(50.0f, 100.0f);
    const Kennlinie k = Punkte({{50.0, 0.0}, {naechster, 1.0}, {60.0, 10.0}});
    const Interpolation i = Lin64TausR(k, naechster);
    EXPECT_EQ(i.fehler, Fehler::Keiner);
    // An input equal to the upper of the two resistances must give that point's temperature
    // exactly, with no refusal.
    EXPECT_DOUBLE_EQ(i.wert, 1.0);
}

TEST(Interpolation, FlatEndsOfALimitedRegressionAnswerTheirPoint) {
    // Three references lying exactly on Pt100EN, at 0, 100 and 200.
    const std::vector<Referenz> refs = {
        {0, Pt100EN(0), 0}, {100, Pt100EN(100), 100}, {200, Pt100EN(200), 200}};
    const Berechnung b = Regression2(refs, true, settings::Stuetzpunkte);
    ASSERT_TRUE(b.ok());
    // The last two points share 220 °C, the first fifteen share -20 °C.
    const Interpolation oben = Lin64RausT(b.kurve, 220.0);
    EXPECT_EQ(oben.fehler, Fehler::Keiner);
    // Where two points share a temperature, the lookup answers their resistance instead of
    // refusing or dividing by a zero-width segment.
    EXPECT_DOUBLE_EQ(oben.wert, 183.1875);
    EXPECT_DOUBLE_EQ(Lin64RausT(b.kurve, -20.0).wert, 92.1603);
    // The reverse lookup maps each flat end's resistance back to exactly its shared temperature.
    EXPECT_DOUBLE_EQ(Lin64TausR(b.kurve, 92.1603).wert, -20.0);
    EXPECT_DOUBLE_EQ(Lin64TausR(b.kurve, 183.1875).wert, 220.0);
}

TEST(Interpolation, CurveWithoutReadablePointIsRefused) {
    // The only point is unreadable, so TausR refuses with KeineKurve. Setting anzahl to 0 then
    // checks that an empty curve gets the same refusal from RausT.
    Kennlinie k = Punkte({{UNBEKANNT, 0.0}});
    EXPECT_EQ(Lin64TausR(k, 100).fehler, Fehler::KeineKurve);
    k.anzahl = 0;
    EXPECT_EQ(Lin64RausT(k, 0).fehler, Fehler::KeineKurve);
}

} // namespace

// A typed 1e300 must meet the bounds as a number beyond them, not as
// whatever an out-of-range conversion happens to give.
TEST(Einzel, NumbersBeyondTheSingleBecomeItsInfinities) {
    // The largest finite float, held as a double, must convert back to itself and not overflow to
    // infinity.
    const double groesste = std::numeric_limits<float>::max();
    EXPECT_EQ(curves::AlsEinzel(1e300), std::numeric_limits<float>::infinity());
    EXPECT_EQ(curves::AlsEinzel(-1e300), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(curves::AlsEinzel(groesste), std::numeric_limits<float>::max());
    EXPECT_EQ(curves::AlsEinzel(138.5055), 138.5055f);
    // NaN passes through as NaN rather than becoming a number.
    EXPECT_TRUE(std::isnan(curves::AlsEinzel(std::nan(""))));
}
