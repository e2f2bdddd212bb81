// The plain values the curve maths works on: a thermometer curve of up to 50
// support points and one row of the adjustment table.
#pragma once

#include <array>

namespace curves {

constexpr int MaxPunkte = 50;

// A curve value that could not be read from the instrument.
constexpr double UNBEKANNT = -999999.0;

// What an interpolation outside the curve yields; the window shows these
// numbers as they are, so they stay distinct from any real temperature.
constexpr double GehtNichtMin = -99999999.0;
constexpr double GehtNichtMax = 99999999.0;

// Point i lives at index i - 1; only the first `anzahl` entries mean anything.
// Points ascend in resistance; temperatures may repeat at the flat ends that a
// limited regression produces.
struct Kennlinie {
    std::array<double, MaxPunkte> widerstand{};
    std::array<double, MaxPunkte> temperatur{};
    int anzahl = 0;
};

// One captured reference. Only the resistance and the set temperature enter
// the calculations; the actual temperature is what the old curve made of it.
struct Referenz {
    double tIst = 0;
    double widerstand = 0;
    double tSoll = 0;
};

} // namespace curves
