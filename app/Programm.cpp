#include "app/Programm.h"

#include "app/MDI.h"
#include "bus/BibliothekLaden.h"
#include "bus/BusBibliothek.h"
#include "bus/GeraeteTabelle.h"
#include "window/frm_KVX.h"

namespace app {

Programm::Programm() {
    if (!bus::BusInstalliert()) {
        bus::SetzeBus(bus::LadeBibliothek());
    }
    bus::FensterErzeugen = &window::NeuesFenster;
    m_mdi = std::make_unique<MDI>();
}

Programm::~Programm() = default;

void Programm::Starten() {
    m_mdi->Starten();
}

} // namespace app
