// The 8-bit encodings of the text functions.
//
// The program reads a text buffer byte by byte as characters of the system's
// ANSI code page. The stand-in answers German and English in Windows-1252 and
// Czech in Windows-1250, so a reader decodes with the code page that belongs
// to the language offset it passed. A character the code page lacks is written
// as '?'; the tables therefore avoid such characters (resistance is "Ohm").
#pragma once

#include <QByteArray>
#include <QString>

namespace buslib {

enum class Codepage { Windows1252, Windows1250 };

QByteArray KodiereAnsi(const QString &text, Codepage cp);
// Bytes the code page leaves undefined decode to U+FFFD.
QString DekodiereAnsi(const QByteArray &bytes, Codepage cp);

// Writes text zero-terminated into a buffer of 256 bytes, cut to 255 bytes;
// the bytes after the terminator are left alone.
void SchreibePuffer(const QString &text, Codepage cp, char *puffer256);

} // namespace buslib
