// The conventions of the text files the program writes: three header lines
// (program, date, time), CR LF line ends, numbers with a sign position and a
// trailing blank, fields in print zones of 14 columns. Text in, text out; the
// caller writes it in the 8-bit code page.
#pragma once

#include <QString>
#include <QStringList>

namespace files {

inline const QString &Zeilenende() {
    static const QString ende = QStringLiteral("\r\n");
    return ende;
}

// The three header lines, each with its line end.
QString Kopf(const QString &programm, const QString &datum, const QString &zeit);
// A number written alone: " 8 ", "-3 ".
QString ZahlFeld(long long zahl);
// Cells each padded with blanks to the start of the next 14-column print
// zone and followed by a tab; the line end after the last.
QString Druckzonenzeile(const QStringList &zellen);

} // namespace files
