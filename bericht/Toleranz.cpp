/*
 * Turns a tolerance spec into a half width: a class gives its constant plus its slope times |x|,
 * and Fest gives its own value.
 */
#include "bericht/Toleranz.h"

#include <cmath>

namespace bericht {

void Klassenwerte(Toleranzart art, double &a, double &b) {
    switch (art) {
    case Toleranzart::KlasseAA:
        a = 0.1;
        b = 0.0017;
        return;
    case Toleranzart::KlasseA:
        a = 0.15;
        b = 0.002;
        return;
    case Toleranzart::KlasseB:
        a = 0.3;
        b = 0.005;
        return;
    case Toleranzart::Fest:
        break;
    }
    a = 0;
    b = 0;
}

double Toleranz(const Toleranzangabe &angabe, double x) {
    if (angabe.art == Toleranzart::Fest) {
        // A negative fixed value gives the same band as its positive.
        return std::fabs(angabe.wert);
    }
    double a = 0;
    double b = 0;
    Klassenwerte(angabe.art, a, b);
    // Example: KlasseA at x = -100 gives 0.15 + 0.002·100 = 0.35.
    return a + b * std::fabs(x);
}

} // namespace bericht
