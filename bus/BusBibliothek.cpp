/*
 * Holds the one installed bus library in a function-local static. Bibliothek() hands it out, Bus()
 * hands out the bus trace that sits in front of it, and SetzeBus swaps it.
 */
#include "bus/BusBibliothek.h"

#include "bus/Busmitschnitt.h"

#include <stdexcept>

namespace bus {

int16_t BusStatus = 0;

namespace {
std::unique_ptr<BusBibliothek> &Instanz() {
    static std::unique_ptr<BusBibliothek> instanz;
    return instanz;
}
} // namespace

BusBibliothek &Bibliothek() {
    auto &i = Instanz();
    if (!i) {
        throw std::logic_error("bus library not installed");
    }
    return *i;
}

BusBibliothek &Bus() {
    // Every call passes the trace on its way to the library.
    static MitschneidenderBus mitschnitt;
    // Called only for its throw when nothing is installed.
    Bibliothek();
    return mitschnitt;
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
