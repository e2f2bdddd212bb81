#include "ui/Zahleingabe.h"

#include <QLocale>

#include <cmath>

namespace ui {

bool LiesZahl(const QString &text, double &wert) {
    // A group separator is refused rather than skipped: with a German locale
    // "0.500" would otherwise be five hundred, with an English one "1,500"
    // fifteen hundred, and either would be written into an instrument.
    QLocale ort;
    ort.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double w = ort.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(w)) {
        return false;
    }
    wert = w;
    return true;
}

} // namespace ui
