// What the windows below the main frame may ask of it: the MDI area, the
// progress window, the toolbar buttons and the slot bookkeeping of the
// active instrument window.
#pragma once

#include <QString>
#include <cstdint>

class QMdiArea;
class QWidget;

namespace ui {

class Rahmen {
public:
    virtual ~Rahmen() = default;

    // Slot of an instrument window that has an instrument (0 = none); the poll
    // timer works only while it is not 0.
    int16_t KVX_Aktiv = 0;
    // Slot of the active instrument window (0 = none).
    int16_t KVX_IsActiveForm = 0;

    virtual QWidget *Fenster() = 0;
    virtual QMdiArea *Arbeitsflaeche() = 0;
    virtual void KVXButtonsAus() = 0;
    virtual void CheckMDIMenues() = 0;
    // Toolbar button by its index 1..9.
    virtual void SetzeSchaltflaeche(int index, bool aktiv) = 0;
    virtual bool SchaltflaecheAktiv(int index) const = 0;
    virtual void SetzeStatusCom(const QString &text) = 0;
    // Enables the interface commands: toolbar button 7 and the active
    // instrument window's interface menu entry.
    virtual void SchnittstelleFreigeben(bool frei) = 0;
    virtual void Sanduhr(bool an) = 0;

    // The commands an instrument window's menus share with the frame's.
    virtual void ZeigeSuchdialog() = 0;
    virtual void ZeigeSchnittstellendialog() = 0;
    virtual void ZeigeSprachdialog() = 0;
    virtual void ZeigeInfo() = 0;
    virtual void DruckerSetup() = 0;
    virtual void ZeigeBusmitschnitt() = 0;
    // The change history of the instrument at `adresse`, 0 for every one.
    // `kanaele`: the instrument's channels at the addresses after `adresse`.
    virtual void ZeigeAenderungen(int adresse, int kanaele = 1) = 0;
    // The simulated bench's panel, offered while the stand-in library runs.
    virtual void ZeigePruefstand() = 0;
    virtual bool PruefstandVerfuegbar() const = 0;
    // The print dialog for the records of this instrument window.
    virtual void DruckdialogZeigen(QWidget *instrumentfenster) = 0;
    virtual void HauptfensterSchliessen() = 0;
    // Shows the stored recent files in the frame's and every instrument window's menu.
    virtual void FuelleLetzteDateien() = 0;

    virtual void ZeigeFortschritt(const QString &titel, bool mitAbbrechen = false) = 0;
    virtual void SetzeFortschritt(int prozent) = 0;
    // The text on the bar, such as the time still to wait.
    virtual void SetzeFortschrittText(const QString &text) = 0;
    virtual bool FortschrittAbgebrochen() const = 0;
    virtual void SchliesseFortschritt() = 0;
};

// The installed frame, or nullptr before the main window exists.
Rahmen *rahmen();
void SetzeRahmen(Rahmen *r);

} // namespace ui
