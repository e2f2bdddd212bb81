// The one interface between the instrument window and its tabs. The window
// keeps its tabs in one list in tab-index order and knows nothing else of
// them; a tab knows its window only through the shared context.
#pragma once

#include "instrument/Fensterkontext.h"

#include "files/Kurvendatei.h"

#include <QWidget>

namespace tabs {

class Registerseite : public QWidget {
    Q_OBJECT
public:
    Registerseite(instrument::Fensterkontext &kontext, QWidget *eltern);

    // The caption's text number, and the caption itself, which may add to it.
    virtual int Textnummer() const = 0;
    virtual QString Reitertext() const;
    // All captions of the tab in the current language.
    virtual void SetzeTexte() {}
    // Runs whenever the tab becomes the shown one, however it was chosen.
    virtual void Eintritt() {}
    // The instrument is identified: its channels and type are known.
    virtual void NachIdentifikation() {}
    // The window's load sequence is over: `erkannt` when the instrument was
    // identified, `angeboten` when its type offers this tab.
    virtual void NachLaden(bool erkannt, bool angeboten) {
        (void)erkannt;
        (void)angeboten;
    }
    // The instrument was written from outside the window (a restore from
    // the change history): what the tab keeps as the instrument's state is
    // no longer known to be it.
    virtual void Veraltet() {}
    // The window became the active one.
    virtual void Aktiviert() {}
    // The poll timer's visit; false when the instrument stopped answering.
    virtual bool Abfrage() { return true; }
    // The window closes.
    virtual void Entladen() {}

    // Files. The type of the tab's files for the dialogs (1: *.lin, 2: *.kdm),
    // 0 for a tab without files.
    virtual int Dateityp() const { return 0; }
    // What the tab writes after the header; 0, or the run-time error number
    // that stops the writing (a cell that holds no number), or a negative
    // number when the tab has already told the user why.
    virtual int DateiText(const QString &kopf, QString &text) {
        text = kopf;
        return 0;
    }
    // The window shows a file without an instrument, in this tab.
    virtual void Dateifenster() {}
    // Reads a file's text into the tab, showing what the reading needs to
    // say; false after a run-time error.
    virtual bool DateiLesen(const QString &text) {
        (void)text;
        return true;
    }

    // An edit the user made that is not yet saved to a file.
    void Bearbeitet();

protected:
    // The window's file commands, for the tab's load and save buttons.
    void DateiOeffnen(int typ);
    void DateiSpeichernUnter(int typ);
    // After a curve was read from a file: the window holds nothing unsaved.
    void DateiGeladen();
    // Says in the window's status line that a write went into the instrument.
    void Bestaetigt();
    // A run-time error while reading a file; the unknown-format text leads
    // when the error came before the file's data.
    static void Lesefehler(int nummer, bool vorDenDaten);
    // True when a file read is refused, after the box that says why; a
    // refused file changes nothing in the window.
    static bool Abgelehnt(const files::Gelesen &g, bool fehlerVorDenDaten);

    instrument::Fensterkontext &m_kontext;
};

// A tab that the window shows although the type offers nothing for it yet.
class LeereSeite : public Registerseite {
    Q_OBJECT
public:
    LeereSeite(instrument::Fensterkontext &kontext, int textnummer, QWidget *eltern);
    int Textnummer() const override { return m_textnummer; }

private:
    int m_textnummer;
};

} // namespace tabs
