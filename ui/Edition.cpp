/*
 * Holds the edition's product and executable names in file statics, both KVXKonfig until
 * SetzeEdition replaces them.
 */
#include "ui/Edition.h"

namespace ui {

namespace {
QString g_produkt = QStringLiteral("KVXKonfig");
QString g_exe = QStringLiteral("KVXKonfig");
} // namespace

QString Produktname() {
    return g_produkt;
}
QString Exename() {
    return g_exe;
}

void SetzeEdition(const QString &produktname, const QString &exename) {
    g_produkt = produktname;
    g_exe = exename;
}

} // namespace ui
