/*
 * Builds the shared text-file pieces: headers, number fields and print-zone lines, ending in CR
 * LF.
 */
#include "files/Textdatei.h"

namespace files {

namespace {
constexpr int Zonenbreite = 14;
}

QString Kopf(const QString &programm, const QString &datum, const QString &zeit) {
    return programm + Zeilenende() + datum + Zeilenende() + zeit + Zeilenende();
}

QString ZahlFeld(long long zahl) {
    // Non-negative numbers get a blank in the sign position; a negative one's minus fills it.
    return (zahl < 0 ? QString() : QStringLiteral(" ")) + QString::number(zahl) + QLatin1Char(' ');
}

QString Druckzonenzeile(const QStringList &zellen) {
    QString zeile;
    for (const QString &zelle : zellen) {
        // Counted from the start of the line, as the tab characters count too.
        zeile += zelle;
        const int spalte = static_cast<int>(zeile.size());
        // 1 to 14 blanks: "abc" gets 11, reaching column 14; a line already at 14 gets 14 more.
        zeile += QString(Zonenbreite - spalte % Zonenbreite, QLatin1Char(' '));
        zeile += QLatin1Char('\t');
    }
    return zeile + Zeilenende();
}

} // namespace files
