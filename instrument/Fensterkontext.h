// What the tabs of one instrument window share with the window and with each
// other: the instrument's data, the busy flags that the main window and the
// other windows read, and the window's routines a tab may run.
#pragma once

#include "instrument/Geraetedaten.h"
#include "instrument/Messaufzeichnung.h"
#include "ui/Dialoge.h"

#include <cstdint>
#include <functional>

namespace instrument {

struct Fensterkontext {
    Geraetedaten Daten;

    bool KVX64_ReadR_Active = false;
    bool KVX64_ReadUser = false;
    bool KVX64_LinDarstellen = false;
    bool KVX52_ReadMat_Active = false;
    bool KVX52_ReadMaterialwahl = false;
    bool KVX52_UKdarstellen = false;
    bool KVX529_ReadR_Active = false;
    // User curves of a material-moisture meter, 0 .. 4: the curve tab and the
    // material list both count them.
    int16_t AnzahlUsr = 0;
    // Points of the temperature curve held by the window.
    int16_t Kennlinienpunkte = 0;
    // Set while the alarm tab puts values into its controls; the others tab
    // writes nothing meanwhile either.
    bool AlarmLesenAktiv = false;
    // The live values read, for the report and the CSV export.
    Messaufzeichnung Aufzeichnung;

    // The window's menu update, after a tab changed what its menus offer.
    std::function<void()> CheckMenues;
    // The window's file commands, for the tabs' load and save buttons: the
    // file type (1 curves, 2 moisture curves and configurations); the result
    // as the commands return it.
    std::function<int16_t(int)> DateiOeffnenProc;
    std::function<int16_t(int)> DateiSpeichernUnter;
    // Marks the data of one tab (the text number of its caption) as changed
    // and not yet saved; `Gespeichert` clears that mark when that data was
    // saved or loaded from a file. Each kind keeps its mark until then.
    std::function<void(int seite)> Geaendert;
    std::function<void(int seite)> Gespeichert;
    // A short confirmation in the window's status line after a write that
    // the instrument took, instead of a box.
    std::function<void(const QString &was)> Bestaetigen;
    // A note about the instrument that stays in sight on every tab and in
    // the window's tooltip (a calibration that is due).
    std::function<void(const QString &was)> Hinweis;
};

} // namespace instrument
