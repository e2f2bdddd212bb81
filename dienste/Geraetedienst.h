// Identification, channels, live values, clock and the logger's state of
// any instrument on the bus.
#pragma once

#include "dienste/Zugang.h"

#include <optional>
#include <vector>

namespace dienste {

struct Kanalkennung {
    int32_t dezimalstellen = 0;
    double min = 0;
    double max = 0;
    int32_t einheitcode = 0;
    int32_t messartcode = 0;
};

struct Kennung {
    double firmware = 0;
    int32_t geraetecode = 0;
    // Channels 1 .. n at index 0 .. n - 1, as far as they were read.
    std::vector<Kanalkennung> kanaele;
    uint32_t typkennung = 0;
    // The instrument answers the logger identifier command.
    bool loggerIds = false;
};

struct Messwert {
    int16_t code = 0;
    double wert = 0;
    // The decimals the instrument reports with the value.
    int32_t stellen = 0;
};

// The logger's state as far as the query got: a field is empty after a
// failed read (`code`) and for what the state makes pointless.
struct Loggerstand {
    int16_t code = 0;
    bool logger = false;
    bool aktiviert = false;
    std::optional<bool> zyklisch;
    std::optional<int32_t> zykluszeit;
    std::optional<int32_t> status;
    std::optional<int32_t> kanalanzahl;
    std::optional<int32_t> datensaetze;
};

struct Fund {
    int16_t adresse = 0;
    uint32_t typkennung = 0;
};

// Every handheld on the bus (the port open); `code` negative when the
// search itself failed.
std::vector<Fund> Suche(int16_t &code);

class Geraetedienst {
public:
    explicit Geraetedienst(Zugang zugang) : m_zugang(zugang) {}

    int16_t LiesKanalanzahl(int32_t &anzahl) const;
    // Version, each channel's resolution, range, unit and measurand, the
    // type, and whether the instrument keeps logger identifiers. A range,
    // unit or measurand the instrument does not have (-38, and -36 for a
    // range) is no failure; values that are no number read as 0.
    int16_t Identifiziere(int kanalanzahl, Kennung &kennung) const;
    // Measurand and unit of channel k again, after a write that can change them.
    // The range of channel `kanal`; a channel without one answers -38.
    int16_t LiesBereich(int kanal, double &min, double &max) const;
    // Who answers at the address now: 0 for an instrument without the command.
    int16_t LiesTypkennung(uint32_t &typkennung) const;
    int16_t LiesKanaltexte(int kanal, Kanalkennung &kanal_) const;

    int16_t LiesMessart(int kanal, int32_t &messartcode) const;
    Messwert LiesMesswert(int kanal) const;
    // The instrument clock as an OLE date.
    int16_t LiesUhr(double &oleDatum) const;
    int16_t StelleUhr(double oleDatum) const;

    int16_t LiesDatensaetze(int32_t &anzahl, bool statuswort = true) const;
    Loggerstand LiesLoggerstand() const;
    // Clears the records; stops the logger.
    int16_t LoggerLoeschen() const;
    int16_t LoggerDeaktivieren() const;

private:
    int16_t Kanaladresse(int kanal) const {
        return static_cast<int16_t>(m_zugang.Adresse() + kanal - 1);
    }
    int16_t An(int kanal, int16_t befehl, double &wert, int32_t &daten) const;

    Zugang m_zugang;
};

} // namespace dienste
