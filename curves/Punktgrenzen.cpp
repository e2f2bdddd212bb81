/*
 * Checks a resistance and a temperature against the instrument's bounds after rounding each to
 * single precision.
 */
#include "curves/Punktgrenzen.h"

#include "curves/Kurvenmathe.h"

namespace curves {

Punktgrenze PruefeWiderstand(double ohm) {
    const float r = AlsEinzel(ohm);
    // The comparison is negated, so a NaN here also counts as not positive.
    if (!(r > 0.0f)) {
        return Punktgrenze::WiderstandNichtPositiv;
    }
    return r < 400.0f ? Punktgrenze::Innen : Punktgrenze::WiderstandAb400;
}

Punktgrenze PruefeTemperatur(double grad) {
    // -200 and 1000 themselves pass after the rounding to single precision.
    const double t = AlsEinzel(grad);
    if (!(t > -200.0001)) {
        return Punktgrenze::TemperaturUnten;
    }
    return t < 1000.0001 ? Punktgrenze::Innen : Punktgrenze::TemperaturOben;
}

} // namespace curves
