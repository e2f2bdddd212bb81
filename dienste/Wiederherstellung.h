// The way back to the state before a journalled write: the values the
// journal kept as "before" go out through the service that wrote them, with
// its guards and read-back, and are journalled as a write of their own.
#pragma once

#include "dienste/Schreibjournal.h"
#include "dienste/Schreibschutz.h"
#include "dienste/Zugang.h"

#include <QString>

#include <vector>

namespace dienste {

struct Wiederherstellung : Ergebnis {
    // The entry names a kind that can be written back and holds every
    // value before it; otherwise nothing went out.
    bool moeglich = true;
    // Another instrument answers at the address (or none): nothing went out.
    bool anderesGeraet = false;
    // The failure that stopped a sequence part-way, 0 when it ran through.
    int16_t abbruch = 0;
    // Values written and taken.
    int werte = 0;
};

// Kinds whose state before can be written back.
bool Wiederherstellbar(const QString &art);

// Writes the state before of the entry (`art`, its items) into the
// instrument at `adresse`, only when it still answers with `typkennung`
// (as the journal names it). A question comes back in `frage`: ask it, set
// the answer in `freigabe` and call again.
Wiederherstellung StelleWiederHer(const QString &art, int16_t adresse, const QString &typkennung,
                                  const std::vector<Journalposten> &posten, int32_t freigabecode,
                                  const Schutzfreigabe &freigabe, Fortschritt &fortschritt);

} // namespace dienste
