// The table of a calibration report: per reference the reading before the
// adjustment (as found) and after it (as left), their deviations from the
// reference, the expanded uncertainty, the tolerance and a verdict by the
// decision rule with a guard band of U. Pure arithmetic: the views and the
// PDF only show it.
#pragma once

#include "bericht/Toleranz.h"

#include <utility>
#include <vector>

namespace bericht {

struct Messpunkt {
    double referenz = 0;
    // The instrument's readings; NaN where there is none (outside the curve).
    double vorher = 0;
    double nachher = 0;
    // Expanded uncertainty U (k = 2) of the point.
    double unsicherheit = 0;
};

// Within: |deviation| + U <= tolerance; outside: |deviation| - U > tolerance;
// between the two the measurement cannot decide; no reading, no verdict.
enum class Urteil { Innerhalb, Ausserhalb, Unentschieden, Keins };

Urteil Entscheide(double abweichung, double unsicherheit, double toleranz);

struct Tabellenzeile {
    Messpunkt punkt;
    // Reading minus reference, at the readings' resolution; NaN without one.
    double abweichungVorher = 0;
    double abweichungNachher = 0;
    double toleranz = 0;
    Urteil urteilVorher = Urteil::Keins;
    Urteil urteilNachher = Urteil::Keins;
};

// The readings are taken at `stellen` decimals, as the instrument shows
// them, so that the printed numbers add up for whoever checks them.
std::vector<Tabellenzeile> Tabelle(const std::vector<Messpunkt> &punkte,
                                   const Toleranzangabe &toleranz, int stellen);

// Linear interpolation in a table of (x, y) ascending in x; NaN outside it.
double Stueckweise(const std::vector<std::pair<double, double>> &stuetzen, double x);

} // namespace bericht
