// Whether a control could be on screen at all, for work that only serves the
// eye and can wait until it is seen.
#pragma once

class QWidget;

namespace ui {

// False when w or a widget it sits in is hidden (a tab not shown, a window
// minimised), or when w lies wholly outside the widgets it sits in or under
// opaque widgets above it or above one of them (the other windows of an MDI
// area); true otherwise, also when only a strip of it shows. Looks only at
// rectangles, where QWidget::visibleRegion also takes away every opaque
// child of w, which would cost a poll of ten windows more than the work it
// spares.
bool ImBlick(const QWidget *w);

} // namespace ui
