#include "tabs/Kurventext.h"

#include "bus/Zugriff.h"
#include "bus/Zustand.h"
#include "texts/Texte.h"

#include <QLocale>

#include <charconv>

namespace tabs {

using namespace curves;

QString WiderstandText(double r) {
    return bus::FormatDezimal(r, 5);
}

QString TemperaturText(double t) {
    return bus::FormatDezimal(t, 3);
}

QString RechenWiderstandText(double r) {
    if (r < 100.0) {
        return bus::FormatDezimal(r, 5);
    }
    return bus::FormatDezimal(r, 4) + QLatin1Char('0');
}

// A single's nearest binary value can lie more than half a unit of the last
// shown decimal away from its text (138.5055 is stored as 138.505493…), so
// formatting the binary value would show a written point as changed.
double AlsDezimal(float wert) {
    char puffer[32];
    const auto geschrieben = std::to_chars(puffer, puffer + sizeof puffer, wert);
    double ergebnis = wert;
    std::from_chars(puffer, geschrieben.ptr, ergebnis);
    return ergebnis;
}

QString GespeicherterWiderstandText(float r) {
    return r == static_cast<float>(UNBEKANNT) ? Unbekannt() : WiderstandText(AlsDezimal(r));
}

QString GespeicherteTemperaturText(float t) {
    return t == static_cast<float>(UNBEKANNT) ? Unbekannt() : TemperaturText(AlsDezimal(t));
}

QString EinzelText(float wert) {
    QLocale ort;
    ort.setNumberOptions(QLocale::OmitGroupSeparator);
    return ort.toString(AlsDezimal(wert), 'g', QLocale::FloatingPointShortest);
}

QString Laufzeitbeschreibung(Fehler fehler) {
    struct Zeile {
        Fehler fehler;
        const char *deutsch;
        const char *englisch;
        const char *tschechisch;
    };
    static const Zeile zeilen[] = {
        {Fehler::DivisionDurchNull, "Division durch Null", "Division by zero", "Dělení nulou"},
        {Fehler::Ueberlauf, "Überlauf", "Overflow", "Přetečení"},
        {Fehler::Typfehler, "Typen unverträglich", "Type mismatch", "Nesoulad typů"},
    };
    for (const Zeile &z : zeilen) {
        if (z.fehler == fehler) {
            const char *text = texts::SprachBasis == 1000   ? z.deutsch
                               : texts::SprachBasis == 3000 ? z.tschechisch
                                                            : z.englisch;
            return QString::fromUtf8(text);
        }
    }
    return QString();
}

QString Laufzeitmeldung(Fehler fehler) {
    return bus::Fehlerpraefix + QString::number(Laufzeitfehler(fehler)) + QStringLiteral(": ") +
           Laufzeitbeschreibung(fehler);
}

} // namespace tabs
