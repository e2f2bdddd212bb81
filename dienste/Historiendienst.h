// The calibration history of pH, conductivity and oxygen meters (parameter
// set 2) and their calibration interval (set 0).
#pragma once

#include "dienste/Schreibjournal.h"
#include "dienste/Zugang.h"

#include <array>
#include <optional>
#include <vector>

namespace dienste {

struct Kalibriersatz {
    // Fields 1 .. 8 of the record; empty where the read failed.
    std::array<std::optional<int32_t>, 9> felder;
    // Fields 1 (time) and 2 (day) as an OLE date, when both came and convert.
    std::optional<double> datum;
};

struct Historienlesen {
    // The failure that ends the read, and where: 1 the set selection or the
    // interval, 2 the count, 3 silence among the records.
    int16_t code = 0;
    int punkt = 1;
    std::optional<int32_t> intervall;
    // The count as read; empty when its read failed.
    std::optional<int32_t> anzahl;
    std::vector<Kalibriersatz> saetze;
    // The first field that failed, said once; silence ends the reading.
    int16_t feldfehler = 0;
    int feldRecord = 0;
    bool stumm = false;
};

class Historiendienst {
public:
    explicit Historiendienst(Zugang zugang) : m_zugang(zugang) {}

    // Parameters from 256 on are write codes, so a set holds no record
    // whose last field would lie there: a larger count is a garbled answer.
    static constexpr int MaxRecords = (256 - 1 - (8 * (1 - 1) + 2 + 8)) / 8 + 1;

    // The interval, then every record; the instrument goes back to its
    // standard set at the end, whatever failed.
    Historienlesen Lies(Fortschritt &fortschritt) const;
    // The interval as the instrument kept it comes back in `tage`.
    int16_t SchreibeIntervall(int32_t &tage) const;
    // The interval the instrument holds; missing when the read fails.
    std::optional<int32_t> LiesIntervall() const;

private:
    int16_t Intervallschreiben(int32_t &tage) const;
    Zugang m_zugang;
};

} // namespace dienste
