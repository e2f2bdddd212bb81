// What the printed report sums up for each column of a window's record over
// the records it prints: how many values, the least, the greatest and their
// mean. A reading that is an error state of the instrument (a code above
// bus::MesswertFehlergrenze, or no finite number: a failed read, or a cell
// of a column the record did not have yet) is no value and counts for
// nothing. A column holds one measurand in one unit (a unit switched while
// recording starts a new column), so no summary mixes units.
#pragma once

#include "instrument/Messaufzeichnung.h"

#include <QVector>

#include <limits>

namespace instrument {

struct Spaltenstatistik {
    int Anzahl = 0;
    // No numbers while Anzahl is 0.
    double Minimum = std::numeric_limits<double>::quiet_NaN();
    double Maximum = std::numeric_limits<double>::quiet_NaN();
    double Mittelwert = std::numeric_limits<double>::quiet_NaN();
};

// One entry per column, index k - 1 for column k, over records von .. bis
// (numbered from 1; the part outside the record is left out).
QVector<Spaltenstatistik> Statistik(const Messaufzeichnung &aufzeichnung, int von, int bis);

} // namespace instrument
