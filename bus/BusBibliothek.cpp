#include "bus/BusBibliothek.h"

#include <stdexcept>

namespace bus {

int16_t BusStatus = 0;

namespace {
std::unique_ptr<BusBibliothek> &Instanz() {
    static std::unique_ptr<BusBibliothek> instanz;
    return instanz;
}
} // namespace

BusBibliothek &Bus() {
    auto &i = Instanz();
    if (!i) {
        throw std::logic_error("bus library not installed");
    }
    return *i;
}

bool BusInstalliert() {
    return static_cast<bool>(Instanz());
}

std::unique_ptr<BusBibliothek> SetzeBus(std::unique_ptr<BusBibliothek> neu) {
    auto alt = std::move(Instanz());
    Instanz() = std::move(neu);
    return alt;
}

} // namespace bus
