// The correction guard: a user curve is only written or captured while the
// offset and scale corrections of the instrument are zero.
#pragma once

#include "instrument/Geraetedaten.h"

namespace instrument {

enum class Korrekturstand {
    Frei,      // no correction active (or none left after clearing)
    Aktiv,     // a correction stays: the user declined, or the instrument kept it
    Busfehler, // the check could not read or clear it; the error is shown already
    Stumm      // as Busfehler, and the instrument no longer answers
};

// Offers to clear active corrections first.
Korrekturstand PruefeKorrektur(const Geraetedaten &d);
// True when a correction is still active or unknown (the caller must stop).
bool CheckKorr(const Geraetedaten &d);

} // namespace instrument
