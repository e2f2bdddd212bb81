/*
 * Holds the installed frame pointer; null until SetzeRahmen is called.
 */
#include "ui/Rahmen.h"

namespace ui {

namespace {
Rahmen *g_rahmen = nullptr;
}

Rahmen *rahmen() {
    return g_rahmen;
}
void SetzeRahmen(Rahmen *r) {
    g_rahmen = r;
}

} // namespace ui
