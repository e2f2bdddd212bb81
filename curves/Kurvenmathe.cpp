#include "curves/Kurvenmathe.h"

#include "curves/Normkennlinien.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace curves {

namespace {

// A stored point: the single-precision values the instrument holds, searched
// in single precision so that a resistance read back from the instrument meets
// its own point exactly, and the decimals the grid wrote into them.
struct Punkt {
    float widerstand;
    float temperatur;
    double r;
    double t;
};

// Beyond this a value has no decimals worth rounding in a double, and its
// scaled integer would not fit.
constexpr double GrenzeSkaliert = 1e12;

// x · 10^stellen as an integer, rounded half away from zero on the decimal
// digits of x's shortest text. False for values too large to scale.
bool Skaliert(double x, int stellen, long long &ergebnis) {
    if (!std::isfinite(x) || std::fabs(x) >= GrenzeSkaliert) {
        return false;
    }
    // A tiny value's fixed digits run to 324 places (4.9e-324), far more
    // than a short buffer holds; a failed conversion leaves the buffer
    // undefined, so it is never read.
    char puffer[400];
    const auto ende =
        std::to_chars(puffer, puffer + sizeof puffer, std::fabs(x), std::chars_format::fixed);
    if (ende.ec != std::errc()) {
        return false;
    }
    long long ganz = 0;
    int nachkomma = -1;
    bool aufrunden = false;
    for (const char *c = puffer; c != ende.ptr; ++c) {
        if (*c == '.') {
            nachkomma = 0;
            continue;
        }
        if (nachkomma >= stellen) {
            aufrunden = *c >= '5';
            break;
        }
        ganz = ganz * 10 + (*c - '0');
        if (nachkomma >= 0) {
            ++nachkomma;
        }
    }
    for (int i = std::max(nachkomma, 0); i < stellen; ++i) {
        ganz *= 10;
    }
    ganz += aufrunden ? 1 : 0;
    ergebnis = x < 0 ? -ganz : ganz;
    return true;
}

double Zehnerpotenz(int stellen) {
    double p = 1.0;
    for (int i = 0; i < stellen; ++i) {
        p *= 10.0;
    }
    return p;
}

// The segment ends are taken as the grid shows them, half to even.
double RundeGerade(double x, int stellen) {
    const double faktor = std::pow(10.0, stellen);
    return std::nearbyint(x * faktor) / faktor;
}

std::vector<Punkt> LesbarePunkte(const Kennlinie &kurve) {
    const float unbekannt = static_cast<float>(UNBEKANNT);
    std::vector<Punkt> punkte;
    const int n = std::clamp(kurve.anzahl, 0, MaxPunkte);
    for (int i = 0; i < n; ++i) {
        const float r = static_cast<float>(kurve.widerstand[i]);
        const float t = static_cast<float>(kurve.temperatur[i]);
        if (r != unbekannt && t != unbekannt) {
            punkte.push_back({r, t, RundeGerade(AlsDezimal(r), 5), RundeGerade(AlsDezimal(t), 3)});
        }
    }
    return punkte;
}

// The curve's end points hold their values rounded to the grid's last
// decimal, the standard's 390.481125 Ω at 850 °C as 390.4811. A value beyond
// an end that the grid would show as the end's own value is that end, not
// beyond the curve.
bool AmEnde(double wert, double ende, double (*gitter)(double)) {
    return gitter(wert) == gitter(ende);
}

Berechnung Verweigert(Fehler fehler, int benoetigt = 0) {
    Berechnung b;
    b.fehler = fehler;
    b.benoetigt = benoetigt;
    return b;
}

// A non-finite value in the grid would be written into the instrument as
// garbage; the calculation fails the way an overflow does instead.
Berechnung Pruefe(Berechnung b) {
    for (int i = 0; i < b.kurve.anzahl; ++i) {
        if (!std::isfinite(b.kurve.widerstand[i]) || !std::isfinite(b.kurve.temperatur[i])) {
            return Verweigert(Fehler::Ueberlauf);
        }
    }
    return b;
}

std::vector<Referenz> Sortiert(std::vector<Referenz> referenzen) {
    SortiereReferenzen(referenzen);
    return referenzen;
}

// The second order in closed form on the raw sums, as it always was: general
// elimination reaches other last bits, and a point that lies half-way
// between two grid values tips the other way. On a narrow span far from 0 °C
// the raw sums cost digits too, but within the span widened by 10 % none
// that the grid shows.
Fehler ZweiteOrdnung(const std::vector<Referenz> &referenzen, std::vector<double> &koeffizienten) {
    std::array<double, 5> s{};
    std::array<double, 3> y{};
    for (const Referenz &r : referenzen) {
        double potenz = 1.0;
        for (int q = 0; q <= 4; ++q) {
            s[q] += potenz;
            if (q < 3) {
                y[q] += potenz * r.widerstand;
            }
            potenz *= r.tSoll;
        }
    }
    const double anzahl = s[0];
    const double sxx = anzahl * s[2] - s[1] * s[1];
    const double sx3 = anzahl * s[3] - s[1] * s[2];
    const double sx4 = anzahl * s[4] - s[2] * s[2];
    const double sxy = anzahl * y[1] - s[1] * y[0];
    const double sx2y = anzahl * y[2] - s[2] * y[0];
    const double nenner = sxx * sx4 - sx3 * sx3;
    if (nenner == 0.0 || sxx == 0.0) {
        return Fehler::DivisionDurchNull;
    }
    const double a2 = (sxx * sx2y - sx3 * sxy) / nenner;
    const double a1 = (sxy - a2 * sx3) / sxx;
    const double a0 = (y[0] - a1 * s[1] - a2 * s[2]) / anzahl;
    koeffizienten = {a0, a1, a2};
    return Fehler::Keiner;
}

// Least squares by Householder reflections on the matrix of powers of u,
// which never forms the normal equations and so loses only the conditioning
// of that matrix, not its square. Over u in [-1, 1] the powers up to the
// fourth stay well apart.
Fehler Householder(const std::vector<double> &u, const std::vector<double> &widerstand, int n,
                   std::vector<double> &koeffizienten) {
    const std::size_t m = u.size();
    std::vector<std::vector<double>> a(m, std::vector<double>(n));
    for (std::size_t i = 0; i < m; ++i) {
        double potenz = 1.0;
        for (int j = 0; j < n; ++j) {
            a[i][j] = potenz;
            potenz *= u[i];
        }
    }
    std::vector<double> y = widerstand;
    for (int j = 0; j < n; ++j) {
        const auto spalte = static_cast<std::size_t>(j);
        double norm = 0.0;
        for (std::size_t i = spalte; i < m; ++i) {
            norm += a[i][j] * a[i][j];
        }
        norm = std::sqrt(norm);
        if (norm == 0.0) {
            return Fehler::DivisionDurchNull;
        }
        // The sign that adds to the diagonal, so that forming v cancels nothing.
        const double diagonale = a[spalte][j] > 0 ? -norm : norm;
        std::vector<double> v(m - spalte);
        for (std::size_t i = spalte; i < m; ++i) {
            v[i - spalte] = a[i][j];
        }
        v[0] -= diagonale;
        double vv = 0.0;
        for (double x : v) {
            vv += x * x;
        }
        auto spiegle = [&](auto &&element) {
            double sv = 0.0;
            for (std::size_t i = spalte; i < m; ++i) {
                sv += v[i - spalte] * element(i);
            }
            const double f = 2.0 * sv / vv;
            for (std::size_t i = spalte; i < m; ++i) {
                element(i) -= f * v[i - spalte];
            }
        };
        for (int k = j + 1; k < n; ++k) {
            spiegle([&](std::size_t i) -> double & { return a[i][k]; });
        }
        spiegle([&](std::size_t i) -> double & { return y[i]; });
        a[spalte][j] = diagonale;
    }
    koeffizienten.assign(n, 0.0);
    for (int i = n - 1; i >= 0; --i) {
        const auto zeile = static_cast<std::size_t>(i);
        double summe = y[zeile];
        for (int j = i + 1; j < n; ++j) {
            summe -= a[zeile][j] * koeffizienten[j];
        }
        koeffizienten[i] = summe / a[zeile][i];
    }
    return Fehler::Keiner;
}

Berechnung Regression(int ordnung, const std::vector<Referenz> &referenzen, bool limitiert,
                      const std::array<double, MaxPunkte> &stuetzpunkte) {
    if (static_cast<int>(referenzen.size()) < ordnung + 1) {
        return Verweigert(Fehler::ZuWenigReferenzen, ordnung + 1);
    }
    const std::vector<Referenz> sortiert = Sortiert(referenzen);
    const Ausgleichspolynom polynom = Ausgleichen(sortiert, ordnung);
    if (polynom.fehler == Fehler::SchlechtKonditioniert) {
        Berechnung b = Verweigert(polynom.fehler);
        b.ordnung = ordnung;
        b.verschiedene = polynom.verschiedene;
        b.spanne = polynom.spanne;
        return b;
    }
    if (polynom.fehler != Fehler::Keiner) {
        return Verweigert(polynom.fehler);
    }
    const std::array<double, MaxPunkte> temperaturen =
        RegressionStuetzpunkte(sortiert, limitiert, stuetzpunkte);
    Berechnung b;
    for (int i = 0; i < MaxPunkte; ++i) {
        const double t = temperaturen[i];
        b.kurve.temperatur[i] = t;
        b.kurve.widerstand[i] = GitterWiderstand(polynom.Widerstand(t));
    }
    b.kurve.anzahl = MaxPunkte;
    return Pruefe(b);
}

bool Eispunkt(const Referenz &r) {
    return r.widerstand > 99.0 && r.widerstand < 101.0 && r.tSoll > -0.01 && r.tSoll < 0.01;
}

} // namespace

int Laufzeitfehler(Fehler fehler) {
    switch (fehler) {
    case Fehler::DivisionDurchNull:
        return 11;
    case Fehler::Ueberlauf:
        return 6;
    case Fehler::Typfehler:
        return 13;
    default:
        return 0;
    }
}

Interpolation Lin64TausR(const Kennlinie &kurve, double r) {
    const std::vector<Punkt> p = LesbarePunkte(kurve);
    if (p.empty()) {
        return {GehtNichtMin, Fehler::KeineKurve, 0.0f};
    }
    const float rs = static_cast<float>(r);
    if (rs < p.front().widerstand && !AmEnde(r, p.front().r, GitterWiderstand)) {
        return {GehtNichtMin, Fehler::UnterKurve, p.front().widerstand};
    }
    if (rs > p.back().widerstand) {
        if (!AmEnde(r, p.back().r, GitterWiderstand)) {
            return {GehtNichtMax, Fehler::UeberKurve, p.back().widerstand};
        }
        return {p.back().t, Fehler::Keiner, 0.0f};
    }
    if (rs <= p.front().widerstand) {
        return {AlsDezimal(p.front().temperatur), Fehler::Keiner, 0.0f};
    }
    // rs lies above the first point and at most at the last, so d exists and
    // R(d - 1) < r <= R(d).
    std::size_t d = 1;
    while (!(rs <= p[d].widerstand)) {
        ++d;
    }
    // A resistance the point itself holds gives the point's temperature: the
    // double can lie a little beyond the point's rounded decimals, and the
    // line through the segment would carry it past the curve's end.
    if (rs == p[d].widerstand) {
        return {p[d].t, Fehler::Keiner, 0.0f};
    }
    const double r0 = p[d - 1].r;
    const double r1 = p[d].r;
    const double t0 = p[d - 1].t;
    const double t1 = p[d].t;
    // Two stored resistances a single-precision step apart can meet in the
    // fifth decimal; the segment then has no width.
    if (r1 == r0) {
        return {t1, Fehler::Keiner, 0.0f};
    }
    return {t0 + (t1 - t0) * (r - r0) / (r1 - r0), Fehler::Keiner, 0.0f};
}

Interpolation Lin64RausT(const Kennlinie &kurve, double t) {
    const std::vector<Punkt> p = LesbarePunkte(kurve);
    if (p.empty()) {
        return {GehtNichtMin, Fehler::KeineKurve, 0.0f};
    }
    const float ts = static_cast<float>(t);
    if (ts < p.front().temperatur) {
        if (!AmEnde(t, p.front().t, GitterTemperatur)) {
            return {GehtNichtMin, Fehler::UnterKurve, p.front().temperatur};
        }
        return {p.front().r, Fehler::Keiner, 0.0f};
    }
    if (ts > p.back().temperatur) {
        if (!AmEnde(t, p.back().t, GitterTemperatur)) {
            return {GehtNichtMax, Fehler::UeberKurve, p.back().temperatur};
        }
        return {p.back().r, Fehler::Keiner, 0.0f};
    }
    if (p.size() == 1) {
        return {p.front().r, Fehler::Keiner, 0.0f};
    }
    std::size_t b = 1;
    while (b + 1 < p.size() && !(p[b].temperatur > ts)) {
        ++b;
    }
    const double r0 = p[b - 1].r;
    const double r1 = p[b].r;
    const double t0 = p[b - 1].t;
    const double t1 = p[b].t;
    // A limited regression ends in points that share temperature and
    // resistance; at that temperature the answer is the point itself.
    if (t1 == t0) {
        return {r1, Fehler::Keiner, 0.0f};
    }
    return {r0 + (r1 - r0) * (t - t0) / (t1 - t0), Fehler::Keiner, 0.0f};
}

Interpolation SollGrenze(double tSoll) {
    if (tSoll < NormMin) {
        return {GehtNichtMin, Fehler::UnterKurve, static_cast<float>(NormMin)};
    }
    if (tSoll > NormMax) {
        return {GehtNichtMax, Fehler::UeberKurve, static_cast<float>(NormMax)};
    }
    return {tSoll, Fehler::Keiner, 0.0f};
}

double AlsDezimal(float wert) {
    char puffer[32];
    const auto geschrieben = std::to_chars(puffer, puffer + sizeof puffer, wert);
    double ergebnis = wert;
    std::from_chars(puffer, geschrieben.ptr, ergebnis);
    return ergebnis;
}

float AlsEinzel(double wert) {
    constexpr double groesste = std::numeric_limits<float>::max();
    if (wert > groesste) {
        return std::numeric_limits<float>::infinity();
    }
    if (wert < -groesste) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(wert);
}

double RundeDezimal(double x, int stellen) {
    long long skaliert = 0;
    if (!Skaliert(x, stellen, skaliert)) {
        return x;
    }
    // The quotient of two exact doubles is the double nearest the decimal.
    return static_cast<double>(skaliert) / Zehnerpotenz(stellen);
}

double GitterWiderstand(double r) {
    const double fuenf = RundeDezimal(r, 5);
    return fuenf < 100.0 ? fuenf : RundeDezimal(r, 4);
}

double GitterTemperatur(double t) {
    return RundeDezimal(t, 3);
}

void SortiereReferenzen(std::vector<Referenz> &referenzen) {
    std::stable_sort(referenzen.begin(), referenzen.end(),
                     [](const Referenz &links, const Referenz &rechts) {
                         if (links.tSoll != rechts.tSoll) {
                             return links.tSoll < rechts.tSoll;
                         }
                         return links.widerstand < rechts.widerstand;
                     });
}

Berechnung Abgleich1Punkt(const std::vector<Referenz> &referenzen) {
    if (referenzen.size() != 1) {
        return Verweigert(Fehler::EinReferenzwertNoetig);
    }
    // The shift is a decimal amount, rounded once to the grid's fifth decimal
    // and added in integers, so that every point moves by exactly the same
    // amount; points from 100 Ω up then lose their fifth decimal, half away
    // from zero, as the grid shows them.
    long long delta = 0;
    if (!Skaliert(referenzen[0].widerstand - Pt100EN(referenzen[0].tSoll), 5, delta)) {
        return Verweigert(Fehler::Ueberlauf);
    }
    Berechnung b;
    b.kurve = Pt100Tabelle();
    for (int i = 0; i < MaxPunkte; ++i) {
        long long r = 0;
        if (!Skaliert(b.kurve.widerstand[i], 5, r)) {
            return Verweigert(Fehler::Ueberlauf);
        }
        r += delta;
        if (r >= 10000000LL || r <= -10000000LL) {
            const long long rest = r % 10;
            r -= rest;
            if (rest >= 5) {
                r += 10;
            } else if (rest <= -5) {
                r -= 10;
            }
        }
        b.kurve.widerstand[i] = static_cast<double>(r) / 1e5;
    }
    return Pruefe(b);
}

Berechnung Abgleich2Punkt(const std::vector<Referenz> &referenzen) {
    if (referenzen.size() != 2) {
        return Verweigert(Fehler::ZuWenigReferenzen, 2);
    }
    const std::vector<Referenz> r = Sortiert(referenzen);
    const double p1 = Pt100EN(r[0].tSoll);
    const double p2 = Pt100EN(r[1].tSoll);
    if (p2 == p1) {
        return Verweigert(Fehler::DivisionDurchNull);
    }
    const double steigung = (r[1].widerstand - r[0].widerstand) / (p2 - p1);
    const double offset = r[0].widerstand - steigung * p1;
    Berechnung b;
    b.kurve = Pt100Tabelle();
    for (int i = 0; i < MaxPunkte; ++i) {
        b.kurve.widerstand[i] = GitterWiderstand(offset + steigung * b.kurve.widerstand[i]);
    }
    return Pruefe(b);
}

std::array<double, MaxPunkte>
RegressionStuetzpunkte(const std::vector<Referenz> &referenzen, bool limitiert,
                       const std::array<double, MaxPunkte> &stuetzpunkte) {
    std::array<double, MaxPunkte> t;
    for (int i = 0; i < MaxPunkte; ++i) {
        t[i] = GitterTemperatur(stuetzpunkte[i]);
    }
    if (!limitiert || referenzen.empty()) {
        return t;
    }
    const auto [kleinste, groesste] =
        std::minmax_element(referenzen.begin(), referenzen.end(),
                            [](const Referenz &l, const Referenz &r) { return l.tSoll < r.tSoll; });
    const double tMin = kleinste->tSoll;
    const double tMax = groesste->tSoll;
    const double rand = 0.1 * (tMax - tMin);
    const double unten = std::max(tMin - rand, NormMin);
    const double oben = std::min(tMax + rand, NormMax);
    for (double &wert : t) {
        if (wert < unten) {
            wert = GitterTemperatur(unten);
        }
        if (wert > oben) {
            wert = GitterTemperatur(oben);
        }
    }
    return t;
}

double Ausgleichspolynom::Widerstand(double t) const {
    const double u = (t - mitte) / halbeSpanne;
    double r = 0.0;
    for (auto a = koeffizienten.rbegin(); a != koeffizienten.rend(); ++a) {
        r = r * u + *a;
    }
    return r;
}

Ausgleichspolynom Ausgleichen(const std::vector<Referenz> &referenzen, int ordnung) {
    Ausgleichspolynom p;
    std::vector<double> verschieden;
    for (const Referenz &r : referenzen) {
        verschieden.push_back(r.tSoll);
    }
    std::sort(verschieden.begin(), verschieden.end());
    verschieden.erase(std::unique(verschieden.begin(), verschieden.end()), verschieden.end());
    p.verschiedene = static_cast<int>(verschieden.size());
    // Fewer distinct temperatures than coefficients leave the system singular.
    if (p.verschiedene < ordnung + 1) {
        p.fehler = Fehler::DivisionDurchNull;
        return p;
    }
    p.spanne = verschieden.back() - verschieden.front();
    if (ordnung == 2) {
        p.fehler = ZweiteOrdnung(referenzen, p.koeffizienten);
    } else {
        if (!(p.spanne >= MindestSpanne)) {
            p.fehler = Fehler::SchlechtKonditioniert;
            return p;
        }
        p.mitte = (verschieden.front() + verschieden.back()) / 2;
        p.halbeSpanne = p.spanne / 2;
        std::vector<double> u;
        std::vector<double> widerstand;
        for (const Referenz &r : referenzen) {
            u.push_back((r.tSoll - p.mitte) / p.halbeSpanne);
            widerstand.push_back(r.widerstand);
        }
        p.fehler = Householder(u, widerstand, ordnung + 1, p.koeffizienten);
    }
    for (double a : p.koeffizienten) {
        if (!std::isfinite(a)) {
            p.fehler = Fehler::Ueberlauf;
        }
    }
    if (p.fehler != Fehler::Keiner) {
        p.koeffizienten.clear();
    }
    return p;
}

Berechnung Regression2(const std::vector<Referenz> &referenzen, bool limitiert,
                       const std::array<double, MaxPunkte> &stuetzpunkte) {
    return Regression(2, referenzen, limitiert, stuetzpunkte);
}

Berechnung Regression3(const std::vector<Referenz> &referenzen, bool limitiert,
                       const std::array<double, MaxPunkte> &stuetzpunkte) {
    return Regression(3, referenzen, limitiert, stuetzpunkte);
}

Berechnung Regression4(const std::vector<Referenz> &referenzen, bool limitiert,
                       const std::array<double, MaxPunkte> &stuetzpunkte) {
    return Regression(4, referenzen, limitiert, stuetzpunkte);
}

CvDErgebnis CvDKoeffizienten(const std::array<Referenz, 4> &referenzen) {
    std::vector<Referenz> r(referenzen.begin(), referenzen.end());
    SortiereReferenzen(r);
    CvDErgebnis e;
    if (!Eispunkt(r[1])) {
        e.fehler = Fehler::KeinEispunkt;
        return e;
    }
    const double t1 = r[0].tSoll;
    const double t3 = r[2].tSoll;
    const double t4 = r[3].tSoll;
    const double r0 = r[1].widerstand;
    const double q = t1 / t3;
    const double x = t4 / t3;
    // Each of these vanishes for some typed set of references (the third at
    // exactly 0 °C, the fourth at the third's temperature, no rise from the
    // ice point to the third).
    if (t3 == 0.0 || r[2].widerstand == r0 || x * (x - 1.0) == 0.0 || (q - 1.0) * q == 0.0) {
        e.fehler = Fehler::DivisionDurchNull;
        return e;
    }
    CvDWerte &w = e.werte;
    w.r0 = r0;
    w.alpha = (r[2].widerstand - r0) / (t3 * r0);
    w.delta = (t4 - (r[3].widerstand - r0) / (r0 * w.alpha)) / (x * (x - 1.0));
    w.beta = (t1 - ((r[0].widerstand - r0) / (r0 * w.alpha) + w.delta * (q - 1.0) * q)) /
             ((q - 1.0) * q * q * q);
    w.a = w.alpha + w.alpha * w.delta / t3;
    w.b = -w.alpha * w.delta / (t3 * t3);
    // The relations above stand for the curve's β term in (t - T3) t³ / T3⁴,
    // but the curve is evaluated with C (t - 100) t³. Scaling C by
    // (t1 - T3) / (t1 - 100) makes both terms agree at the reference below
    // 0 °C, so the curve runs through it; at T3 = 100 the factor is exactly
    // 1 and C keeps every bit.
    w.c = -w.alpha * w.beta / (t3 * t3 * t3 * t3) * ((t1 - t3) / (t1 - 100.0));
    for (double v : {w.alpha, w.delta, w.beta, w.a, w.b, w.c}) {
        if (!std::isfinite(v)) {
            e.fehler = Fehler::Ueberlauf;
            e.werte = CvDWerte{};
            return e;
        }
    }
    return e;
}

Berechnung CvDKennlinie(double r0, double a, double b, double c, const Kennlinie &gitter) {
    // The temperatures come from the grid as they stand; a short grid or a
    // "---" cell has no number to compute with.
    if (gitter.anzahl < MaxPunkte) {
        return Verweigert(Fehler::Typfehler);
    }
    Berechnung e;
    for (int i = 0; i < MaxPunkte; ++i) {
        const double t = gitter.temperatur[i];
        if (static_cast<float>(t) == static_cast<float>(UNBEKANNT)) {
            return Verweigert(Fehler::Typfehler);
        }
        double faktor = 1.0 + a * t + b * t * t;
        if (t < 0) {
            faktor += c * (t - 100.0) * t * t * t;
        }
        e.kurve.temperatur[i] = t;
        e.kurve.widerstand[i] = GitterWiderstand(r0 * faktor);
    }
    e.kurve.anzahl = MaxPunkte;
    return Pruefe(e);
}

} // namespace curves
