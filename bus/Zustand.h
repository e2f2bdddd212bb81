// Program-wide state of bus access, shared by the dialogs and windows that
// talk to the instruments.
#pragma once

#include <QString>
#include <cstdint>

namespace bus {

// The chosen serial port (2 for COM2).
extern int16_t ComPort;
// True while the port is open for found or open instruments.
extern bool PortBelegt;
// Busy flags that keep the poll timer away: the search dialog is loaded; an
// instrument window runs its load sequence.
extern bool SuchdialogOffen;
extern bool FensterLaedt;
// Text 702 and one blank, built once at start-up; every error message begins with it.
extern QString Fehlerpraefix;
void BaueFehlerpraefix();

} // namespace bus
