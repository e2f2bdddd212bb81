/*
 * Keeps the instrument table and the window list as two parallel vectors indexed by slot, both
 * started by TabelleAnlegen with slot 0 alone. Every search starts at 1, so slot 0 is never handed
 * out or matched.
 */
#include "bus/GeraeteTabelle.h"

namespace bus {

std::vector<Slot> GeraeteTabelle;
std::vector<Instrumentfenster *> GeraeteFenster;
Fensterfabrik FensterErzeugen = nullptr;

int OeffneFenster(const QString &titel, int16_t basisadresse) {
    // FreierPlatz already marks the slot taken and grows both vectors, so the index is valid in
    // each.
    const int slot = FreierPlatz();
    Instrumentfenster *f = FensterErzeugen();
    GeraeteFenster[static_cast<std::size_t>(slot)] = f;
    Slot &s = GeraeteTabelle[static_cast<std::size_t>(slot)];
    s.Basisadresse = basisadresse;
    s.Frei = false;
    // A window opened with base address 0 also gets its title as file name; one on the bus gets an
    // empty file name.
    f->Oeffnen(slot, titel, basisadresse != 0 ? QString() : titel);
    return slot;
}

void TabelleAnlegen() {
    GeraeteTabelle.assign(1, Slot{});
    GeraeteFenster.assign(1, nullptr);
}

int FreierPlatz() {
    for (std::size_t i = 1; i < GeraeteTabelle.size(); ++i) {
        if (GeraeteTabelle[i].Frei) {
            GeraeteTabelle[i].Frei = false;
            return static_cast<int>(i);
        }
    }
    // The new slot's fields are all zero, so it counts as taken.
    GeraeteTabelle.push_back(Slot{});
    GeraeteFenster.push_back(nullptr);
    return static_cast<int>(GeraeteTabelle.size() - 1);
}

bool SlotInBenutzung() {
    for (std::size_t i = 1; i < GeraeteTabelle.size(); ++i) {
        if (!GeraeteTabelle[i].Frei) {
            return true;
        }
    }
    return false;
}

int SlotMitAdresse(int16_t basisadresse) {
    for (std::size_t i = 1; i < GeraeteTabelle.size(); ++i) {
        if (!GeraeteTabelle[i].Frei && GeraeteTabelle[i].Basisadresse == basisadresse) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

} // namespace bus
