/*
 * Installs a simulated bench as the bus library for each test, on top of the shared environment,
 * and restores the earlier library afterwards. Bank may be called again to swap benches; only its
 * first call keeps the displaced library, so TearDown restores the one present before the test.
 */
#include "support/Pruefumgebung.h"

#include "buslib/PruefstandLaden.h"

namespace testhilfe {

void Pruefumgebung::SetUp() {
    Umgebung::SetUp();
    Bank();
}

void Pruefumgebung::TearDown() {
    if (m_gesetzt) {
        bus::SetzeBus(std::move(m_alterBus));
    }
    Umgebung::TearDown();
}

void Pruefumgebung::Bank(const char *json) {
    const buslib::Ladeergebnis e =
        json ? buslib::PruefstandAusJson(json) : buslib::StandardPruefstand();
    ASSERT_TRUE(e.Stand) << e.Fehler.toStdString();
    stand = e.Stand;
    stand->Zeit = buslib::Leitungszeit{};
    auto alt = bus::SetzeBus(std::make_unique<bus::StandInBus>(stand));
    // Later calls drop the displaced bench library, which is one of this fixture's own.
    if (!m_gesetzt) {
        m_alterBus = std::move(alt);
        m_gesetzt = true;
    }
}

buslib::Geraet &Pruefumgebung::Geraet(int16_t basisadresse) {
    buslib::Geraet *g = stand->GeraetBei(basisadresse);
    EXPECT_NE(g, nullptr) << "no instrument at " << basisadresse;
    return *g;
}

} // namespace testhilfe
