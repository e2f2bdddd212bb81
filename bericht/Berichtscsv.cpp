/*
 * Turns the report data into CSV text: a header of the column names of the report's language, then
 * one row per line that Tabelle yields, each led by the report number. Feld quotes text fields,
 * Zahl formats numbers, and each line ends in CRLF before the whole text is encoded as UTF-8.
 */
#include "bericht/Berichtscsv.h"

#include <cmath>

namespace bericht {

namespace {
// A field is quoted only when it holds a comma, a double quote or a line break, and each inner
// quote is doubled, so a "b" becomes "a ""b""". Any other text goes out unchanged.
QString Feld(QString text) {
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n'))) {
        return QLatin1Char('"') + text.replace(QLatin1String("\""), QLatin1String("\"\"")) +
               QLatin1Char('"');
    }
    return text;
}

// QString::number ignores the locale, so the separator is a point. NaN or infinite values give an
// empty field.
QString Zahl(double x, int stellen) {
    return std::isfinite(x) ? QString::number(x, 'f', stellen) : QString();
}
} // namespace

QByteArray BerichtAlsCsv(const Berichtsdaten &daten, const Berichtstexte &texte) {
    QStringList kopf{Feld(texte.nummer)};
    for (int i = 0; i < texte.spalten.size(); ++i) {
        // The verdicts have no unit.
        const bool zahl = i < 7;
        kopf << Feld(zahl ? texte.spalten[i] + QStringLiteral(" [") + daten.einheit +
                                QLatin1Char(']')
                          : texte.spalten[i]);
    }
    QString text = kopf.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    const int s = daten.stellen;
    // Each row has ten fields in the header's order: the report number, seven numbers and two
    // verdicts.
    for (const Tabellenzeile &z : Tabelle(daten.punkte, daten.toleranz, s)) {
        const QStringList felder{Feld(daten.nummer),
                                 Zahl(z.punkt.referenz, s),
                                 Zahl(z.punkt.vorher, s),
                                 Zahl(z.abweichungVorher, s),
                                 Zahl(z.punkt.nachher, s),
                                 Zahl(z.abweichungNachher, s),
                                 Zahl(z.punkt.unsicherheit, s),
                                 Zahl(z.toleranz, s),
                                 Feld(Urteilstext(texte, z.urteilVorher)),
                                 Feld(Urteilstext(texte, z.urteilNachher))};
        text += felder.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

} // namespace bericht
