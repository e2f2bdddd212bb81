// What every file a window saves has in common: the three header lines, the
// dialog that asks for the name, and the write in the language's code page
// through a temporary file.
#pragma once

#include "instrument/Fensterkontext.h"

#include <QString>

class QWidget;

namespace instrument {

// Program name, today's date and the time, each on its line.
QString Dateikopf();
// True when another window without an instrument shows this file: two
// windows must not write one file. `eigenerSlot` is the asking window's.
bool DateiBelegt(const QString &datei, int eigenerSlot);
// The save dialog (title text 6) with the given filter and proposed name;
// a name another window shows is refused with text 728 and the dialog comes
// again. Empty when cancelled.
QString SpeichernUnterName(QWidget *eltern, const Fensterkontext &k, const QString &filter,
                           const QString &vorschlag);
// The same with the filter of text `filtertext`; the proposed name is the
// window's title for a window without an instrument.
QString SpeichernUnterName(QWidget *eltern, const Fensterkontext &k, int filtertext);
// Writes the text; 0, or the run-time error number, which is shown under
// `titel`. The window's state is the caller's: only the data that was saved
// loses its unsaved mark.
int16_t TextSchreiben(const QString &datei, const QString &text, ui::Symbol symbol,
                      const QString &titel);

} // namespace instrument
