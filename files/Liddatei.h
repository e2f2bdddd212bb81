// Logger-identifier files (.lid): the header lines, the marker, count and
// length, then the list entries ("001: " and the identifier).
#pragma once

#include <QString>
#include <QStringList>

namespace files {

inline const QString &LidMarke() {
    static const QString marke = QStringLiteral("Logger LID Strings File");
    return marke;
}

// kopf: the three header lines (Kopf). An entry holding a comma is written in
// double quotes, so that the reader does not take the comma for the item's end.
QString LidText(const QString &kopf, int anzahl, int laenge, const QStringList &eintraege);

// Reads the entries of a file for an instrument with `anzahl` identifiers of
// `laenge` characters into `eintraege`. False when the file is not such a
// file, has fewer entries than its count or a quote that is never closed;
// `eintraege` is then unchanged.
bool LidLesen(const QString &text, int anzahl, int laenge, QStringList &eintraege);

} // namespace files
