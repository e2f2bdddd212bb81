// The correction guard: a user curve is only written or captured while the
// offset and scale corrections of the instrument are zero.
#pragma once

#include "instrument/Geraetedaten.h"

namespace instrument {

// True when a correction is still active (the caller must stop); offers to clear them first.
bool CheckKorr(const Geraetedaten &d);

} // namespace instrument
