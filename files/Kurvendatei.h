// The curve and configuration files of the instrument window: a thermometer
// curve with its adjustment table, one moisture curve with its reference
// table, a pressure configuration. Plain data in, text out, and back; the
// window decides which kind a file is read as (its instrument family), and
// shows the messages the reading asks for.
#pragma once

#include "encoders/Druckkonfiguration.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace files {

// The magic lines that end a file's free header; the first three are written.
const QStringList &Kennzeilen();
QString TemperaturKennzeile();
QString FeuchteKennzeile();
QString DruckKennzeile();

// The kind of a file by its magic line: the tab that shows it (1 thermometer
// curve, 2 moisture curve, 7 pressure configuration), or 0 without one.
int Dateiart(const QString &text);

// A value with exactly d decimals, a point whatever the locale, "-0.49".
QString Festkomma(double wert, int stellen);
// Fields each padded to the next 14-column print zone but the last, CR LF.
QString Feldzeile(const QStringList &felder);

struct Kurvenpunkt {
    QString nummer;
    double x = 0;
    double y = 0;
};

struct Referenzzeile {
    // Thermometer references carry T ist, resistance, T soll (T ist absent in
    // old two-field lines); moisture references internal value and moisture
    // in a and b.
    std::optional<double> a;
    double b = 0;
    double c = 0;
};

struct Temperaturkurve {
    std::vector<Kurvenpunkt> punkte;
    std::vector<Referenzzeile> referenzen;
};

struct Feuchtekurve {
    int kurvennummer = 1;
    std::vector<Kurvenpunkt> punkte; // 20
    std::vector<Referenzzeile> referenzen;
};

QString TemperaturkurveText(const QString &kopf, const Temperaturkurve &k);
QString FeuchtekurveText(const QString &kopf, const Feuchtekurve &k);
// version: "1.5.0"; the double field in the user's decimal separator.
QString DruckText(const QString &kopf, const QString &version,
                  const encoders::Druckkonfiguration &k, QChar dezimalzeichen);

// What a reader found. `unbekannt`: the text 724 case happened (no magic
// line, a line without a blank, a value without a point, a count no curve
// holds). Whenever the reading failed, `punkte` is empty and `referenzen`
// unset: a window takes all of a file or nothing. `referenzen` is set only when the file
// has an adjustment section.
struct Gelesen {
    bool unbekannt = false;
    // A run-time error number (13: a number item that is no number, 9: a
    // parameter number outside the table), 0 when none.
    int laufzeitfehler = 0;
    bool datenErreicht = false;
    // The file ends before its stated counts (its points, references or
    // parameters), lacks a count line, or a line lacks or cuts a field.
    bool beschaedigt = false;
    // Any of the three: nothing of the file may be taken.
    bool Fehlerhaft() const { return unbekannt || beschaedigt || laufzeitfehler != 0; }
    std::vector<Kurvenpunkt> punkte;
    std::optional<std::vector<Referenzzeile>> referenzen;
};

Gelesen LiesTemperaturkurve(const QString &text);
Gelesen LiesFeuchtekurve(const QString &text);
// Fills k with what the file holds (kinds, codes, values); limits and names
// stay. `unbekannt` when the file has no header or no configuration.
Gelesen LiesDruck(const QString &text, encoders::Druckkonfiguration &k);

} // namespace files
