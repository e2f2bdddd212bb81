// The window's picture of the instrument's logger, and the guard that every
// curve, material, configuration and identifier write asks first.
#pragma once

#include "instrument/Geraetedaten.h"

namespace instrument {

// Refreshes the logger state; the number of records, or 0 when a query failed.
int32_t LeseLoggerzustand(Geraetedaten &d);
// True when the logger holds records. For the poll timer: a failing count
// reads as an empty logger.
bool CheckLoggerDaten(Geraetedaten &d);
// The guard of a write: true, after a warning, when the write must not go
// on: the logger holds records (text `textNr`) or the count could not be
// read (its error text). A function the instrument does not have (-38)
// means no logger.
bool LoggerSperrt(Geraetedaten &d, int textNr);
void LoggerClear(Geraetedaten &d);
void LoggerDeactivate(Geraetedaten &d);

} // namespace instrument
