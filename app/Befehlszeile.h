// The command line of one start.
//
// It is read twice. Before the application object exists, Qt's own options
// (-platform xcb, -style fusion, with their values) are still among the
// arguments, so single-dash words the program does not know and stray
// arguments pass for now; --help, --version and a plainly wrong option end
// the start there, before anything needs a display. Once QApplication has
// taken its own options out, the second reading refuses whatever is left.
#pragma once

#include "app/Programm.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

class QTextStream;

namespace app {

struct Befehl {
    enum Art { Starten, Hilfe, Version, Fehler };
    Art art = Starten;
    Startoptionen optionen;
    // For Fehler: what is wrong, in one sentence.
    QString fehler;
};

class Befehlszeile {
public:
    Befehlszeile();
    // argumente start with the program's name; vorQt: QApplication has not
    // seen them yet.
    Befehl Lesen(const QStringList &argumente, bool vorQt);
    QString Hilfetext() const { return m_parser.helpText(); }

private:
    QStringList OhneQtOptionen(const QStringList &argumente) const;

    QCommandLineParser m_parser;
    const QCommandLineOption m_hilfe;
    const QCommandLineOption m_version;
    const QCommandLineOption m_sprache;
    const QCommandLineOption m_pruefstand;
    const QCommandLineOption m_alleOeffnen;
};

// What --version prints: program, version and edition, then the bus library
// in use.
QString Versionstext();

// Answers a Befehl that ends the start: help and version go to aus, an error
// to fehler. Returns the exit code, 0 or 2 for a wrong command line.
int Beantworten(const Befehl &befehl, const Befehlszeile &zeile, QTextStream &aus,
                QTextStream &fehler);

} // namespace app
