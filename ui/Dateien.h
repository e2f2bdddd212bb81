// Files as the program keeps them: written whole through a temporary file,
// so that a failed save never destroys the previous file; read whole. The
// result is 0 or the run-time error number that the message shows.
#pragma once

#include <QByteArray>
#include <QString>

namespace ui {

int SchreibeDatei(const QString &pfad, const QByteArray &inhalt);
int LiesDatei(const QString &pfad, QByteArray &inhalt);

// A filter of the form "Name (*.x)|*.x|Other|*.*" as the file dialogs take it.
QString DateiFilter(const QString &paare);

} // namespace ui
