// Everything a calibration report states, as plain values: what the lab
// typed, what the program knows of the instrument and the adjustment, and
// the texts of the report's language. The PDF and the CSV are made of this.
#pragma once

#include "bericht/Berichtstabelle.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <vector>

namespace bericht {

struct Koeffizient {
    QString name;
    double wert = 0;
};

struct Berichtsdaten {
    // Header.
    QString labor;
    QString laborAdresse;
    QString nummer;
    QDateTime erstellt;
    QString programm;
    QString version;
    // Order.
    QString kunde;
    QString auftrag;
    QString techniker;
    QString referenzgeraet;
    QString referenzzertifikat;
    // NaN when not given.
    double umgebungTemperatur = std::nan("");
    double umgebungFeuchte = std::nan("");
    QString bemerkungen;
    QDate naechsteKalibrierung;
    // The instrument.
    QString typ;
    QString seriennummer;
    QString firmware;
    QString adresse;
    QString sensor;
    // The method with its coefficients.
    QString verfahren;
    std::vector<Koeffizient> koeffizienten;
    // The write the report documents; invalid and 0 when it documents the
    // curve in the instrument as found.
    QDateTime geschrieben;
    int64_t journalEintrag = 0;
    // The measurand's unit and the decimals its readings are shown with.
    QString einheit;
    int stellen = 3;
    Toleranzangabe toleranz;
    std::vector<Messpunkt> punkte;
};

// The report's words in one language; the lists hold one entry per column
// or verdict in the order of the table.
struct Berichtstexte {
    QString titel, nummer, datum, programm, labor, kunde, auftrag;
    QString geraet, typ, seriennummer, firmware, adresse, sensor;
    QString verfahren, referenzgeraet, zertifikat, geschrieben, journal;
    QString ergebnisse, diagramm, umgebung, umgebungTemperatur, umgebungFeuchte;
    QString bemerkungen, naechste, toleranz, techniker, pruefer, unterschrift;
    // "%1 %2": program and version.
    QString erzeugt;
    // "%1 of %2": page and pages.
    QString seite;
    // Reference, as found, its deviation, as left, its deviation, U,
    // tolerance, verdict as found, verdict as left.
    QStringList spalten;
    // Within, outside, undecidable, none.
    QStringList urteile;
    // As found, as left, tolerance band.
    QStringList legende;
    // The decision rule as the report states it.
    QString regel;
    // "%1" the class name, "%2" a, "%3" b; a fixed tolerance "%1" the value.
    QString klasse, fest;
};

QString Urteilstext(const Berichtstexte &texte, Urteil urteil);
// The tolerance as the report states it, e.g. class A: ±(0.15 + 0.002·|t|) °C.
QString Toleranztext(const Berichtstexte &texte, const Toleranzangabe &toleranz,
                     const QString &einheit, const class QLocale &ort);

} // namespace bericht
