// The 8-bit code pages of the bus library's text buffers and of the text
// files the program writes: Windows-1252 for German and English, Windows-1250
// for Czech.
#pragma once

#include <QByteArray>
#include <QString>

namespace ui {

enum class Codepage { Westeuropa1252, Mitteleuropa1250 };

// The code page that goes with a language base (3000 Czech, else 1252).
Codepage CodepageFuer(int sprachBasis);
QString AusCodepage(const QByteArray &bytes, Codepage cp);
// Characters the code page cannot hold become '?'.
QByteArray InCodepage(const QString &text, Codepage cp);

} // namespace ui
