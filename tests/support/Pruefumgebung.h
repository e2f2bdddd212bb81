// The fixture of every test that talks to instruments: the shared test
// environment plus a simulated bench installed as the bus library, at zero
// line time.
#pragma once

#include "bus/StandInBus.h"
#include "buslib/Pruefstand.h"
#include "support/Umgebung.h"

#include <memory>

namespace testhilfe {

class Pruefumgebung : public Umgebung {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the bench; json empty means the default bench.
    void Bank(const char *json = nullptr);
    buslib::Geraet &Geraet(int16_t basisadresse);
    // The instrument answers this command with the given result from now on.
    void Stoere(int16_t adresse, int befehl, int16_t ergebnis,
                std::optional<int32_t> daten = std::nullopt) {
        buslib::Stoerung s;
        s.Adresse = adresse;
        s.Befehl = befehl;
        s.Ergebnis = ergebnis;
        s.Daten = daten;
        stand->Stoere(s);
    }

    // Recorded calls of a command (with this value in the value buffer, when given).
    int Aufrufe(int befehl, int wert = -1) const {
        int n = 0;
        for (const auto &a : stand->Protokoll()) {
            n += a.Befehl == befehl && (wert < 0 || a.WertEin == wert) ? 1 : 0;
        }
        return n;
    }

    std::shared_ptr<buslib::Pruefstand> stand;

private:
    std::unique_ptr<bus::BusBibliothek> m_alterBus;
    bool m_gesetzt = false;
};

} // namespace testhilfe
