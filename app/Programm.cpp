#include "app/Programm.h"

#include "app/MDI.h"
#include "bus/BibliothekLaden.h"
#include "bus/BusBibliothek.h"
#include "bus/GeraeteTabelle.h"
#include "bus/StandInBus.h"
#include "window/frm_KVX.h"

namespace app {

void BusBereitstellen(const Startoptionen &optionen) {
    if (optionen.pruefstand) {
        bus::SetzeBus(std::make_unique<bus::StandInBus>(
            optionen.pruefstand,
            QStringLiteral("the bench file %1").arg(optionen.pruefstandDatei)));
    } else if (!bus::BusInstalliert()) {
        bus::SetzeBus(bus::LadeBibliothek());
    }
}

Programm::Programm(const Startoptionen &optionen) {
    BusBereitstellen(optionen);
    bus::FensterErzeugen = &window::NeuesFenster;
    m_mdi = std::make_unique<MDI>();
    m_mdi->Sprachvorgabe = optionen.sprache;
    m_mdi->Pruefstanddatei = optionen.pruefstandDatei;
    m_alleOeffnen = optionen.alleOeffnen;
}

Programm::~Programm() = default;

int Programm::Starten() {
    m_mdi->Starten();
    return m_alleOeffnen ? m_mdi->AlleGefundenenOeffnen() : 0;
}

} // namespace app
