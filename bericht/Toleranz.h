// The tolerance a calibrated point is judged against: for platinum sensors
// one of the classes of the standard, which widen with the temperature, or a
// fixed value for any measurand.
#pragma once

namespace bericht {

enum class Toleranzart { KlasseAA, KlasseA, KlasseB, Fest };

struct Toleranzangabe {
    Toleranzart art = Toleranzart::Fest;
    // The fixed value, in the unit of the measurand (only for Fest).
    double wert = 0;
};

// The half width of the band at the reference value x: for the classes
// ±(a + b·|t|) °C, for Fest the value itself.
double Toleranz(const Toleranzangabe &angabe, double x);

// The class's constant and slope (a, b); 0, 0 for Fest.
void Klassenwerte(Toleranzart art, double &a, double &b);

} // namespace bericht
