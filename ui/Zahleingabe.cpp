#include "ui/Zahleingabe.h"

#include <QLocale>

#include <cmath>

namespace ui {

bool LiesZahl(const QString &text, double &wert) {
    bool ok = false;
    const double w = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(w)) {
        return false;
    }
    wert = w;
    return true;
}

} // namespace ui
