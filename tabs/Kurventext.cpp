/*
 * Turns curve values into the texts the thermometer-curve tab shows. Each value is first rounded
 * on its decimal digits and then formatted with a fixed number of decimals. Values the instrument
 * stores as singles are converted with AlsDezimal, unless they equal UNBEKANNT, which shows as
 * "---".
 */
#include "tabs/Kurventext.h"

#include "bus/Zugriff.h"
#include "bus/Zustand.h"
#include "texts/Laufzeitfehler.h"
#include "texts/Texte.h"

#include <QLocale>

#include <charconv>

namespace tabs {

using namespace curves;

// Each value is rounded once on its decimal digits, then formatted; the
// formatting itself then has nothing left to round.
QString WiderstandText(double r) {
    return bus::FormatDezimal(RundeDezimal(r, 5), 5);
}

QString TemperaturText(double t) {
    return bus::FormatDezimal(RundeDezimal(t, 3), 3);
}

QString RechenWiderstandText(double r) {
    // From 100 up, the value gets four formatted decimals and an appended "0". For example,
    // 123.4567 shows as 123.45670, so there are five digits after the separator on both sides of
    // 100.
    const double gerundet = GitterWiderstand(r);
    if (gerundet < 100.0) {
        return bus::FormatDezimal(gerundet, 5);
    }
    return bus::FormatDezimal(gerundet, 4) + QLatin1Char('0');
}

QString GespeicherterWiderstandText(float r) {
    // The sentinel is cast to float before the comparison, so a stored single matches it exactly.
    return r == static_cast<float>(UNBEKANNT) ? Unbekannt() : WiderstandText(AlsDezimal(r));
}

QString GespeicherteTemperaturText(float t) {
    return t == static_cast<float>(UNBEKANNT) ? Unbekannt() : TemperaturText(AlsDezimal(t));
}

QString EinzelText(float wert) {
    QLocale ort;
    // Without grouping, 12345.5 reads as one number, with no thousands separator inside it.
    ort.setNumberOptions(QLocale::OmitGroupSeparator);
    return ort.toString(AlsDezimal(wert), 'g', QLocale::FloatingPointShortest);
}

QString Laufzeitbeschreibung(Fehler fehler) {
    return texts::Laufzeitbeschreibung(Laufzeitfehler(fehler));
}

QString Laufzeitmeldung(Fehler fehler) {
    return bus::Fehlerpraefix + QString::number(Laufzeitfehler(fehler)) + QStringLiteral(": ") +
           Laufzeitbeschreibung(fehler);
}

} // namespace tabs
