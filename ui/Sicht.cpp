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
    QRect rest = w->rect();
    for (const QWidget *kind = w; !kind->isWindow(); kind = kind->parentWidget()) {
        const QWidget *eltern = kind->parentWidget();
        if (!eltern) {
            break;
        }
        rest = rest.translated(kind->pos()) & eltern->rect();
        if (rest.isEmpty()) {
            return false;
        }
        if (kind->windowType() != Qt::SubWindow) {
            continue;
        }
        // The windows of the area that lie above, later in the list.
        QRegion offen(rest);
        const QObjectList &geschwister = eltern->children();
        for (qsizetype i = geschwister.indexOf(const_cast<QWidget *>(kind)) + 1;
             i < geschwister.size(); ++i) {
            if (!geschwister[i]->isWidgetType()) {
                continue;
            }
            const auto *oben = static_cast<const QWidget *>(geschwister[i]);
            if (oben->isVisible() && oben->windowType() == Qt::SubWindow &&
                (oben->autoFillBackground() || oben->testAttribute(Qt::WA_OpaquePaintEvent))) {
                offen -= oben->geometry();
            }
        }
        if (offen.isEmpty()) {
            return false;
        }
    }
    return true;
}

} // namespace ui
