// What a user types into a number box, in each of the program's locales.
// An accepted text is a finite number; a refused one leaves the value alone.
#include "ui/Zahleingabe.h"

#include <QLocale>

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) {
        return 0;
    }
    static const QLocale orte[] = {QLocale(QLocale::German, QLocale::Germany),
                                   QLocale(QLocale::English, QLocale::UnitedStates),
                                   QLocale(QLocale::Czech, QLocale::CzechRepublic), QLocale::c()};
    QLocale::setDefault(orte[data[0] % 4]);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1),
                                           static_cast<qsizetype>(size - 1));
    double wert = 42.5;
    if (ui::LiesZahl(text, wert)) {
        if (!std::isfinite(wert)) {
            __builtin_trap();
        }
    } else if (wert != 42.5) {
        __builtin_trap();
    }
    return 0;
}
