// Arranging the child windows of the frame: side by side, one above the
// other, cascaded, and the minimised ones in a row at the bottom.
#pragma once

#include <QSize>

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
// A window that grows for its content: never while maximised or minimised
// (that would take the state and the frame away), and never past the bottom
// or the right of the work area.
void Vergroessern(QMdiSubWindow *unter, QSize groesse);

} // namespace ui
