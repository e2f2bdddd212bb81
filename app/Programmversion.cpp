/*
 * Turns the build's version numbers into a value and a title: 2, 1, 0 gives "Name V2.1" and 2, 1,
 * 3 gives "Name V2.1.3".
 */
#include "app/Programmversion.h"

#include "Version.h"

namespace app {

Programmversion BauVersion() {
    return {KVX_VERSION_MAJOR, KVX_VERSION_MINOR, KVX_VERSION_REVISION};
}

QString ProgrammTitel(const QString &produktname, const Programmversion &v) {
    QString t = produktname + QStringLiteral(" V%1.%2").arg(v.major).arg(v.minor);
    if (v.revision != 0) {
        t += QStringLiteral(".%1").arg(v.revision);
    }
    return t;
}

} // namespace app
