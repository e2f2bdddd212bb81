// What every file a window saves has in common: the three header lines, the
// dialog that asks for the name, the write in the language's code page
// through a temporary file, and the window's state after success.
#pragma once

#include "instrument/Fensterkontext.h"

#include <QString>

class QWidget;

namespace instrument {

// Program name, today's date and the time, each on its line.
QString Dateikopf();
// The save dialog (title text 6) with the filter of text `filtertext`; the
// proposed name is the window's title for a window without an instrument.
// Empty when cancelled.
QString SpeichernUnterName(QWidget *eltern, const Fensterkontext &k, int filtertext);
// Writes the text; on success the slot is saved, the window's file name set
// and its menus brought up to date. 0, or the run-time error number, which is
// shown under `titel`.
int16_t TextSpeichern(Fensterkontext &k, const QString &datei, const QString &text,
                      ui::Symbol symbol, const QString &titel);

} // namespace instrument
