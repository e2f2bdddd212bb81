#include "buslib/Geraet.h"

namespace buslib {

std::optional<int16_t> Geraet::Einstellungsbefehl(int, int16_t, double &, int32_t &) {
    return std::nullopt;
}

} // namespace buslib
