// The dialog seam: every message box, question, file dialog, printer set-up
// and modal window of the program goes through the installed Dialoge, so that
// a test can see what a technician would have seen and answer for them.
#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace ui {

// Keins: a plain box without an icon.
enum class Symbol { Information, Warnung, Kritisch, Frage, Keins };

// Result of a common dialog that the user cancelled.
constexpr int AbbruchFehler = 32755;

class Dialoge {
public:
    virtual ~Dialoge() = default;
    virtual void Meldung(Symbol symbol, const QString &titel, const QString &text) = 0;
    // Yes/No question; true for Yes.
    virtual bool FrageJaNein(const QString &titel, const QString &text) = 0;
    // File names; empty when the user cancelled.
    virtual QString DateiOeffnenName(QWidget *eltern, const QString &titel,
                                     const QString &verzeichnis, const QString &filter) = 0;
    virtual QString DateiSpeichernName(QWidget *eltern, const QString &titel,
                                       const QString &vorschlag, const QString &filter) = 0;
    // 0 when set up, AbbruchFehler when cancelled, another number on failure.
    virtual int DruckerEinrichten(QWidget *eltern, const QString &titel) = 0;
    // Runs a window modally and returns its result code.
    virtual int Modal(QDialog *dialog) = 0;
};

Dialoge &dialoge();
// Installs a seam and returns the one it replaces; nullptr restores Qt's dialogs.
Dialoge *SetzeDialoge(Dialoge *neu);

// Where Qt's file dialogs start, per kind of file: the folder used last for
// that kind, else the user's documents folder. The program keeps the folders
// in its settings; without a keeper installed they last for the run.
struct Ordnerablage {
    std::function<QString(const QString &art)> Lesen;
    std::function<void(const QString &art, const QString &ordner)> Merken;
};
void SetzeOrdnerablage(Ordnerablage ablage);
// The kind of file a dialog filter stands for: the extensions it names
// ("lin", "kdm lin"); empty for a filter of all files.
QString Dateiart(const QString &filter);
// What a file dialog of this kind starts with: a suggestion with a folder
// stands; a bare file name, or none, goes into the folder for the kind.
QString Startpfad(const QString &vorschlag, const QString &art);

class QtDialoge : public Dialoge {
public:
    void Meldung(Symbol symbol, const QString &titel, const QString &text) override;
    bool FrageJaNein(const QString &titel, const QString &text) override;
    QString DateiOeffnenName(QWidget *eltern, const QString &titel, const QString &verzeichnis,
                             const QString &filter) override;
    QString DateiSpeichernName(QWidget *eltern, const QString &titel, const QString &vorschlag,
                               const QString &filter) override;
    int DruckerEinrichten(QWidget *eltern, const QString &titel) override;
    int Modal(QDialog *dialog) override;
};

} // namespace ui
