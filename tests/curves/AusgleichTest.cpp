// The regressions of order 3 and 4 against least squares done here another
// way, on campaigns whose raw powers of temperature lie nearly parallel: a
// narrow span far from 0 °C is where an elimination on raw sums leaves the
// least-squares curve by up to a kelvin. And the campaigns no order 3 or 4
// should be fitted to at all.
#include "curves/Kurvenmathe.h"
#include "curves/Normkennlinien.h"
#include "settings/Stuetzpunkte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace curves;

namespace {

Referenz Ref(double tSoll, double r) {
    return {tSoll, r, tSoll};
}

// Least squares by polynomials orthogonal over the references, built with
// the three-term recurrence p[j+1] = (x - a[j]) p[j] - b[j] p[j-1] in long
// double, in t centred on the references' mean and scaled by the largest
// distance from it. Nothing of it is shared with the program's way.
class Orthogonalpolynome {
public:
    Orthogonalpolynome(const std::vector<Referenz> &refs, int ordnung) {
        long double summe = 0;
        for (const Referenz &r : refs) {
            summe += r.tSoll;
        }
        m_mittel = summe / refs.size();
        for (const Referenz &r : refs) {
            m_skala = std::max(m_skala, std::fabs(r.tSoll - m_mittel));
        }
        std::vector<long double> x;
        for (const Referenz &r : refs) {
            x.push_back((r.tSoll - m_mittel) / m_skala);
        }
        std::vector<long double> vorige(refs.size(), 0.0L);
        std::vector<long double> p(refs.size(), 1.0L);
        long double vorigeNorm = 1;
        for (int j = 0; j <= ordnung; ++j) {
            long double norm = 0, xNorm = 0, yp = 0;
            for (std::size_t i = 0; i < refs.size(); ++i) {
                norm += p[i] * p[i];
                xNorm += x[i] * p[i] * p[i];
                yp += refs[i].widerstand * p[i];
            }
            m_c.push_back(yp / norm);
            m_a.push_back(xNorm / norm);
            m_b.push_back(j == 0 ? 0.0L : norm / vorigeNorm);
            for (std::size_t i = 0; i < refs.size(); ++i) {
                const long double naechste = (x[i] - m_a[j]) * p[i] - m_b[j] * vorige[i];
                vorige[i] = p[i];
                p[i] = naechste;
            }
            vorigeNorm = norm;
        }
    }

    long double operator()(double t) const {
        const long double x = (t - m_mittel) / m_skala;
        long double vorige = 0, p = 1, summe = 0;
        for (std::size_t j = 0; j < m_c.size(); ++j) {
            summe += m_c[j] * p;
            const long double naechste = (x - m_a[j]) * p - m_b[j] * vorige;
            vorige = p;
            p = naechste;
        }
        return summe;
    }

private:
    long double m_mittel = 0;
    long double m_skala = 0;
    std::vector<long double> m_a, m_b, m_c;
};

// A sensor off the standard, with offsets that no polynomial follows.
std::vector<Referenz> Kampagne(const std::vector<double> &t, const std::vector<double> &versatz) {
    std::vector<Referenz> refs;
    for (std::size_t i = 0; i < t.size(); ++i) {
        refs.push_back(Ref(t[i], Pt100EN(t[i]) * 1.0004 + versatz[i]));
    }
    return refs;
}

struct Ausgleichsfall {
    std::string name;
    int ordnung;
    std::vector<Referenz> refs;
};

void PrintTo(const Ausgleichsfall &f, std::ostream *aus) {
    *aus << f.name;
}

class Konditionierung : public ::testing::TestWithParam<Ausgleichsfall> {};

TEST_P(Konditionierung, FitIsTheLeastSquaresCurve) {
    const Ausgleichsfall &f = GetParam();
    const Orthogonalpolynome exakt(f.refs, f.ordnung);
    const Ausgleichspolynom polynom = Ausgleichen(f.refs, f.ordnung);
    ASSERT_EQ(polynom.fehler, Fehler::Keiner);

    // At every reference and at the ends of the span widened by 10 %, where
    // a limited regression's curve ends: within 0.01 mK.
    const auto [kleinste, groesste] =
        std::minmax_element(f.refs.begin(), f.refs.end(),
                            [](const Referenz &l, const Referenz &r) { return l.tSoll < r.tSoll; });
    const double rand = 0.1 * (groesste->tSoll - kleinste->tSoll);
    std::vector<double> stellen = {kleinste->tSoll - rand, groesste->tSoll + rand};
    for (const Referenz &r : f.refs) {
        stellen.push_back(r.tSoll);
    }
    for (double t : stellen) {
        const double steigung = static_cast<double>(exakt(t + 0.5) - exakt(t - 0.5));
        const double kelvin = static_cast<double>(polynom.Widerstand(t) - exakt(t)) / steigung;
        EXPECT_NEAR(kelvin, 0.0, 1e-5) << "at " << t << " °C";
    }

    // The limited grid: every point the exact curve, rounded as the grid
    // shows resistances.
    const Berechnung b = f.ordnung == 3 ? Regression3(f.refs, true, settings::Stuetzpunkte)
                                        : Regression4(f.refs, true, settings::Stuetzpunkte);
    ASSERT_TRUE(b.ok());
    for (int i = 0; i < MaxPunkte; ++i) {
        const double t = b.kurve.temperatur[i];
        const double erwartet = static_cast<double>(exakt(t));
        const double halbeStelle = erwartet < 100 ? 5e-6 : 5e-5;
        EXPECT_NEAR(b.kurve.widerstand[i], erwartet, halbeStelle * 1.0001) << "at " << t << " °C";
    }
}

// Seven references of a campaign between 485 and 522 °C, as captured.
const std::vector<Referenz> kFern = {Ref(485.681, 276.03930), Ref(502.709, 281.72206),
                                     Ref(486.766, 276.40553), Ref(505.672, 282.70817),
                                     Ref(488.825, 277.09318), Ref(522.027, 288.12558),
                                     Ref(520.504, 287.62646)};

INSTANTIATE_TEST_SUITE_P(
    Kampagnen, Konditionierung,
    ::testing::Values(
        Ausgleichsfall{
            "WideOrderThree", 3,
            Kampagne({-100, -20, 60, 150, 260, 400}, {0.003, -0.005, 0.002, 0.006, -0.004, 0.001})},
        Ausgleichsfall{"WideOrderFour", 4,
                       Kampagne({-190, -120, -40, 50, 180, 350, 600},
                                {-0.002, 0.004, -0.003, 0.005, -0.006, 0.002, 0.003})},
        Ausgleichsfall{"DistantOrderThree", 3, kFern}, Ausgleichsfall{"DistantOrderFour", 4, kFern},
        Ausgleichsfall{"DistantBelowZeroOrderFour", 4,
                       Kampagne({-196.5, -190.2, -187.1, -181.8, -175.4, -170.9},
                                {0.0004, -0.0007, 0.0002, 0.0009, -0.0003, -0.0005})},
        Ausgleichsfall{"NarrowOrderThree", 3,
                       Kampagne({700.0, 701.6, 703.1, 704.9, 706.4, 708.0},
                                {0.0001, -0.0002, 0.00015, -0.0001, 0.0002, -0.00005})},
        // Exactly the least span a fit of order 3 or 4 is given.
        Ausgleichsfall{"NarrowOrderFourAtTheLeastSpan", 4,
                       Kampagne({640.0, 640.8, 641.7, 642.5, 643.3, 644.1, 645.0},
                                {0.0001, -0.0002, 0.00015, -0.0001, 0.0002, -0.00005, 0.0001})}),
    [](const auto &info) { return info.param.name; });

struct Ablehnungsfall {
    std::string name;
    int ordnung;
    std::vector<double> temperaturen;
    int verschiedene;
    double spanne;
};

class SchlechtBestimmt : public ::testing::TestWithParam<Ablehnungsfall> {};

TEST_P(SchlechtBestimmt, IsRefusedWithOrderTemperaturesAndSpan) {
    const Ablehnungsfall &f = GetParam();
    std::vector<Referenz> refs;
    for (double t : f.temperaturen) {
        refs.push_back(Ref(t, Pt100EN(t)));
    }
    const Berechnung b = f.ordnung == 3 ? Regression3(refs, false, settings::Stuetzpunkte)
                                        : Regression4(refs, false, settings::Stuetzpunkte);
    EXPECT_EQ(b.fehler, Fehler::SchlechtKonditioniert);
    EXPECT_EQ(b.ordnung, f.ordnung);
    EXPECT_EQ(b.verschiedene, f.verschiedene);
    EXPECT_DOUBLE_EQ(b.spanne, f.spanne);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, SchlechtBestimmt,
    ::testing::Values(Ablehnungsfall{"OrderThreeOnFourKelvin", 3, {300, 301, 302, 303, 304}, 5, 4},
                      Ablehnungsfall{"OrderFourJustShortOfTheLeastSpan",
                                     4,
                                     {500, 501, 502, 503, 504, 504.999},
                                     6,
                                     504.999 - 500}),
    [](const auto &info) { return info.param.name; });

} // namespace
