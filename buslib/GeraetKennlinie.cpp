#include "buslib/Geraet.h"

namespace buslib {

int16_t Geraet::ParameterBefehl(double &wert, int32_t &daten) {
    return Parameter.Zugriff(wert, daten);
}

} // namespace buslib
