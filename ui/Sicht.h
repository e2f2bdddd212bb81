// Whether a control could be on screen at all, for work that only serves the
// eye and can wait until it is seen.
#pragma once

#include <QRegion>

class QWidget;

namespace ui {

// What of a widget (a tab page, say) could show: nothing when it or a
// widget it sits in is hidden (a tab not shown, a window minimised); else
// what lies inside the widgets it sits in and, where it sits in a window of
// an MDI area, not under the opaque windows above. Worked out once and asked
// for each control on it. It looks at rectangles, and at siblings only among
// the windows of an MDI area: QWidget::visibleRegion also takes away every
// opaque child and looks at every sibling on every level, which would cost
// a poll of ten windows more than the work it spares.
class Sichtfeld {
public:
    explicit Sichtfeld(const QWidget *flaeche);
    // Some part of the widget could show (also when only a strip does).
    bool Offen() const { return m_geschnitten ? !m_offen.isEmpty() : !m_rechteck.isEmpty(); }
    // Some part of w, a widget on it, could show.
    bool ImBlick(const QWidget *w) const;

private:
    const QWidget *m_flaeche;
    // In the widget's own coordinates: a rectangle until a window above
    // cuts into it (the window in front never builds a region).
    QRect m_rechteck;
    QRegion m_offen;
    bool m_geschnitten = false;
};

inline bool ImBlick(const QWidget *w) {
    return Sichtfeld(w).Offen();
}

} // namespace ui
