// Whether a control could be on screen at all, for work that only serves the
// eye and can wait until it is seen.
#pragma once

class QWidget;

namespace ui {

// False when w or a widget it sits in is hidden (a tab not shown, a window
// minimised), when w lies wholly outside the widgets it sits in, or when the
// window of an MDI area it sits in is wholly under the opaque windows above
// it; true otherwise, also when only a strip of it shows. It looks at
// rectangles, and at siblings only among the windows of an MDI area:
// QWidget::visibleRegion also takes away every opaque child of w and looks
// at every sibling on every level, which would cost a poll of ten windows
// more than the work it spares.
bool ImBlick(const QWidget *w);

} // namespace ui
