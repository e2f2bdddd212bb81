// Alarms, corrections and the power-off time of one channel or instrument.
// The windows learn whether a setting may be edited by writing back what
// they just read; a value that fails the plausibility check is never written
// back, or the instrument would clamp its real setting to it.
#pragma once

#include "dienste/Zugang.h"

#include <optional>

namespace dienste {

// A setting as read, and whether the instrument takes it back.
struct Feld {
    int16_t code = 0;
    bool da = false;
    bool unplausibel = false;
    bool schreibbar = false;
    double wert = 0;
    int32_t daten = 0;
};

// The finite values inside [min, max].
bool Plausibel(double wert, double min, double max);
// Minutes of a delay or a power-off time: a 16-bit word.
constexpr double MaxMinuten = 65535;
// The instrument stores corrections as single floats.
constexpr double MaxKorrektur = 3.4028234663852886e38;

struct Alarmzeile {
    // The failure that stopped the read (not -38, which only leaves a field out).
    int16_t code = 0;
    Feld an, minimum, maximum, verzoegerung, hupe;
};

// A limit pair write: items 0 (maximum) and 1 (minimum) with what the
// instrument kept; on a failure the limits held before went back
// (`zurueckgesetzt` false when that failed too).
struct Grenzschreiben : Ergebnis {
    bool zurueckgesetzt = true;
    // The failure came while opening the range, before either limit.
    bool beimOeffnen = false;
};

class Alarmdienst {
public:
    // The channel's own address.
    explicit Alarmdienst(Zugang kanal) : m_zugang(kanal) {}

    // Whether the channel has alarms at all: a minimum or a switch answers.
    bool Vorhanden() const;
    // Switch, limits (plausible inside the channel's range when it has
    // one), delay and horn, each probed by writing it back.
    Alarmzeile LiesZeile(double bereichMin, double bereichMax) const;
    // Writes the pair given (a missing one is left); a pair outside the
    // limits held opens the instrument to the channel's range first.
    Grenzschreiben SchreibeGrenzen(std::optional<double> neuMin, std::optional<double> neuMax,
                                   double altMin, double altMax, double bereichMin,
                                   double bereichMax) const;
    std::optional<double> LiesGrenze(bool maximum) const;
    // The delay as kept by the instrument comes back in `minuten`.
    int16_t SchreibeVerzoegerung(int32_t &minuten) const;
    // The delay held, read only; missing when the read fails or is no delay.
    std::optional<int32_t> LiesVerzoegerung() const;
    int16_t SchalteAlarm(bool an) const;
    int16_t SchalteHupe(bool an) const;
    int16_t LiesHupe(bool &an) const;

private:
    Grenzschreiben Grenzen(std::optional<double> neuMin, std::optional<double> neuMax,
                           double altMin, double altMax, double bereichMin,
                           double bereichMax) const;
    Zugang m_zugang;
};

enum class Korrekturart { Offset, Steigung, Anzeige };

struct Korrekturschreiben {
    int16_t code = 0;
    // What the instrument holds afterwards; missing when the read failed.
    std::optional<double> gehalten;
    int32_t stellen = 0;
};

class Einstellungsdienst {
public:
    explicit Einstellungsdienst(Zugang zugang) : m_zugang(zugang) {}

    Feld PruefeAbschaltzeit() const;
    // The time as kept comes back in `minuten`.
    int16_t SchreibeAbschaltzeit(int32_t &minuten) const;
    // What the instrument holds, read only (after a failed write the window
    // shows it); missing when the read fails or answers what no setting holds.
    std::optional<int32_t> LiesAbschaltzeit() const;
    // `stellen` takes the decimals the instrument reports with it.
    std::optional<double> LiesKorrektur(int kanal, Korrekturart art,
                                        int32_t *stellen = nullptr) const;
    // A correction of channel `kanal` (1 = the instrument's address).
    Feld PruefeKorrektur(int kanal, Korrekturart art) const;
    Korrekturschreiben SchreibeKorrektur(int kanal, Korrekturart art, double wert,
                                         int32_t stellen) const;

private:
    Korrekturschreiben Korrektur(int kanal, Korrekturart art, double wert, int32_t stellen) const;
    Zugang Kanal(int kanal) const {
        return Zugang(static_cast<int16_t>(m_zugang.Adresse() + kanal - 1));
    }
    Zugang m_zugang;
};

} // namespace dienste
