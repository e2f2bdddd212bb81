/*
 * Binds Ctrl+PgDown and Ctrl+PgUp on an area to step a tab widget forward or back. Each key gets a
 * shortcut whose lambda calls Weiter with a direction of 1 or -1, and Weiter walks on from the
 * current tab, past hidden or disabled ones, wrapping at either end.
 */
#include "ui/Reitertasten.h"

#include <QShortcut>
#include <QTabWidget>

#include <utility>

namespace ui {

namespace {
// The next tab in that direction that is shown and enabled, round the end.
void Weiter(QTabWidget *reiter, int richtung) {
    const int anzahl = reiter->count();
    // The steps stop one short of anzahl, so the current tab is never picked again. With no other
    // usable tab, or with no tabs at all, nothing changes.
    for (int schritt = 1; schritt < anzahl; ++schritt) {
        // Adding anzahl before the second modulo keeps the index non-negative. With 4 tabs,
        // current 0 and direction -1, (0-1)%4 is -1, and (-1+4)%4 is 3, the last tab.
        const int t = ((reiter->currentIndex() + richtung * schritt) % anzahl + anzahl) % anzahl;
        if (reiter->isTabVisible(t) && reiter->isTabEnabled(t)) {
            reiter->setCurrentIndex(t);
            return;
        }
    }
}
} // namespace

void ReiterTasten(QTabWidget *reiter, QWidget *bereich) {
    for (const auto &[taste, richtung] : {std::pair{Qt::Key_PageDown, 1}, {Qt::Key_PageUp, -1}}) {
        auto *kurz = new QShortcut(QKeySequence(Qt::CTRL | taste), bereich);
        // The keys act only while the focus is in bereich or in a widget inside it.
        kurz->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(kurz, &QShortcut::activated, reiter,
                         [reiter, r = richtung] { Weiter(reiter, r); });
    }
}

} // namespace ui
