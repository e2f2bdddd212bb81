// The window's picture of the instrument's logger, and the guard that every
// curve, material, configuration and identifier write asks first.
#pragma once

#include "instrument/Geraetedaten.h"

namespace instrument {

// Refreshes the logger state; the number of records, or 0 when a query failed.
int32_t LeseLoggerzustand(Geraetedaten &d);
// True when the logger holds records; a failing count never blocks a write.
bool CheckLoggerDaten(Geraetedaten &d);
void LoggerClear(Geraetedaten &d);
void LoggerDeactivate(Geraetedaten &d);

} // namespace instrument
