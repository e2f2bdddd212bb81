/*
 * Deckfeld decides, on show, reparenting, style and palette changes, whether its nearest Reiter
 * ancestor can paint what lies beneath it. If it can, the label marks itself opaque and, in
 * paintEvent, copies a cached pixmap of that ground before drawing its text. Reiter finds the
 * solid-coloured widget that fills the ground and paints its fill plus the tab pane, shifted so
 * that they land at the label's own origin.
 */
#include "ui/Deckfeld.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

namespace ui {

namespace {

// True when a widget would paint over the ground itself: it auto-fills, is opaque, has a styled
// background or has a style sheet.
bool MaltSelbst(const QWidget *w) {
    return w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent) ||
           w->testAttribute(Qt::WA_StyledBackground) || w->testAttribute(Qt::WA_StyleSheet);
}

} // namespace

const QWidget *Reiter::Grund() const {
    // The nearest widget from here up that fills its background, with a
    // plain opaque colour: a pattern or gradient would need its origin too,
    // and a see-through colour what lies beneath it again.
    for (const QWidget *w = this; w; w = w->parentWidget()) {
        // A style sheet may paint any background, so no ground is offered.
        if (w->testAttribute(Qt::WA_StyleSheet)) {
            return nullptr;
        }
        // The first filling widget, or the window, decides alone: a gradient there gives null
        // without looking further up.
        if (w->autoFillBackground() || w->isWindow()) {
            const QBrush &pinsel = w->palette().brush(w->backgroundRole());
            return pinsel.style() == Qt::SolidPattern && pinsel.isOpaque() ? w : nullptr;
        }
    }
    return nullptr;
}

bool Reiter::KannDarunterZeichnen(const QWidget *auf) const {
    // In document mode the tab widget draws no pane.
    if (!auf || documentMode() || !isAncestorOf(auf) || !Grund()) {
        return false;
    }
    for (const QWidget *w = auf->parentWidget(); w != this; w = w->parentWidget()) {
        if (MaltSelbst(w)) {
            return false;
        }
    }
    return true;
}

void Reiter::DarunterZeichnen(QPainter &p, const QWidget *auf) const {
    const QWidget *grund = Grund();
    if (!grund) {
        return;
    }
    // versatz is auf's origin in tab-widget coordinates; translating by its negative lets both the
    // fill and the pane be drawn in tab-widget coordinates, e.g. a label at (40,30) fills
    // QRect(40,30,w,h), which lands on its own rect.
    const QPoint versatz = auf->mapTo(this, QPoint(0, 0));
    p.save();
    p.translate(-versatz);
    p.fillRect(QRect(versatz, auf->size()), grund->palette().brush(grund->backgroundRole()));
    // As the tab widget paints its pane.
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    option.rect = style()->subElementRect(QStyle::SE_TabWidgetTabPane, &option, this);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &p, this);
    p.restore();
}

Deckfeld::Deckfeld(QWidget *eltern) : QLabel(eltern) {}

const Reiter *Deckfeld::Unterlage() const {
    for (const QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (const auto *reiter = qobject_cast<const Reiter *>(w)) {
            return reiter;
        }
    }
    return nullptr;
}

bool Deckfeld::event(QEvent *ereignis) {
    // Decided where the label shows and again when what lies beneath may
    // have changed.
    switch (ereignis->type()) {
    case QEvent::Show:
    case QEvent::ParentChange:
    case QEvent::StyleChange:
    case QEvent::PaletteChange: {
        const Reiter *reiter = Unterlage();
        setAttribute(Qt::WA_OpaquePaintEvent, reiter && reiter->KannDarunterZeichnen(this));
        // Drops the cached ground so that the next paint draws it again.
        m_grund = QPixmap();
        break;
    }
    default:
        break;
    }
    return QLabel::event(ereignis);
}

void Deckfeld::paintEvent(QPaintEvent *ereignis) {
    if (testAttribute(Qt::WA_OpaquePaintEvent)) {
        QPainter p(this);
        p.setClipRegion(ereignis->region());
        if (const Reiter *reiter = Unterlage(); reiter && reiter->KannDarunterZeichnen(this)) {
            const Lage lage{QRect(mapTo(reiter, QPoint(0, 0)), size()),
                            reiter->size(),
                            reiter->currentIndex(),
                            devicePixelRatioF(),
                            reiter->isActiveWindow(),
                            reiter->isEnabled()};
            // Redrawn only when place, tab-widget size, page, pixel ratio, active or enabled state
            // changed; otherwise the stored pixmap is copied.
            if (m_grund.isNull() || !(lage == m_lage)) {
                // Sized in device pixels, e.g. 100x20 at ratio 2 gives 200x40, so it stays sharp.
                m_grund = QPixmap(size() * lage.dichte);
                m_grund.setDevicePixelRatio(lage.dichte);
                QPainter grund(&m_grund);
                reiter->DarunterZeichnen(grund, this);
                m_lage = lage;
            }
            p.drawPixmap(0, 0, m_grund);
        } else {
            // Opaque but without a ground to paint: the window brush keeps stale pixels from
            // showing.
            p.fillRect(rect(), palette().window());
        }
    }
    QLabel::paintEvent(ereignis);
}

} // namespace ui
