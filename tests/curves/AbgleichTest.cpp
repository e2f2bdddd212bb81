/*
 * Tests the curve calculations: one- and two-point adjustment of the Pt100 table, regressions of
 * order two to four on support points, Callendar-Van Dusen coefficients and curves, and the
 * helpers for rounding, interpolation, set-point bounds and error numbers. Each test builds
 * references with Ref, calls one calculation and checks either ok() or the fehler and benoetigt
 * fields of the result. The regressions read the global settings::Stuetzpunkte, which one test
 * switches to the factory list and back, so that test must restore it before anything can stop it.
 * Every curve checked here has 50 points.
 */
#include "curves/Kurvenmathe.h"
#include "curves/Normkennlinien.h"
#include "settings/Stuetzpunkte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace curves;

namespace {

// Puts the temperature into both the first and the last field of Referenz; the last is tSoll, as
// the sorting test shows.
Referenz Ref(double tSoll, double r) {
    return {tSoll, r, tSoll};
}

// ASSERT_EQ in a void helper stops only this helper, so a short curve is reported once and its
// points are not checked.
void ErwarteKurve(const Kennlinie &k, const std::function<double(double)> &r, double toleranz) {
    ASSERT_EQ(k.anzahl, 50);
    for (int i = 0; i < 50; ++i) {
        EXPECT_NEAR(k.widerstand[i], r(k.temperatur[i]), toleranz) << "at " << k.temperatur[i];
    }
}

// The reference reads 100.1 Ω at 0 °C, where the standard gives 100 Ω, so every table resistance
// must rise by 0.1 Ω while the temperatures stay put.
TEST(Abgleich1Punkt, ShiftsThePt100TableByTheReferencesOffset) {
    const Berechnung b = Abgleich1Punkt({Ref(0, 100.1)});
    ASSERT_TRUE(b.ok());
    const Kennlinie &pt = Pt100Tabelle();
    for (int i = 0; i < 50; ++i) {
        EXPECT_DOUBLE_EQ(b.kurve.temperatur[i], pt.temperatur[i]);
        EXPECT_NEAR(b.kurve.widerstand[i], pt.widerstand[i] + 0.1, 1e-9);
    }
}

// Both references lie on the standard and are given out of order, so gain 1 and offset 0 must
// return the table bit for bit.
TEST(Abgleich2Punkt, ReferencesOnTheStandardGiveTheTableBack) {
    const Berechnung b = Abgleich2Punkt({Ref(100, 138.5055), Ref(0, 100.0)});
    ASSERT_TRUE(b.ok());
    const Kennlinie &pt = Pt100Tabelle();
    for (int i = 0; i < 50; ++i) {
        EXPECT_DOUBLE_EQ(b.kurve.temperatur[i], pt.temperatur[i]);
        EXPECT_DOUBLE_EQ(b.kurve.widerstand[i], pt.widerstand[i]);
    }
}

TEST(Abgleich2Punkt, CurvePassesThroughBothReferences) {
    const Berechnung b = Abgleich2Punkt({Ref(100, 138.9), Ref(0, 100.2)});
    ASSERT_TRUE(b.ok());
    // Index 16 of the Pt100 table is 0 °C and index 22 is 100 °C.
    EXPECT_NEAR(b.kurve.widerstand[16], 100.2, 1e-9); // 0 °C
    EXPECT_NEAR(b.kurve.widerstand[22], 138.9, 1e-9); // 100 °C
    // -200 °C: gain 38.7 / 38.5055, offset 100.2 - 100 x gain.
    EXPECT_DOUBLE_EQ(b.kurve.widerstand[0], 18.30851);
}

// One refusal case: the call to make, the error it must report and the count of references it must
// say it needs, 0 where none is given.
struct Verweigerung {
    std::string name;
    std::function<Berechnung()> rechnung;
    Fehler fehler;
    int benoetigt;
};

class Verweigert : public ::testing::TestWithParam<Verweigerung> {};

// Both the error and the needed count are compared, so a refusal with the right error but the
// wrong count fails.
TEST_P(Verweigert, NamesTheRefusal) {
    const Berechnung b = GetParam().rechnung();
    EXPECT_EQ(b.fehler, GetParam().fehler);
    EXPECT_EQ(b.benoetigt, GetParam().benoetigt);
}

// Four references, one short of the five that order four needs.
const std::vector<Referenz> kVier = {Ref(0, 100), Ref(100, 138.5), Ref(200, 175.9),
                                     Ref(300, 212.1)};

INSTANTIATE_TEST_SUITE_P(
    Cases, Verweigert,
    ::testing::Values(
        Verweigerung{"OnePointWithoutReference", [] { return Abgleich1Punkt({}); },
                     Fehler::EinReferenzwertNoetig, 0},
        Verweigerung{"OnePointWithTwoReferences",
                     [] {
                         // One-point adjustment takes exactly one reference; two are refused as
                         // firmly as none.
                         return Abgleich1Punkt({Ref(0, 100), Ref(100, 138.5)});
                     },
                     Fehler::EinReferenzwertNoetig, 0},
        Verweigerung{"TwoPointWithOneReference", [] { return Abgleich2Punkt({Ref(0, 100)}); },
                     Fehler::ZuWenigReferenzen, 2},
        Verweigerung{"TwoPointAtOneTemperature",
                     [] {
                         // Two references at one temperature leave a zero temperature difference
                         // in the gain, so the count is enough but the division is refused.
                         return Abgleich2Punkt({Ref(0, 100), Ref(0, 100.1)});
                     },
                     Fehler::DivisionDurchNull, 0},
        Verweigerung{
            "OrderTwoWithTwoReferences",
            [] {
                // Order two needs three references and says so in benoetigt.
                return Regression2({Ref(0, 100), Ref(100, 138.5)}, false, settings::Stuetzpunkte);
            },
            Fehler::ZuWenigReferenzen, 3},
        Verweigerung{"OrderFourWithFourReferences",
                     [] { return Regression4(kVier, false, settings::Stuetzpunkte); },
                     Fehler::ZuWenigReferenzen, 5},
        Verweigerung{"OrderTwoWithTwoDistinctTemperatures",
                     [] {
                         // Three references meet the count, but only two distinct temperatures
                         // cannot fix a quadratic, which shows as a division by zero rather than
                         // too few references.
                         return Regression2({Ref(0, 100), Ref(0, 100.01), Ref(100, 138.5)}, true,
                                            settings::Stuetzpunkte);
                     },
                     Fehler::DivisionDurchNull, 0},
        Verweigerung{"CvdCurveOnAShortGrid",
                     [] {
                         Kennlinie k = Pt100Tabelle();
                         // A grid of 30 points instead of 50 is refused as a type error.
                         k.anzahl = 30;
                         return CvDKennlinie(100, 3.9083e-3, -5.775e-7, -4.183e-12, k);
                     },
                     Fehler::Typfehler, 0},
        Verweigerung{"CvdCurveOnAnUnreadableTemperature",
                     [] {
                         Kennlinie k = Pt100Tabelle();
                         // One unreadable temperature in the grid is enough for the same refusal.
                         k.temperatur[3] = UNBEKANNT;
                         return CvDKennlinie(100, 3.9083e-3, -5.775e-7, -4.183e-12, k);
                     },
                     Fehler::Typfehler, 0}),
    [](const auto &info) { return info.param.name; });

// ZuWenigReferenzen maps to 0, unlike the failures given a number of their own.
TEST(Laufzeitfehler, NumbersTheFailuresShownAsRunTimeErrors) {
    EXPECT_EQ(Laufzeitfehler(Fehler::DivisionDurchNull), 11);
    EXPECT_EQ(Laufzeitfehler(Fehler::Ueberlauf), 6);
    EXPECT_EQ(Laufzeitfehler(Fehler::Typfehler), 13);
    EXPECT_EQ(Laufzeitfehler(Fehler::ZuWenigReferenzen), 0);
}

// The Pt100 standard below 0 °C is a polynomial of order four, above 0 °C one
// of order two; references taken on a polynomial of the regression's order must
// give it back at every support point.
double Quadratisch(double t) {
    // The standard above 0 °C: R0 = 100 Ω with coefficients A and B.
    return 100.0 * (1 + 3.9083e-3 * t - 5.775e-7 * t * t);
}
double Kubisch(double t) {
    return 100.0 + 0.39 * t - 6e-5 * t * t + 1e-8 * t * t * t;
}
double Biquadratisch(double t) {
    // The standard's own below-zero form with the C term, used here at every temperature.
    return 100.0 * (1 + 3.9083e-3 * t - 5.775e-7 * t * t - 4.183e-12 * (t - 100) * t * t * t);
}

// A regression to run, the polynomial the references are taken from, and the temperatures of those
// references.
struct Polynomfall {
    std::string name;
    Berechnung (*regression)(const std::vector<Referenz> &, bool, const std::array<double, 50> &);
    double (*polynom)(double);
    std::vector<double> temperaturen;
};

class RegressionAufPolynom : public ::testing::TestWithParam<Polynomfall> {};

// The 6e-5 Ω tolerance covers the grid's rounding of resistances to its decimals.
TEST_P(RegressionAufPolynom, GivesThePolynomialBack) {
    const Polynomfall &f = GetParam();
    std::vector<Referenz> refs;
    for (double t : f.temperaturen) {
        refs.push_back(Ref(t, f.polynom(t)));
    }
    // Without the limit, the curve's temperatures must be the support points unchanged.
    const Berechnung b = f.regression(refs, false, settings::Stuetzpunkte);
    ASSERT_TRUE(b.ok());
    for (int i = 0; i < 50; ++i) {
        EXPECT_DOUBLE_EQ(b.kurve.temperatur[i], settings::Stuetzpunkte[i]);
    }
    ErwarteKurve(b.kurve, f.polynom, 6e-5);
}

// Order three gets its references unsorted and one more than it needs; order four gets six
// references, all at or below 0 °C.
INSTANTIATE_TEST_SUITE_P(
    Orders, RegressionAufPolynom,
    ::testing::Values(Polynomfall{"Two", Regression2, Quadratisch, {0, 100, 200}},
                      Polynomfall{"Three", Regression3, Kubisch, {400, -200, 0, 850, 200}},
                      Polynomfall{
                          "Four", Regression4, Biquadratisch, {-200, -150, -100, -50, -20, 0}}),
    [](const auto &info) { return info.param.name; });

// References span 0 to 200 °C; 10 % of that span is 20 K, so the curve is held between -20 and 220
// °C.
TEST(Regression, LimitFlattensTheCurveBeyondTheAdjustedRangeWidenedByTenPercent) {
    const Berechnung b = Regression2(
        {Ref(0, Quadratisch(0)), Ref(200, Quadratisch(200)), Ref(100, Quadratisch(100))}, true,
        settings::Stuetzpunkte);
    ASSERT_TRUE(b.ok());
    for (int i = 0; i < 50; ++i) {
        const double stuetz = settings::Stuetzpunkte[i];
        // Support points outside -20..220 °C are expected at the nearer end, so several points
        // repeat an end temperature.
        const double t = stuetz < -20 ? -20 : stuetz > 220 ? 220 : stuetz;
        EXPECT_DOUBLE_EQ(b.kurve.temperatur[i], t) << "point " << i + 1;
    }
    ErwarteKurve(b.kurve, Quadratisch, 6e-5);
    // Quadratisch(-20) = 100 × (1 - 0.078166 - 0.000231) = 92.1603, and Quadratisch(220) = 100 ×
    // (1 + 0.859826 - 0.027951) = 183.1875.
    EXPECT_DOUBLE_EQ(b.kurve.widerstand[0], 92.1603);
    EXPECT_DOUBLE_EQ(b.kurve.widerstand[49], 183.1875);
}

TEST(Regression, TakesTheFactoryListWhenItIsChosen) {
    // Switches the global support list; it is switched back before the first assertion, so a
    // failing ASSERT cannot leave other tests on the factory list.
    settings::FuelleStuetzpunkte(true);
    const Berechnung b =
        Regression2({Ref(0, 100), Ref(100, 138.5), Ref(200, 175.9)}, false, settings::Stuetzpunkte);
    settings::FuelleStuetzpunkte(false);
    ASSERT_TRUE(b.ok());
    // The factory list has -180 °C at index 1 and -10 °C at index 10.
    EXPECT_DOUBLE_EQ(b.kurve.temperatur[1], -180);
    EXPECT_DOUBLE_EQ(b.kurve.temperatur[10], -10);
}

// Sorting goes by tSoll, the last field; the first field's values 5, 90 and 50 would give another
// order.
TEST(SortiereReferenzen, OrdersBySetTemperature) {
    std::vector<Referenz> refs = {{5, 101.9, 100}, {90, 138.5, 0}, {50, 120, 50}};
    SortiereReferenzen(refs);
    EXPECT_EQ(refs[0].tSoll, 0);
    EXPECT_EQ(refs[1].tSoll, 50);
    EXPECT_EQ(refs[2].tSoll, 100);
}

// Three references on the standard and an ice-point reference of the caller's choosing.
std::array<Referenz, 4> CvDReferenzen(double tEis, double rEis) {
    // Deliberately out of order: the calculation sorts them itself.
    return {Ref(200, Pt100EN(200)), Ref(-100, Pt100EN(-100)), Ref(100, Pt100EN(100)),
            Ref(tEis, rEis)};
}

// References on the standard must give back R0, A, B and C, and the derived alpha, delta and beta.
TEST(CvDKoeffizienten, StandardReferencesGiveTheStandardCoefficients) {
    const CvDErgebnis e = CvDKoeffizienten(CvDReferenzen(0, 100));
    ASSERT_TRUE(e.ok());
    EXPECT_DOUBLE_EQ(e.werte.r0, 100);
    EXPECT_NEAR(e.werte.alpha, 0.00385055, 1e-12);
    EXPECT_NEAR(e.werte.delta, 1.4998, 1e-4);
    EXPECT_NEAR(e.werte.beta, 0.10863, 1e-5);
    EXPECT_NEAR(e.werte.a, 3.9083e-3, 1e-12);
    EXPECT_NEAR(e.werte.b, -5.775e-7, 1e-15);
    EXPECT_NEAR(e.werte.c, -4.183e-12, 1e-18);
}

// A sensor off the standard with coefficients of its own, below 0 °C too.
double Fuehler(double t) {
    // A and B differ from the standard, C is the standard's and applies only below 0 °C.
    return 100.0 *
           (1 + 3.91e-3 * t - 5.80e-7 * t * t + (t < 0 ? -4.183e-12 * (t - 100) * t * t * t : 0));
}

// t1 is the lowest reference temperature, t3 the third and t4 the highest; the second is always 0
// °C.
struct DritteReferenz {
    std::string name;
    double t1;
    double t3;
    double t4;
};

// Lets gtest print a case by its name alone.
void PrintTo(const DritteReferenz &f, std::ostream *aus) {
    *aus << f.name;
}

class CvDDurchVierReferenzen : public ::testing::TestWithParam<DritteReferenz> {};

// The coefficients come from the third reference's temperature in place of
// 100 °C, but the curve below 0 °C is evaluated with C (t - 100) t³; it must
// still meet the reference below 0 °C. At 100 °C C keeps the standard
// relation to the last bit.
TEST_P(CvDDurchVierReferenzen, CurveMeetsEveryReference) {
    const DritteReferenz &f = GetParam();
    // The references are listed out of order, with the ice point in third place.
    const std::array<Referenz, 4> refs = {Ref(f.t4, Fuehler(f.t4)), Ref(f.t1, Fuehler(f.t1)),
                                          Ref(0, Fuehler(0)), Ref(f.t3, Fuehler(f.t3))};
    const CvDErgebnis e = CvDKoeffizienten(refs);
    ASSERT_TRUE(e.ok());
    const CvDWerte &w = e.werte;
    for (const Referenz &r : refs) {
        const double t = r.tSoll;
        const double kurve =
            w.r0 * (1 + w.a * t + w.b * t * t + (t < 0 ? w.c * (t - 100) * t * t * t : 0));
        // Dividing the resistance error by the curve's slope turns it into kelvin, so the 1e-6
        // tolerance is in kelvin at every temperature.
        const double steigung = w.r0 * (w.a + 2 * w.b * t);
        EXPECT_NEAR((kurve - r.widerstand) / steigung, 0.0, 1e-6) << "at " << t << " °C";
    }
    if (f.t3 == 100) {
        // Exact equality: with the third reference at 100 °C, C must equal -alpha·beta/100⁴ to the
        // last bit.
        EXPECT_EQ(w.c, -w.alpha * w.beta / (f.t3 * f.t3 * f.t3 * f.t3));
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, CvDDurchVierReferenzen,
                         ::testing::Values(DritteReferenz{"ThirdAt100", -100, 100, 200},
                                           DritteReferenz{"ThirdAt100WideApart", -200, 100, 850},
                                           DritteReferenz{"ThirdAt150", -50, 150, 250},
                                           DritteReferenz{"ThirdAt200", -100, 200, 400},
                                           DritteReferenz{"ThirdAt120", -80, 120, 300}),
                         [](const auto &info) { return info.param.name; });

struct Eispunktfall {
    std::string name;
    double t;
    double r;
    bool besteht;
};

class Eispunkt : public ::testing::TestWithParam<Eispunktfall> {};

// The ice point is accepted 0.005 °C off but not 0.01 °C off either way, and not at 99 or 101 Ω.
TEST_P(Eispunkt, SecondLowestReferenceMustBeTheIcePoint) {
    const CvDErgebnis e = CvDKoeffizienten(CvDReferenzen(GetParam().t, GetParam().r));
    EXPECT_EQ(e.fehler, GetParam().besteht ? Fehler::Keiner : Fehler::KeinEispunkt);
}

INSTANTIATE_TEST_SUITE_P(Cases, Eispunkt,
                         ::testing::Values(Eispunktfall{"HalfAHundredthAbove", 0.005, 100.0, true},
                                           Eispunktfall{"AHundredthAbove", 0.01, 100.0, false},
                                           Eispunktfall{"AHundredthBelow", -0.01, 100.0, false},
                                           Eispunktfall{"ResistanceOf101", 0, 101.0, false},
                                           Eispunktfall{"ResistanceOf99", 0, 99.0, false}),
                         [](const auto &info) { return info.param.name; });

// Sorted, the references are -100, -0.005, 0 and 100 °C: -0.005 passes as the ice point, leaving 0
// °C as the third reference.
TEST(CvDKoeffizienten, ThirdReferenceAtZeroIsADivisionByZero) {
    const CvDErgebnis e =
        CvDKoeffizienten({Ref(-100, 60.26), Ref(-0.005, 99.998), Ref(0, 100.0), Ref(100, 138.5)});
    EXPECT_EQ(e.fehler, Fehler::DivisionDurchNull);
}

TEST(CvDKennlinie, StandardCoefficientsOnTheTableTemperaturesGiveTheTable) {
    Kennlinie gitter = Pt100Tabelle();
    // Zeroing the resistances means only the grid's temperatures feed the curve.
    gitter.widerstand.fill(0);
    const Berechnung b = CvDKennlinie(100, 3.9083e-3, -5.775e-7, -4.183e-12, gitter);
    ASSERT_TRUE(b.ok());
    const Kennlinie &pt = Pt100Tabelle();
    for (int i = 0; i < 50; ++i) {
        EXPECT_DOUBLE_EQ(b.kurve.temperatur[i], pt.temperatur[i]);
        if (pt.temperatur[i] != -110) {
            EXPECT_DOUBLE_EQ(b.kurve.widerstand[i], pt.widerstand[i]) << "at " << pt.temperatur[i];
        }
    }
}

} // namespace

namespace {

// Rounding once, half away from zero, on the decimal digits: a value a
// double holds just below a half-way decimal still rounds as its digits say.
struct Rundung {
    const char *name;
    double wert;
    int stellen;
    double erwartet;
};

class Dezimalrundung : public ::testing::TestWithParam<Rundung> {};

TEST_P(Dezimalrundung, RoundsTheDecimalDigits) {
    // Exact comparison: the result must be the double nearest the rounded decimal, not merely
    // close to it.
    EXPECT_EQ(RundeDezimal(GetParam().wert, GetParam().stellen), GetParam().erwartet);
}

// 2.675 is held just below the half-way decimal yet must round up; the tiny values must round to
// zero, and -0.0 compares equal to 0.0.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Dezimalrundung,
    ::testing::Values(Rundung{"HalfUp", 1.00005, 4, 1.0001},
                      Rundung{"HalfAwayBelowZero", -1.00005, 4, -1.0001},
                      Rundung{"BinaryJustBelowHalf", 2.675, 2, 2.68},
                      Rundung{"ShiftSumJustBelowHalf", 100.0 + 0.03905, 4, 100.0391},
                      Rundung{"BelowHalf", 98.062524999, 5, 98.06252},
                      Rundung{"Padded", 3.5, 5, 3.5},
                      // From a curve file the fuzzer wrote: 100
                      // zeros after the point overran the digits.
                      Rundung{"Tiny", 2e-103, 5, 0.0}, Rundung{"TinyNegative", -4.9e-324, 3, 0.0},
                      Rundung{"TinyHalfUp", 5e-6, 5, 1e-5}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(Abgleich1Punkt, EveryPointMovesByTheSameDecimalAmount) {
    // +0.03905 Ω: below 100 Ω every point moves by 0.03905, from 100 Ω up
    // (four decimals) by 0.0391, never by 0.0390.
    const Berechnung b = Abgleich1Punkt({Ref(0, 100.03905)});
    ASSERT_TRUE(b.ok());
    const Kennlinie &pt = Pt100Tabelle();
    for (int i = 0; i < 50; ++i) {
        // Each point's shift, scaled by 1e5 below 100 Ω and by 1e4 from 100 Ω up, the grid's
        // decimals there.
        const double schritt = b.kurve.widerstand[i] - pt.widerstand[i];
        if (b.kurve.widerstand[i] < 100.0) {
            EXPECT_EQ(std::llround(schritt * 1e5), 3905) << "point " << i + 1;
        } else {
            EXPECT_EQ(std::llround(schritt * 1e4), 391) << "point " << i + 1;
        }
    }
}

TEST(Regression2, HalfWayValueOfTheClosedFormRoundsUp) {
    // R(-5) = 98.062525 exactly; the closed form lands on it, elimination
    // lands a few bits below and shows 98.06252.
    std::array<double, MaxPunkte> t{};
    for (int i = 0; i < MaxPunkte; ++i) {
        // Support temperatures -5, 5, 15, …, so the first point is at -5 °C.
        t[i] = -5.0 + 10.0 * i;
    }
    const Berechnung b = Regression2({Ref(0, 100.02), Ref(100, 138.55), Ref(200, 175.9)}, false, t);
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b.kurve.widerstand[0], 98.06253);
}

TEST(Interpolation, LastPointsResistanceGivesTheLastPointsTemperature) {
    // 390.48111 Ω is the table's last resistance, so interpolation must land exactly on 850 °C
    // without stepping past the last point.
    const Interpolation i = Lin64TausR(Pt100Tabelle(), 390.48111);
    EXPECT_EQ(i.fehler, Fehler::Keiner);
    EXPECT_EQ(i.wert, 850.0);
}

// -200 and 850 °C are inside the curve; anything beyond fails on its side, and 2147483648, one
// above the largest 32-bit int, is bounded to 850 as a float.
TEST(SollGrenze, TheStandardCurvesEndsBound) {
    EXPECT_EQ(SollGrenze(-200).fehler, Fehler::Keiner);
    EXPECT_EQ(SollGrenze(850).fehler, Fehler::Keiner);
    EXPECT_EQ(SollGrenze(850.001).fehler, Fehler::UeberKurve);
    EXPECT_EQ(SollGrenze(2147483648.0).grenze, 850.0f);
    EXPECT_EQ(SollGrenze(-273.15).fehler, Fehler::UnterKurve);
}

} // namespace
