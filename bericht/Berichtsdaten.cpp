/*
 * Puts verdicts and tolerances into the report's words, using the templates in Berichtstexte and
 * the given locale for numbers.
 */
#include "bericht/Berichtsdaten.h"

#include <QLocale>

namespace bericht {

// An index outside urteile yields an empty string, as QStringList::value does.
QString Urteilstext(const Berichtstexte &texte, Urteil urteil) {
    return texte.urteile.value(static_cast<int>(urteil));
}

QString Toleranztext(const Berichtstexte &texte, const Toleranzangabe &toleranz,
                     const QString &einheit, const QLocale &ort) {
    auto zahl = [&ort](double x) { return ort.toString(x, 'g', QLocale::FloatingPointShortest); };
    // Every art other than Fest is treated as a class. Any class that is neither AA nor A is named
    // B.
    if (toleranz.art == Toleranzart::Fest) {
        return texte.fest.arg(zahl(toleranz.wert) + QLatin1Char(' ') + einheit);
    }
    double a = 0;
    double b = 0;
    Klassenwerte(toleranz.art, a, b);
    const QString name = toleranz.art == Toleranzart::KlasseAA  ? QStringLiteral("AA")
                         : toleranz.art == Toleranzart::KlasseA ? QStringLiteral("A")
                                                                : QStringLiteral("B");
    return texte.klasse.arg(name, zahl(a), zahl(b));
}

} // namespace bericht
