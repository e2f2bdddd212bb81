// The instrument table: one slot per instrument window, slot 0 never given
// to a window. Slots grow one at a time and never shrink during a run.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

class QAction;
class QWidget;

namespace bus {

// What the main frame and the search need of an instrument window.
class Instrumentfenster {
public:
    virtual ~Instrumentfenster() = default;
    virtual QWidget *Widget() = 0;
    virtual bool LeseEchtzeit() = 0;
    virtual void CheckLoggerDaten() = 0;
    // A curve or material operation is in a long bus dialogue.
    virtual bool Beschaeftigt() const = 0;
    // Runs the unload sequence; false when the window refused to close.
    virtual bool Entladen() = 0;
    // The window's own menu bar entries (menus and plain entries), shown in
    // the frame's menu bar while it is active.
    virtual QList<QAction *> Menueleiste() = 0;
    virtual void SetzeSchnittstellenmenue(bool aktiv) = 0;
    // Binds the window to its slot, sets its caption and shows it, which runs
    // its load sequence.
    virtual void Oeffnen(int slot, const QString &titel, const QString &dateiname) = 0;
    virtual void NachVorne() = 0;
    // The window became the active one, or stopped being it.
    virtual void Aktivieren() = 0;
    virtual void FokusVerloren() = 0;
    virtual void FuelleLetzteDateien() = 0;
};

struct Slot {
    int16_t Basisadresse = 0;
    bool Frei = false;
    bool Geaendert = false;
};

extern std::vector<Slot> GeraeteTabelle;
extern std::vector<Instrumentfenster *> GeraeteFenster;

// Creates an empty instrument window; installed by the program.
using Fensterfabrik = Instrumentfenster *(*)();
extern Fensterfabrik FensterErzeugen;

// Takes a slot and shows a new window in it; returns the slot.
int OeffneFenster(const QString &titel, int16_t basisadresse);

// Resets both arrays to the single slot 0.
void TabelleAnlegen();
// Lowest free slot from 1 upwards, marked taken; grows the table when none is free.
int FreierPlatz();
// True when any slot from 1 on is taken.
bool SlotInBenutzung();
// The slot in use that holds this base address, or 0.
int SlotMitAdresse(int16_t basisadresse);

} // namespace bus
