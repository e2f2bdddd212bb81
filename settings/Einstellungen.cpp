/*
 * Stores and reads the application's settings as INI files in one configuration folder, one file
 * per application name. Every access opens its own QSettings on the file and keeps no handle, so a
 * read sees whatever the last write synced. Typed helpers wrap the string pair Lese/Schreibe for
 * language, port, window placement, recent files, print options, report fields and a report
 * counter. Most keys go to the product's file; port names go to a file of their own.
 */
#include "settings/Einstellungen.h"

#include "ui/Edition.h"
#include "ui/Rahmen.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace settings {

bool ErstStart = false;

namespace {
// An empty value means the default folder; only SetzeOrdner sets it.
QString g_ordner;

QString Produkt() {
    return ui::Produktname();
}

// Section and key as one QSettings key; "General" is QSettings' own name for
// keys without a group, so sections never collide with it.
QString Pfad(const QString &abschnitt, const QString &schluessel) {
    return abschnitt + QLatin1Char('/') + schluessel;
}
} // namespace

// The default is computed again on every call: the generic config location plus "/KVXKonfig".
QString Ordner() {
    if (g_ordner.isEmpty()) {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/KVXKonfig");
    }
    return g_ordner;
}

// Passing an empty string goes back to the default folder.
void SetzeOrdner(const QString &ordner) {
    g_ordner = ordner;
}

QString DateiFuer(const QString &anwendung) {
    return Ordner() + QLatin1Char('/') + anwendung + QStringLiteral(".ini");
}

QString Lese(const QString &anwendung, const QString &abschnitt, const QString &schluessel,
             const QString &vorgabe) {
    QSettings s(DateiFuer(anwendung), QSettings::IniFormat);
    return s.value(Pfad(abschnitt, schluessel), vorgabe).toString();
}

// The folder is created first so the file can be written into it. sync() flushes at once, so the
// next Lese, which opens a new QSettings, already sees the value.
void Schreibe(const QString &anwendung, const QString &abschnitt, const QString &schluessel,
              const QString &wert) {
    QDir().mkpath(Ordner());
    QSettings s(DateiFuer(anwendung), QSettings::IniFormat);
    s.setValue(Pfad(abschnitt, schluessel), wert);
    s.sync();
}

bool Vorhanden(const QString &anwendung, const QString &abschnitt, const QString &schluessel) {
    QSettings s(DateiFuer(anwendung), QSettings::IniFormat);
    return s.contains(Pfad(abschnitt, schluessel));
}

// Only the keys directly inside the section are listed, not those of nested groups.
QStringList Schluessel(const QString &anwendung, const QString &abschnitt) {
    QSettings s(DateiFuer(anwendung), QSettings::IniFormat);
    s.beginGroup(abschnitt);
    return s.childKeys();
}

// "NONE" is returned while no language has been stored yet.
QString LeseSprache() {
    return Lese(Produkt(), QStringLiteral("International"), QStringLiteral("Language"),
                QStringLiteral("NONE"));
}

// 1000 stores DEU, 3000 stores CZH, and any other value stores ENG.
void SchreibeSprache(int sprachBasis) {
    QString wert = QStringLiteral("ENG");
    if (sprachBasis == 1000) {
        wert = QStringLiteral("DEU");
    } else if (sprachBasis == 3000) {
        wert = QStringLiteral("CZH");
    }
    Schreibe(Produkt(), QStringLiteral("International"), QStringLiteral("Language"), wert);
}

// A missing or non-numeric value reads as 0. For example, " 3 " gives 3 after trimming, while
// "COM3" gives 0.
int LesePort() {
    bool ok = false;
    const int port =
        Lese(Produkt(), QStringLiteral("Interface"), QStringLiteral("Port"), QStringLiteral("0"))
            .trimmed()
            .toInt(&ok);
    return ok ? port : 0;
}

void SchreibePort(int port) {
    Schreibe(Produkt(), QStringLiteral("Interface"), QStringLiteral("Port"), QString::number(port));
}

namespace {
// Port names go to the separate file ZT_COMPorts.ini, in section Interface, with a key such as
// "3PortName" for port 3.
const QString kPortNamen = QStringLiteral("ZT_COMPorts");
QString PortSchluessel(int port) {
    return QString::number(port) + QStringLiteral("PortName");
}
} // namespace

QString LesePortName(int port, const QString &vorgabe) {
    return Lese(kPortNamen, QStringLiteral("Interface"), PortSchluessel(port), vorgabe);
}

// Keeps the first 50 characters, then removes only leading spaces; trailing spaces stay. For
// example, "  COM3 " becomes "COM3 ".
QString PortNameZuschneiden(const QString &name) {
    QString n = name.left(50);
    int i = 0;
    while (i < n.size() && n.at(i) == QLatin1Char(' ')) {
        ++i;
    }
    return n.mid(i);
}

void SchreibePortName(int port, const QString &name) {
    Schreibe(kPortNamen, QStringLiteral("Interface"), PortSchluessel(port),
             PortNameZuschneiden(name));
}

namespace {
// The default is used both as the stored fallback and as the result when the stored text does not
// parse as an integer.
int LeseZahl(const QString &abschnitt, const QString &schluessel, int vorgabe) {
    bool ok = false;
    const int wert =
        Lese(Produkt(), abschnitt, schluessel, QString::number(vorgabe)).trimmed().toInt(&ok);
    return ok ? wert : vorgabe;
}
const QString kMdi = QStringLiteral("MDI Settings");
} // namespace

// Defaults are state 2, size 9000 by 6000 and position 0,0. gespeichert is true only when a SizeX
// key exists in the file.
Platzierung LesePlatzierung() {
    Platzierung p;
    p.zustand = LeseZahl(kMdi, QStringLiteral("State"), 2);
    p.breite = LeseZahl(kMdi, QStringLiteral("SizeX"), 9000);
    p.hoehe = LeseZahl(kMdi, QStringLiteral("SizeY"), 6000);
    p.oben = LeseZahl(kMdi, QStringLiteral("Top"), 0);
    p.links = LeseZahl(kMdi, QStringLiteral("Left"), 0);
    p.gespeichert = Vorhanden(Produkt(), kMdi, QStringLiteral("SizeX"));
    return p;
}

// Size and position are written only for state 0. For any other state the previously saved size
// and position stay as they were.
void SchreibePlatzierung(const Platzierung &p) {
    Schreibe(Produkt(), kMdi, QStringLiteral("State"), QString::number(p.zustand));
    if (p.zustand == 0) {
        Schreibe(Produkt(), kMdi, QStringLiteral("SizeX"), QString::number(p.breite));
        Schreibe(Produkt(), kMdi, QStringLiteral("SizeY"), QString::number(p.hoehe));
        Schreibe(Produkt(), kMdi, QStringLiteral("Top"), QString::number(p.oben));
        Schreibe(Produkt(), kMdi, QStringLiteral("Left"), QString::number(p.links));
    }
}

namespace {
const QString kRecent = QStringLiteral("Recent Files");
QString RecentSchluessel(int i) {
    return QStringLiteral("RecentFile%1").arg(i);
}
} // namespace

// The result is empty unless RecentFile1 holds a non-empty value. Otherwise up to four values are
// taken, in the order QSettings lists the section's keys.
QStringList LetzteDateien() {
    if (Lese(Produkt(), kRecent, RecentSchluessel(1)).isEmpty()) {
        return {};
    }
    QStringList dateien;
    for (const QString &k : Schluessel(Produkt(), kRecent)) {
        if (dateien.size() == 4) {
            break; // the menus have four entries
        }
        dateien << Lese(Produkt(), kRecent, k);
    }
    return dateien;
}

// A new f shifts slots 1 to 3 down into 2 to 4, overwriting slot 4, and then takes slot 1. Empty
// slots are not copied: if slot 2 is empty, slot 3 still moves to 4 and slot 1 to 2. A file
// already listed keeps its place.
void LetzteDateiHinzufuegen(const QString &f) {
    if (!LetzteDateien().contains(f)) {
        for (int i = 3; i >= 1; --i) {
            const QString wert = Lese(Produkt(), kRecent, RecentSchluessel(i));
            if (!wert.isEmpty()) {
                Schreibe(Produkt(), kRecent, RecentSchluessel(i + 1), wert);
            }
        }
        Schreibe(Produkt(), kRecent, RecentSchluessel(1), f);
    }
    // The menus show the list as it now stands, whether f was new or not.
    if (ui::Rahmen *r = ui::rahmen()) {
        r->FuelleLetzteDateien();
    }
}

namespace {
const QString kPrint = QStringLiteral("Print");
// A missing key counts as on. Only the exact text "1" after trimming is on.
bool LeseSchalter(const QString &schluessel) {
    return Lese(Produkt(), kPrint, schluessel, QStringLiteral("1")).trimmed() == QLatin1String("1");
}
} // namespace

QString LeseDateiordner(const QString &art) {
    return Lese(Produkt(), QStringLiteral("Folders"), art);
}

void SchreibeDateiordner(const QString &art, const QString &ordner) {
    Schreibe(Produkt(), QStringLiteral("Folders"), art, ordner);
}

// Margins stay as strings. Each default is the value the Druckeinstellungen member already holds.
Druckeinstellungen LeseDruckeinstellungen() {
    Druckeinstellungen d;
    d.oben = Lese(Produkt(), kPrint, QStringLiteral("Space Top"), d.oben);
    d.unten = Lese(Produkt(), kPrint, QStringLiteral("Space bottom"), d.unten);
    d.rechts = Lese(Produkt(), kPrint, QStringLiteral("Space Right"), d.rechts);
    d.links = Lese(Produkt(), kPrint, QStringLiteral("Space Left"), d.links);
    d.druckdatum = LeseSchalter(QStringLiteral("Option Printdate"));
    d.bemerkung = LeseSchalter(QStringLiteral("Option Remark"));
    return d;
}

void SchreibeDruckeinstellungen(const Druckeinstellungen &d) {
    Schreibe(Produkt(), kPrint, QStringLiteral("Space Top"), d.oben);
    Schreibe(Produkt(), kPrint, QStringLiteral("Space bottom"), d.unten);
    Schreibe(Produkt(), kPrint, QStringLiteral("Space Right"), d.rechts);
    Schreibe(Produkt(), kPrint, QStringLiteral("Space Left"), d.links);
    Schreibe(Produkt(), kPrint, QStringLiteral("Option Printdate"),
             d.druckdatum ? QStringLiteral("1") : QStringLiteral("0"));
    Schreibe(Produkt(), kPrint, QStringLiteral("Option Remark"),
             d.bemerkung ? QStringLiteral("1") : QStringLiteral("0"));
}

// Unlike the print switches, a missing key here means off; only "1" turns it on.
bool LeseJournalPflicht() {
    return Lese(Produkt(), QStringLiteral("Journal"), QStringLiteral("Required")).trimmed() ==
           QLatin1String("1");
}

void SchreibeJournalPflicht(bool pflicht) {
    Schreibe(Produkt(), QStringLiteral("Journal"), QStringLiteral("Required"),
             pflicht ? QStringLiteral("1") : QStringLiteral("0"));
}

namespace {
const QString kBericht = QStringLiteral("Calibration Report");

// Each INI key is paired with a member pointer so reading and writing walk the same list and
// cannot drift apart.
struct Berichtsfeld {
    const char *schluessel;
    QString Berichtseinstellungen::*feld;
};
const Berichtsfeld kBerichtsfelder[] = {
    {"Laboratory", &Berichtseinstellungen::labor},
    {"Address", &Berichtseinstellungen::adresse},
    {"Customer", &Berichtseinstellungen::kunde},
    {"Order", &Berichtseinstellungen::auftrag},
    {"Technician", &Berichtseinstellungen::techniker},
    {"Reference Instrument", &Berichtseinstellungen::referenzgeraet},
    {"Reference Certificate", &Berichtseinstellungen::zertifikat},
    {"Ambient Temperature", &Berichtseinstellungen::umgebungTemperatur},
    {"Ambient Humidity", &Berichtseinstellungen::umgebungFeuchte},
    {"Uncertainty", &Berichtseinstellungen::unsicherheit},
    {"Tolerance Class", &Berichtseinstellungen::toleranzklasse},
    {"Tolerance", &Berichtseinstellungen::toleranzwert},
    {"Moisture Tolerance", &Berichtseinstellungen::feuchteToleranz},
    {"Remarks", &Berichtseinstellungen::bemerkungen},
};
} // namespace

Berichtseinstellungen LeseBerichtseinstellungen() {
    Berichtseinstellungen b;
    for (const Berichtsfeld &f : kBerichtsfelder) {
        b.*f.feld = Lese(Produkt(), kBericht, QString::fromLatin1(f.schluessel), b.*f.feld);
    }
    // Open is on unless the stored text is exactly "0"; a missing key or any other text counts as
    // on.
    b.oeffnen = Lese(Produkt(), kBericht, QStringLiteral("Open"), QStringLiteral("1")) !=
                QLatin1String("0");
    return b;
}

void SchreibeBerichtseinstellungen(const Berichtseinstellungen &b) {
    for (const Berichtsfeld &f : kBerichtsfelder) {
        Schreibe(Produkt(), kBericht, QString::fromLatin1(f.schluessel), b.*f.feld);
    }
    Schreibe(Produkt(), kBericht, QStringLiteral("Open"),
             b.oeffnen ? QStringLiteral("1") : QStringLiteral("0"));
}

// The stored counter is raised and written back before the number is returned. A missing or
// unparsable counter reads as 0, so the first number ends in "-0001". A counter of 41 gives
// "-0042". The counter does not depend on jahr, and past 9999 the number simply grows wider.
QString NaechsteBerichtsnummer(int jahr) {
    const int n = Lese(Produkt(), kBericht, QStringLiteral("Last Number")).toInt() + 1;
    Schreibe(Produkt(), kBericht, QStringLiteral("Last Number"), QString::number(n));
    return QStringLiteral("%1-%2").arg(jahr).arg(n, 4, 10, QLatin1Char('0'));
}

// An unparsable code, or one outside 0 to 65535, falls back to STANDARD_FREIGABECODE.
int LeseFreigabecode() {
    bool ok = false;
    const int code = Lese(Produkt(), QStringLiteral("Interface"), QStringLiteral("WriteEnableCode"))
                         .trimmed()
                         .toInt(&ok);
    return ok && code >= 0 && code <= 65535 ? code : STANDARD_FREIGABECODE;
}

} // namespace settings
