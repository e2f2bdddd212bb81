/*
 * Builds the rows of the report table from measurement points: each reading is rounded to the
 * shown decimals, its deviation is taken from the rounded reading and rounded again, the tolerance
 * is taken at the reference, and Entscheide gives a verdict using the uncertainty as a guard band.
 * A missing reading becomes NaN in Gerundet, so its deviation stays NaN and its verdict is Keins.
 * Stueckweise is a separate linear interpolation in an ascending table.
 */
#include "bericht/Berichtstabelle.h"

#include "curves/Kurvenmathe.h"

#include <cmath>
#include <limits>

namespace bericht {

namespace {
// The sums below are of decimals: 0.1 + 0.05 must meet a tolerance of 0.15.
constexpr double Spiel = 1e-9;

// Infinities are treated like NaN, so any non-finite reading counts as no reading.
double Gerundet(double x, int stellen) {
    if (!std::isfinite(x)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // A deviation rounded to nothing has no sign.
    const double r = curves::RundeDezimal(x, stellen);
    return r == 0 ? 0.0 : r;
}
} // namespace

Urteil Entscheide(double abweichung, double unsicherheit, double toleranz) {
    if (!std::isfinite(abweichung) || !std::isfinite(unsicherheit) || !std::isfinite(toleranz)) {
        return Urteil::Keins;
    }
    const double betrag = std::fabs(abweichung);
    const double u = std::fabs(unsicherheit);
    // Example: deviation -0.1, U 0.05, tolerance 0.15 gives 0.15 <= 0.15 plus the slack, so
    // Innerhalb.
    if (betrag + u <= toleranz + Spiel) {
        return Urteil::Innerhalb;
    }
    // Example: deviation 0.16, U 0.05, tolerance 0.15: 0.21 fails the test above and 0.11 fails
    // this one, so Unentschieden.
    if (betrag - u > toleranz + Spiel) {
        return Urteil::Ausserhalb;
    }
    return Urteil::Unentschieden;
}

std::vector<Tabellenzeile> Tabelle(const std::vector<Messpunkt> &punkte,
                                   const Toleranzangabe &toleranz, int stellen) {
    std::vector<Tabellenzeile> zeilen;
    zeilen.reserve(punkte.size());
    for (const Messpunkt &p : punkte) {
        Tabellenzeile z;
        z.punkt = p;
        z.punkt.vorher = Gerundet(p.vorher, stellen);
        z.punkt.nachher = Gerundet(p.nachher, stellen);
        // Subtracting from the rounded reading keeps the printed numbers consistent: stellen 2,
        // reading 100.127 becomes 100.13, reference 100 gives 0.13.
        z.abweichungVorher = Gerundet(z.punkt.vorher - p.referenz, stellen);
        z.abweichungNachher = Gerundet(z.punkt.nachher - p.referenz, stellen);
        // The tolerance is taken at the reference, not at the reading, so both verdicts of a row
        // use the same band.
        z.toleranz = Toleranz(toleranz, p.referenz);
        z.urteilVorher = Entscheide(z.abweichungVorher, p.unsicherheit, z.toleranz);
        z.urteilNachher = Entscheide(z.abweichungNachher, p.unsicherheit, z.toleranz);
        zeilen.push_back(z);
    }
    return zeilen;
}

// Example: stuetzen (0,0),(10,5) and x = 4 gives 0 + 5·4/10 = 2. The x values must ascend; the
// range check relies on front and back being the ends.
double Stueckweise(const std::vector<std::pair<double, double>> &stuetzen, double x) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (stuetzen.empty() || !std::isfinite(x) || x < stuetzen.front().first ||
        x > stuetzen.back().first) {
        return nan;
    }
    for (size_t i = 1; i < stuetzen.size(); ++i) {
        const auto &[x0, y0] = stuetzen[i - 1];
        const auto &[x1, y1] = stuetzen[i];
        if (x <= x1) {
            // Equal x on a flat stretch: the first point of it.
            return x1 == x0 ? y0 : y0 + (y1 - y0) * (x - x0) / (x1 - x0);
        }
    }
    // Reached with a single point, whose x must then equal x since the loop does not run.
    return stuetzen.back().second;
}

} // namespace bericht
