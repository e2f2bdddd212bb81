// The guards every write of curves, materials, configurations and
// identifiers runs first: a logger that holds records must not have its
// instrument's meaning changed under them, and a user curve is only written
// while the offset and scale corrections are zero. A guard that needs the
// user's answer returns the question; the caller asks and calls again.
#pragma once

#include "dienste/Zugang.h"

namespace dienste {

struct Schutzfreigabe {
    // Whether the logger holds records, where the caller knows it already;
    // otherwise the guard asks the instrument.
    std::optional<bool> loggerDaten;
    // The user agreed to clear active corrections.
    bool korrekturenLoeschen = false;
};

// The record count (command 228); -38 means the instrument has no logger.
// Sets `daten`; the result is the code of a failed read, else 0.
int16_t LoggerDatenLesen(const Zugang &zugang, bool &daten);

// Sperre::Keine when the write may go on; else why not, with the code of a
// failed read in `ergebnis.code`.
void LoggerPruefen(const Zugang &zugang, const Schutzfreigabe &freigabe, Ergebnis &ergebnis);

// Reads scale and offset; active ones either come back as the question, or,
// when the user agreed, are cleared and read again.
void KorrekturPruefen(const Zugang &zugang, const Schutzfreigabe &freigabe, Ergebnis &ergebnis);

} // namespace dienste
