// The run-time errors the program reports by number, with their description
// in the current language: text 702, a blank, the number, ": " and this.
#pragma once

#include <QString>

namespace texts {

enum Laufzeitfehler : int {
    Ueberlauf = 6,
    DivisionDurchNull = 11,
    Typfehler = 13,
    DateiNichtGefunden = 53,
    EinAusgabefehler = 57,
    DatentraegerVoll = 61,
    Dateizugriff = 75,
    Druckerfehler = 482,
};

QString Laufzeitbeschreibung(int nummer);
// "Fehler 75: Pfad-/Dateizugriffsfehler"
QString Laufzeitmeldung(int nummer);

} // namespace texts
