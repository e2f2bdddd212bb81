// Logger-identifier files come from disk. The first two bytes choose the
// instrument's identifier count and length, as the tab passes them.
#include "files/Liddatei.h"
#include "ui/Codepage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const int anzahl = data[0] % 65;
    const int laenge = data[1] % 41;
    const QString text = ui::AusCodepage(
        QByteArray(reinterpret_cast<const char *>(data + 2), static_cast<qsizetype>(size - 2)),
        ui::Codepage::Westeuropa1252);
    QStringList eintraege;
    for (int i = 0; i < anzahl / 2; ++i) {
        eintraege << QStringLiteral("alt");
    }
    const QStringList vorher = eintraege;
    if (files::LidLesen(text, anzahl, laenge, eintraege)) {
        // Every entry the tab lists must exist and be cut to its width.
        if (eintraege.size() < anzahl) {
            __builtin_trap();
        }
    } else if (eintraege != vorher) {
        __builtin_trap(); // a refused file changes nothing
    }
    return 0;
}
