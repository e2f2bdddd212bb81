#include "ui/Sicht.h"

#include <QRegion>
#include <QWidget>

namespace ui {

bool ImBlick(const QWidget *w) {
    if (!w->isVisible()) {
        return false;
    }
    // What is left of w, in the coordinates of the widget it sits in, level
    // by level up to its window.
    QRegion rest(w->rect());
    for (const QWidget *kind = w; !kind->isWindow(); kind = kind->parentWidget()) {
        const QWidget *eltern = kind->parentWidget();
        if (!eltern) {
            break;
        }
        rest.translate(kind->pos());
        rest &= eltern->rect();
        // Siblings later in the list lie above.
        const QObjectList &geschwister = eltern->children();
        for (qsizetype i = geschwister.indexOf(const_cast<QWidget *>(kind)) + 1;
             i < geschwister.size() && !rest.isEmpty(); ++i) {
            if (!geschwister[i]->isWidgetType()) {
                continue;
            }
            const auto *oben = static_cast<const QWidget *>(geschwister[i]);
            if (oben->isVisible() && !oben->isWindow() &&
                (oben->autoFillBackground() || oben->testAttribute(Qt::WA_OpaquePaintEvent))) {
                rest -= oben->geometry();
            }
        }
        if (rest.isEmpty()) {
            return false;
        }
    }
    return true;
}

} // namespace ui
