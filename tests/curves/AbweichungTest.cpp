// The inverse of the Pt100 standard and the residuals of a curve, against
// values computed another way: the quadratic's closed form above 0 °C and
// the EN 60751 table below it; the residuals each adjustment leaves, against
// the test's own curves and least squares.
#include "curves/Abweichung.h"
#include "curves/Kurvenmathe.h"
#include "curves/Normkennlinien.h"
#include "settings/Stuetzpunkte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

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

// The residuals each adjustment leaves on fixed references. The expected
// values come from the test's own arithmetic: the curve the method stands
// for, in closed form or by a least-squares fit done here another way than
// the program does it (Gram-Schmidt on powers of t/100 instead of normal
// equations), laid through the same support temperatures and read back
// linearly at each reference's resistance. The references lie off the
// support points or off any curve of the method, so that no residual is
// zero by construction alone.

using curves::Berechnung;
using curves::Referenz;
using Kurve = std::function<double(double)>;

// The Callendar-Van Dusen equation.
double CvD(double t, double r0, double a, double b, double c) {
    return r0 * (1 + a * t + b * t * t + (t < 0 ? c * (t - 100) * t * t * t : 0));
}

double Norm(double t) {
    return CvD(t, 100, 3.9083e-3, -5.775e-7, -4.183e-12);
}

std::vector<Referenz> AufNorm(const std::vector<double> &t, const std::vector<double> &versatz) {
    std::vector<Referenz> refs;
    for (std::size_t i = 0; i < t.size(); ++i) {
        refs.push_back({t[i], Norm(t[i]) + versatz[i], t[i]});
    }
    return refs;
}

double Skalar(const std::vector<double> &a, const std::vector<double> &b) {
    double s = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        s += a[i] * b[i];
    }
    return s;
}

// Least squares of resistance over t/100 by modified Gram-Schmidt: Q R = V,
// then R c = Q^T y.
Kurve Ausgleich(const std::vector<Referenz> &refs, int ordnung) {
    const int n = ordnung + 1;
    std::vector<std::vector<double>> q(n);
    std::vector<std::vector<double>> r(n, std::vector<double>(n, 0.0));
    std::vector<double> y;
    for (const Referenz &ref : refs) {
        y.push_back(ref.widerstand);
    }
    for (int j = 0; j < n; ++j) {
        for (const Referenz &ref : refs) {
            q[j].push_back(std::pow(ref.tSoll / 100, j));
        }
        for (int k = 0; k < j; ++k) {
            r[k][j] = Skalar(q[k], q[j]);
            for (std::size_t i = 0; i < refs.size(); ++i) {
                q[j][i] -= r[k][j] * q[k][i];
            }
        }
        r[j][j] = std::sqrt(Skalar(q[j], q[j]));
        for (double &x : q[j]) {
            x /= r[j][j];
        }
    }
    std::vector<double> c(n);
    for (int j = n - 1; j >= 0; --j) {
        double s = Skalar(q[j], y);
        for (int k = j + 1; k < n; ++k) {
            s -= r[j][k] * c[k];
        }
        c[j] = s / r[j][j];
    }
    return [c](double t) {
        double summe = 0;
        for (std::size_t j = 0; j < c.size(); ++j) {
            summe += c[j] * std::pow(t / 100, static_cast<double>(j));
        }
        return summe;
    };
}

// The set temperature minus the temperature the curve, laid linearly through
// the support temperatures, gives at the reference's resistance.
double Residuum(const Referenz &ref, const Kurve &kurve, const std::array<double, 50> &t) {
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        const double r0 = kurve(t[i]);
        const double r1 = kurve(t[i + 1]);
        if (ref.widerstand >= r0 && ref.widerstand <= r1) {
            return ref.tSoll - (t[i] + (t[i + 1] - t[i]) * (ref.widerstand - r0) / (r1 - r0));
        }
    }
    return NAN;
}

const std::array<double, 50> &TabellenT() {
    return curves::Pt100Tabelle().temperatur;
}

// A sensor off the standard, as a Callendar-Van Dusen curve of its own.
double Sensor(double t) {
    return CvD(t, 100.03, 3.91e-3, -5.79e-7, -4.0e-12);
}

struct Residuenfall {
    std::string name;
    std::vector<Referenz> refs;
    std::function<Berechnung(const std::vector<Referenz> &)> rechnung;
    std::function<Kurve(const std::vector<Referenz> &)> kurve;
    const std::array<double, 50> &(*stuetzpunkte)();
};

void PrintTo(const Residuenfall &f, std::ostream *aus) {
    *aus << f.name;
}

class Residuenwerte : public ::testing::TestWithParam<Residuenfall> {};

TEST_P(Residuenwerte, AreThoseOfTheMethodsCurveThroughTheSupportPoints) {
    const Residuenfall &f = GetParam();
    const Berechnung b = f.rechnung(f.refs);
    ASSERT_TRUE(b.ok());
    const std::vector<double> r = curves::Residuen(f.refs, b.kurve);
    ASSERT_EQ(r.size(), f.refs.size());
    const Kurve kurve = f.kurve(f.refs);
    double groesstes = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
        const double erwartet = Residuum(f.refs[i], kurve, f.stuetzpunkte());
        // The residual is rounded to millikelvin, the curve's resistances to
        // the grid's decimals (1e-4 ohm, some 0.3 mK).
        EXPECT_NEAR(r[i], erwartet, 0.0008) << "reference at " << f.refs[i].tSoll;
        groesstes = std::max(groesstes, std::fabs(erwartet));
    }
    EXPECT_GT(groesstes, 0.005) << "references that leave nothing to check";
}

const std::array<double, 50> &Stuetz() {
    return settings::Stuetzpunkte;
}

Residuenfall Regressionsfall(const char *name, int ordnung, std::vector<double> t,
                             std::vector<double> versatz) {
    return {name, AufNorm(t, versatz),
            [ordnung](const std::vector<Referenz> &refs) {
                return ordnung == 2   ? curves::Regression2(refs, false, settings::Stuetzpunkte)
                       : ordnung == 3 ? curves::Regression3(refs, false, settings::Stuetzpunkte)
                                      : curves::Regression4(refs, false, settings::Stuetzpunkte);
            },
            [ordnung](const std::vector<Referenz> &refs) { return Ausgleich(refs, ordnung); },
            Stuetz};
}

INSTANTIATE_TEST_SUITE_P(
    Verfahren, Residuenwerte,
    ::testing::Values(
        // The Pt100 table moved by the reference's offset from the standard.
        Residuenfall{"OnePoint", AufNorm({25}, {0.08}), curves::Abgleich1Punkt,
                     [](const std::vector<Referenz> &refs) -> Kurve {
                         const double versatz = refs[0].widerstand - Norm(refs[0].tSoll);
                         return [versatz](double t) { return Norm(t) + versatz; };
                     },
                     TabellenT},
        // The Pt100 table scaled and moved through both references.
        Residuenfall{"TwoPoint", AufNorm({25, 150}, {0.05, 0.3}), curves::Abgleich2Punkt,
                     [](const std::vector<Referenz> &refs) -> Kurve {
                         const Referenz &a = refs[0];
                         const Referenz &b = refs[1];
                         const double steigung =
                             (b.widerstand - a.widerstand) / (Norm(b.tSoll) - Norm(a.tSoll));
                         return [a, steigung](double t) {
                             return a.widerstand + steigung * (Norm(t) - Norm(a.tSoll));
                         };
                     },
                     TabellenT},
        Regressionsfall("RegressionTwo", 2, {-50, 0, 100, 200, 300},
                        {0.02, -0.03, 0.05, -0.04, 0.03}),
        Regressionsfall("RegressionThree", 3, {-100, -20, 60, 150, 260, 400},
                        {0.03, -0.05, 0.02, 0.06, -0.04, 0.01}),
        Regressionsfall("RegressionFour", 4, {-190, -120, -40, 50, 180, 350, 600},
                        {-0.02, 0.04, -0.03, 0.05, -0.06, 0.02, 0.03}),
        // Four references on a sensor's own Callendar-Van Dusen curve: the
        // method finds that curve again, on the grid's temperatures.
        Residuenfall{"CallendarVanDusen",
                     {{-75, Sensor(-75), -75},
                      {0, Sensor(0), 0},
                      {100, Sensor(100), 100},
                      {230, Sensor(230), 230}},
                     [](const std::vector<Referenz> &refs) {
                         const curves::CvDErgebnis e =
                             curves::CvDKoeffizienten({refs[0], refs[1], refs[2], refs[3]});
                         const curves::CvDWerte &w = e.werte;
                         return curves::CvDKennlinie(w.r0, w.a, w.b, w.c, curves::Pt100Tabelle());
                     },
                     [](const std::vector<Referenz> &) -> Kurve { return Sensor; },
                     TabellenT}),
    [](const auto &info) { return info.param.name; });

// With the third reference at 200 °C and every reference on a support point,
// the residual column shows nothing left: the curve meets the reference below
// 0 °C as it meets the others.
TEST(Residuen, CallendarVanDusenWithTheThirdReferenceAt200MeetsAllFour) {
    const std::vector<Referenz> refs = {{-100, Sensor(-100), -100},
                                        {0, Sensor(0), 0},
                                        {200, Sensor(200), 200},
                                        {400, Sensor(400), 400}};
    const curves::CvDErgebnis e = curves::CvDKoeffizienten({refs[0], refs[1], refs[2], refs[3]});
    ASSERT_TRUE(e.ok());
    const curves::CvDWerte &w = e.werte;
    const Berechnung b = curves::CvDKennlinie(w.r0, w.a, w.b, w.c, curves::Pt100Tabelle());
    ASSERT_TRUE(b.ok());
    const std::vector<double> r = curves::Residuen(refs, b.kurve);
    ASSERT_EQ(r.size(), refs.size());
    for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i], 0.0) << "reference at " << refs[i].tSoll;
    }
}

} // namespace
