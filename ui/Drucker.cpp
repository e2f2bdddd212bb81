/*
 * Keeps one high-resolution QPrinter as a function-local static, made on first use.
 */
#include "ui/Drucker.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace ui {

QPrinter &Drucker() {
    static QPrinter drucker(QPrinter::HighResolution);
    return drucker;
}

bool DruckerVorhanden() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

} // namespace ui
