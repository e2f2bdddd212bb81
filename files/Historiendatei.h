// Calibration-history text files: the header lines, the heading and the
// instrument's type line, then the grid's rows in print zones.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace files {

QString HistorieText(const QString &kopf, const QString &ueberschrift, const QString &typzeile,
                     const QList<QStringList> &zeilen);

} // namespace files
