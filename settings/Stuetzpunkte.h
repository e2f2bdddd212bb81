// The temperature support points of the thermometer user curve, shared by all windows.
#pragma once

#include <array>

namespace settings {

extern std::array<double, 50> Stuetzpunkte;

// Loads the factory-certificate variant when true, the standard variant otherwise.
void FuelleStuetzpunkte(bool werkskalibrierschein);
bool WerkskalibrierscheinAktiv();

} // namespace settings
