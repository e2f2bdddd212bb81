// The program's version, taken from the build.
#pragma once

#include <QString>

namespace app {

struct Programmversion {
    int major = 0;
    int minor = 0;
    int revision = 0;
};

Programmversion BauVersion();
// Product name, " V", major.minor and, when not 0, ".revision".
QString ProgrammTitel(const QString &produktname, const Programmversion &v);

} // namespace app
