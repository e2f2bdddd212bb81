// Small benches and a fixture for the tests of the stand-in: a test clock,
// zero line time, and short ways to send a command.
#pragma once

#include "buslib/Pruefstand.h"
#include "buslib/PruefstandLaden.h"
#include "ui/Uhr.h"

#include <gtest/gtest.h>

#include <memory>

namespace buslibtest {

// Port 2 carries the bus; port 3 is held by another application.
// At 10: three channels (10, 11, 12), clock, empty logger.
// At 20: one channel, no clock, no logger, command 200 missing.
// At 30: logger identifiers and two numbered parameter sets.
inline constexpr const char *KLEINER_STAND = R"({
  "Schnittstellen": [1, 2, 3], "Busschnittstelle": 2, "BelegteSchnittstellen": [3],
  "Geraete": [
    {"Adresse": 10, "Typkennung": "0x32510001", "Firmware": 15, "Geraetecode": 64,
     "Logger": {"Datensaetze": 17},
     "Kanaele": [
       {"Messart": 1, "Einheit": 1, "Dezimalstellen": 3, "Min": -200, "Max": 850,
        "Nennwert": 21.5, "Schwankung": 0.4, "PeriodeS": 60},
       {"Messart": 2, "Einheit": 5, "Dezimalstellen": 1, "Min": 0, "Max": 100, "Nennwert": 55},
       {"Messart": 4, "Einheit": 7, "Dezimalstellen": 0, "Min": 800, "Max": 1200,
        "Nennwert": 1013}]},
    {"Adresse": 20, "Typkennung": "0x31210007", "Uhr": false, "Logger": null,
     "FehlendeBefehle": [200],
     "Kanaele": [{"Messart": 1, "Einheit": 2, "Dezimalstellen": 1, "Min": -40, "Max": 400,
                  "Nennwert": 70}]},
    {"Adresse": 30, "Typkennung": "0x43010008", "LoggerIds": {"Anzahl": 8, "Laenge": 12},
     "Parameter": {"2": 180}, "Parametersaetze": {"1": {}, "2": {"1": 3}},
     "Parametergrenzen": [{"Parameter": 3, "Min": 1, "Max": 730}],
     "Kanaele": [{"Messart": 1, "Einheit": 1}]}
  ]})";

class StandTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_alteUhr = ui::SetzeUhr(&uhr);
        stand = Baue(KLEINER_STAND);
        ASSERT_TRUE(stand);
        ASSERT_EQ(stand->VXOpenCom(2, 4800, 8), 0);
    }
    void TearDown() override { ui::SetzeUhr(m_alteUhr); }

    static std::shared_ptr<buslib::Pruefstand> Baue(const char *json) {
        auto e = buslib::PruefstandAusJson(json);
        EXPECT_TRUE(e.Stand) << e.Fehler.toStdString();
        return e.Stand;
    }

    int16_t Sende(int16_t adresse, int16_t befehl, double &wert, int32_t &daten) {
        int16_t status = 0;
        return stand->VXTransmit(adresse, befehl, status, wert, daten);
    }
    int16_t Sende(int16_t adresse, int16_t befehl) {
        double wert = 0;
        int32_t daten = 0;
        return Sende(adresse, befehl, wert, daten);
    }
    // Command 248: reads parameter p, or writes wort to it; the word comes back.
    int16_t Lies(int16_t adresse, int p, int32_t &wort) {
        double wert = p;
        return Sende(adresse, 248, wert, wort);
    }
    int16_t Schreibe(int16_t adresse, int p, int32_t &wort) {
        double wert = 256 + p;
        return Sende(adresse, 248, wert, wort);
    }

    ui::TestUhr uhr;
    std::shared_ptr<buslib::Pruefstand> stand;

private:
    ui::Uhr *m_alteUhr = nullptr;
};

} // namespace buslibtest
