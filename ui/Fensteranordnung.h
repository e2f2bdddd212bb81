// Arranging the child windows of the frame: side by side, one above the
// other, cascaded, and the minimised ones in a row at the bottom.
#pragma once

class QMdiArea;
class QMdiSubWindow;

namespace ui {

void AnordnenVertikal(QMdiArea *flaeche);
void AnordnenHorizontal(QMdiArea *flaeche);
void AnordnenUeberlappend(QMdiArea *flaeche);
void SymboleAnordnen(QMdiArea *flaeche);
// Places a new child window fully inside the area, as far as it fits, one
// title bar down and right of the last window; a cascade that reaches an edge
// starts again at that edge's beginning.
void Einordnen(QMdiArea *flaeche, QMdiSubWindow *neu);

} // namespace ui
