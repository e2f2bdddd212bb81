// The per-user settings store: application, section and key, every value a
// text. One INI file per application name in the user's configuration folder.
#pragma once

#include <QString>
#include <QStringList>

namespace settings {

// True while a settings dialog is shown at start-up because its setting was absent.
extern bool ErstStart;

// Folder holding the INI files; tests point it at a fresh folder.
QString Ordner();
void SetzeOrdner(const QString &ordner);
QString DateiFuer(const QString &anwendung);

QString Lese(const QString &anwendung, const QString &abschnitt, const QString &schluessel,
             const QString &vorgabe = QString());
void Schreibe(const QString &anwendung, const QString &abschnitt, const QString &schluessel,
              const QString &wert);
bool Vorhanden(const QString &anwendung, const QString &abschnitt, const QString &schluessel);
// The keys of a section in the order the store lists them.
QStringList Schluessel(const QString &anwendung, const QString &abschnitt);

// Language: "DEU", "ENG", "CZH", or "NONE" when absent.
QString LeseSprache();
void SchreibeSprache(int sprachBasis);

// Port: 0 when absent or not a number.
int LesePort();
void SchreibePort(int port);
// The stored name of a port, or vorgabe when none is stored.
QString LesePortName(int port, const QString &vorgabe);
// Stores at most 50 characters, leading blanks removed.
void SchreibePortName(int port, const QString &name);
QString PortNameZuschneiden(const QString &name);

struct Platzierung {
    int zustand = 2;   // 0 normal, 1 minimised, 2 maximised
    int breite = 9000; // twips
    int hoehe = 6000;
    int oben = 0;
    int links = 0;
    // False until a normal exit stored size and position (the first start).
    bool gespeichert = false;
};
Platzierung LesePlatzierung();
// Writes the state always, size and position only in state 0.
void SchreibePlatzierung(const Platzierung &p);

// The recent files to show in the menus: nothing when "RecentFile1" is
// absent or empty, otherwise the section's first four values.
QStringList LetzteDateien();
// Puts f first unless it already stands among the shown entries; the
// recent-file menus follow.
void LetzteDateiHinzufuegen(const QString &f);

// The folder a file dialog starts in for a kind of file (ui::Dateiart),
// the one a file of that kind was last opened from or saved to.
QString LeseDateiordner(const QString &art);
void SchreibeDateiordner(const QString &art, const QString &ordner);

struct Druckeinstellungen {
    QString oben = QStringLiteral("5");
    QString unten = QStringLiteral("5");
    QString rechts = QStringLiteral("5");
    QString links = QStringLiteral("15");
    bool druckdatum = true;
    bool bemerkung = true;
};
Druckeinstellungen LeseDruckeinstellungen();
void SchreibeDruckeinstellungen(const Druckeinstellungen &d);

// Labs that must trace every write refuse writes the journal cannot keep
// ("Journal"/"Required" = 1); off unless set.
bool LeseJournalPflicht();
void SchreibeJournalPflicht(bool pflicht);

// What a calibration report asks for that the program cannot know, kept
// between runs in section "Calibration Report" as typed (numbers in the
// user's format).
struct Berichtseinstellungen {
    QString labor;
    QString adresse;
    QString kunde;
    QString auftrag;
    // Empty: the computer's user.
    QString techniker;
    QString referenzgeraet;
    QString zertifikat;
    QString umgebungTemperatur;
    QString umgebungFeuchte;
    // Expanded uncertainty (k = 2) for all references.
    QString unsicherheit;
    // "AA", "A", "B" or "FIX" for the thermometer; the fixed values of the
    // thermometer and of the moisture meter.
    QString toleranzklasse = QStringLiteral("A");
    QString toleranzwert;
    QString feuchteToleranz;
    QString bemerkungen;
    bool oeffnen = true;
};
Berichtseinstellungen LeseBerichtseinstellungen();
void SchreibeBerichtseinstellungen(const Berichtseinstellungen &b);
// The next report number: the year and a count that runs on across years,
// "2026-0001"; each call gives a new one.
QString NaechsteBerichtsnummer(int jahr);

// The write-enable code written before curve and identifier writes: the
// instruments' fixed word, unless "Interface"/"WriteEnableCode" names another
// (a 16-bit number; anything else counts as absent).
constexpr int STANDARD_FREIGABECODE = 4711;
int LeseFreigabecode();

} // namespace settings
