/*
 * Joins the header, the heading and the type line, the last two each closed by Zeilenende, then
 * appends every row formatted by Druckzonenzeile.
 */
#include "files/Historiendatei.h"

#include "files/Textdatei.h"

namespace files {

QString HistorieText(const QString &kopf, const QString &ueberschrift, const QString &typzeile,
                     const QList<QStringList> &zeilen) {
    QString text = kopf + ueberschrift + Zeilenende() + typzeile + Zeilenende();
    for (const QStringList &zeile : zeilen) {
        text += Druckzonenzeile(zeile);
    }
    return text;
}

} // namespace files
