// How the thermometer-curve tab writes numbers into its grids and boxes and
// reads them back: fixed decimals with the user's separator, "---" for a value
// that could not be read, and the boxes' texts taken as the user's locale.
#pragma once

#include "ui/Zahleingabe.h"

#include "curves/Kurvenmathe.h"

#include <QString>

namespace tabs {

// What a grid cell shows for a value the instrument did not give.
inline const QString &Unbekannt() {
    static const QString text = QStringLiteral("---");
    return text;
}

// Where a message joins two texts with a carriage return: the line break a
// message box shows.
inline QString Zeilenumbruch() {
    return QStringLiteral("\n");
}

// Resistances with five decimals, temperatures with three.
QString WiderstandText(double r);
QString TemperaturText(double t);
// A calculated resistance: five decimals below 100 Ω; from 100 Ω up four
// decimals and an appended "0", so that every resistance shows five.
QString RechenWiderstandText(double r);
// A value the instrument holds as a single: the text the grid wrote it from,
// or "---" for UNBEKANNT.
QString GespeicherterWiderstandText(float r);
QString GespeicherteTemperaturText(float t);
// A single as a message shows it: its shortest text, in the user's locale.
QString EinzelText(float wert);

using curves::AlsDezimal;

// A number in the user's locale, blanks around it allowed.
using ui::LiesZahl;

// The description of a run-time error of the calculations, in the user's language.
QString Laufzeitbeschreibung(curves::Fehler fehler);
// Text 702, a blank, the error number, ": " and the description.
QString Laufzeitmeldung(curves::Fehler fehler);

} // namespace tabs
