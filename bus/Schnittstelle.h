// Opening the serial port for bus traffic and closing it when no window needs it.
#pragma once

#include <cstdint>

namespace bus {

// Opens ComPort; probes address 1 and reopens with the second line setting
// when the probe asks for it. Negative when the port could not be opened.
int16_t OeffnePort();
// Recomputes PortBelegt from the instrument table, closes the port when it is
// not needed and enables the interface commands accordingly.
void CheckSchnittstelle();

} // namespace bus
