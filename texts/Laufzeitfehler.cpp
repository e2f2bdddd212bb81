/*
 * Maps the run-time error numbers of Laufzeitfehler to a description in the language SprachBasis
 * selects. It builds the full message from text 702, the number and that description.
 */
#include "texts/Laufzeitfehler.h"

#include "texts/Texte.h"

namespace texts {

QString Laufzeitbeschreibung(int nummer) {
    struct Zeile {
        int nummer;
        const char *deutsch;
        const char *englisch;
        const char *tschechisch;
    };
    static const Zeile zeilen[] = {
        {Ueberlauf, "Überlauf", "Overflow", "Přetečení"},
        {DivisionDurchNull, "Division durch Null", "Division by zero", "Dělení nulou"},
        {Typfehler, "Typen unverträglich", "Type mismatch", "Nesoulad typů"},
        {DateiNichtGefunden, "Datei nicht gefunden", "File not found", "Soubor nenalezen"},
        {EinAusgabefehler, "Fehler beim Gerät-E/A", "Device I/O error",
         "Chyba vstupu/výstupu zařízení"},
        {DatentraegerVoll, "Datenträger voll", "Disk full", "Disk je plný"},
        {Dateizugriff, "Fehler beim Zugriff auf Pfad/Datei", "Path/File access error",
         "Chyba přístupu k cestě nebo souboru"},
        {Druckerfehler, "Druckerfehler", "Printer error", "Chyba tiskárny"},
    };
    for (const Zeile &z : zeilen) {
        if (z.nummer == nummer) {
            // SprachBasis 1000 selects German and 3000 Czech. Any other value gives English, the
            // same default SprachOffsetFuer uses.
            const char *text = SprachBasis == 1000   ? z.deutsch
                               : SprachBasis == 3000 ? z.tschechisch
                                                     : z.englisch;
            return QString::fromUtf8(text);
        }
    }
    // An unlisted number gives an empty description, so Laufzeitmeldung(5) ends in "5: " with
    // nothing after it.
    return QString();
}

QString Laufzeitmeldung(int nummer) {
    return HoleText(702) + QLatin1Char(' ') + QString::number(nummer) + QStringLiteral(": ") +
           Laufzeitbeschreibung(nummer);
}

} // namespace texts
