#include "app/Programm.h"

#include "app/MDI.h"
#include "bus/BibliothekLaden.h"
#include "bus/BusBibliothek.h"
#include "bus/GeraeteTabelle.h"
#include "window/frm_KVX.h"

namespace app {

void BusBereitstellen() {
    if (!bus::BusInstalliert()) {
        bus::SetzeBus(bus::LadeBibliothek());
    }
}

Programm::Programm(const Startoptionen &optionen) {
    BusBereitstellen();
    bus::FensterErzeugen = &window::NeuesFenster;
    m_mdi = std::make_unique<MDI>();
    m_mdi->Sprachvorgabe = optionen.sprache;
}

Programm::~Programm() = default;

void Programm::Starten() {
    m_mdi->Starten();
}

} // namespace app
