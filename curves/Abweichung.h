// How far a thermometer curve lies from the Pt100 standard, and how well a
// computed curve meets the references it was computed from.
#pragma once

#include "curves/Kennlinie.h"

#include <vector>

namespace curves {

// The temperature at which the EN 60751 Pt100 curve has resistance r; NaN
// more than 50 K outside its range of -200 .. 850 °C.
double Pt100Temperatur(double r);

struct Abweichungspunkt {
    double temperatur = 0; // the curve's temperature at the point
    double kelvin = 0;     // that minus the standard's temperature at the point's resistance
};

// One entry per readable point of the curve.
std::vector<Abweichungspunkt> AbweichungVonPt100(const Kennlinie &kurve);

// Per reference: the set temperature minus the temperature the curve gives at
// the reference's resistance, rounded as the grid shows temperatures; NaN
// where the resistance lies outside the curve.
std::vector<double> Residuen(const std::vector<Referenz> &referenzen, const Kennlinie &kurve);

} // namespace curves
