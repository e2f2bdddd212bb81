// Which edition is running: the product name is built into each executable,
// the factory edition is told apart by its executable name alone.
#pragma once

#include <QString>

namespace ui {

QString Produktname();
QString Exename();
void SetzeEdition(const QString &produktname, const QString &exename);

inline bool IstWerksausgabe() {
    return Exename() == QLatin1String("KVXKonfig_ZT");
}
inline bool IstStandardausgabe() {
    return Produktname() == QLatin1String("KVXKonfig");
}

} // namespace ui
