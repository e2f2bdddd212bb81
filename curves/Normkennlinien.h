// The standard sensor curves a user curve starts from: platinum after EN 60751
// and nickel after DIN 43760.
#pragma once

#include "curves/Kennlinie.h"

#include <array>

namespace curves {

// EN 60751 resistance of a Pt100 at t °C, unrounded.
double Pt100EN(double t);

// Resistance of a Ni100 at t °C, unrounded.
double Ni100DIN(double t);

// The stored Pt100 table of 50 points, exactly as the grid shows it.
const Kennlinie &Pt100Tabelle();

// The 50 temperatures of the nickel curve, ascending.
const std::array<double, MaxPunkte> &Ni100Temperaturen();

// Ni100DIN at Ni100Temperaturen, rounded as the grid shows resistances.
Kennlinie Ni100Tabelle();

} // namespace curves
