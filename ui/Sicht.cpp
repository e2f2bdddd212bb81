/*
 * Works out once how much of a widget could be on screen, so that many controls on it can be
 * tested cheaply. The constructor walks from the widget up to its window, clipping by each parent
 * and, inside an MDI area, cutting away opaque sub-windows stacked above. The result is stored in
 * the widget's own coordinates. ImBlick then clips a control's rectangle up to the widget and
 * tests it against that result.
 */
#include "ui/Sicht.h"

#include <QWidget>

namespace ui {

Sichtfeld::Sichtfeld(const QWidget *flaeche) : m_flaeche(flaeche) {
    // A hidden widget leaves both members empty, so Offen and ImBlick report false.
    if (!flaeche->isVisible()) {
        return;
    }
    // What is left of the widget, in the coordinates of the widget it sits
    // in, level by level up to its window.
    QRect rest = flaeche->rect();
    QRegion offen;
    bool geschnitten = false;
    QPoint versatz;
    for (const QWidget *kind = flaeche; !kind->isWindow(); kind = kind->parentWidget()) {
        const QWidget *eltern = kind->parentWidget();
        if (!eltern) {
            break;
        }
        // The summed positions map the result back into the widget's own coordinates at the end.
        // Example: at pos (10,10), 100x100, in a 50x50 parent, rest becomes (10,10,40,40), and
        // m_rechteck becomes (0,0,40,40).
        versatz += kind->pos();
        // Once a window above has cut in, the shape may no longer be a rectangle, so the region is
        // moved and clipped instead of rest.
        if (geschnitten) {
            offen.translate(kind->pos());
            offen &= eltern->rect();
        } else {
            rest = rest.translated(kind->pos()) & eltern->rect();
        }
        if (kind->windowType() == Qt::SubWindow) {
            // The windows of the area that lie above, later in the list.
            const QObjectList &geschwister = eltern->children();
            // Children later in the parent's list lie above this one. The scan stops as soon as
            // nothing is left open.
            for (qsizetype i = geschwister.indexOf(const_cast<QWidget *>(kind)) + 1;
                 i < geschwister.size() && !(geschnitten ? offen.isEmpty() : rest.isEmpty()); ++i) {
                if (!geschwister[i]->isWidgetType()) {
                    continue;
                }
                const auto *oben = static_cast<const QWidget *>(geschwister[i]);
                if (oben->isVisible() && oben->windowType() == Qt::SubWindow &&
                    (oben->autoFillBackground() || oben->testAttribute(Qt::WA_OpaquePaintEvent))) {
                    const QRect ueber = oben->geometry();
                    if (!geschnitten) {
                        if (!ueber.intersects(rest)) {
                            continue;
                        }
                        // The region is built only when a window above really overlaps, which
                        // keeps the common uncovered case on plain rectangles.
                        offen = QRegion(rest);
                        geschnitten = true;
                    }
                    offen -= ueber;
                }
            }
        }
        // Returning here skips setting the members, so m_rechteck stays an empty QRect and Offen
        // reports false.
        if (geschnitten ? offen.isEmpty() : rest.isEmpty()) {
            return;
        }
    }
    m_geschnitten = geschnitten;
    if (geschnitten) {
        m_offen = offen.translated(-versatz);
    } else {
        m_rechteck = rest.translated(-versatz);
    }
}

bool Sichtfeld::ImBlick(const QWidget *w) const {
    if (!Offen() || !w->isVisible()) {
        return false;
    }
    // w's rectangle in the widget's coordinates, cut by the widgets between.
    QRect rest = w->rect();
    // If the parent chain ends without reaching m_flaeche, w does not sit on the widget. Any empty
    // clip on the way means w is cut off entirely.
    for (const QWidget *kind = w; kind != m_flaeche; kind = kind->parentWidget()) {
        const QWidget *eltern = kind->parentWidget();
        if (!eltern) {
            return false; // not on the widget
        }
        rest = rest.translated(kind->pos()) & eltern->rect();
        if (rest.isEmpty()) {
            return false;
        }
    }
    return m_geschnitten ? m_offen.intersects(rest) : m_rechteck.intersects(rest);
}

} // namespace ui
