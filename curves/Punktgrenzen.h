// What the instrument's curve words can hold, compared in single precision
// as the instrument keeps them: the bounds of the point editor, of a file
// written into an instrument and of the command-line tool alike.
#pragma once

namespace curves {

enum class Punktgrenze {
    Innen,
    WiderstandNichtPositiv, // not above 0 ohm
    WiderstandAb400,        // 400 ohm or more
    TemperaturUnten,        // below -200 °C
    TemperaturOben,         // 1000 °C or more
};

Punktgrenze PruefeWiderstand(double ohm);
Punktgrenze PruefeTemperatur(double grad);

} // namespace curves
