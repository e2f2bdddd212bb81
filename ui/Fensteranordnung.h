// Arranging the child windows of the frame: side by side, one above the
// other, cascaded, and the minimised ones in a row at the bottom.
#pragma once

#include <QSize>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace ui {

// The child window a widget lives in; null outside one.
QMdiSubWindow *Unterfenster(QWidget *w);

void AnordnenVertikal(QMdiArea *flaeche);
void AnordnenHorizontal(QMdiArea *flaeche);
// Cascades the windows, each at least at the size its content asked for
// (Oeffnungsgroesse, Vergroessern), or the area's when smaller.
void AnordnenUeberlappend(QMdiArea *flaeche);
void SymboleAnordnen(QMdiArea *flaeche);
// Places a new child window fully inside the area, as far as it fits, one
// title bar down and right of the last window; a cascade that reaches an edge
// starts again at that edge's beginning.
void Einordnen(QMdiArea *flaeche, QMdiSubWindow *neu);
// The size a window opens with: what its content asks for, as far as the
// work area holds it (Einordnen then places it where it fits).
void Oeffnungsgroesse(QMdiSubWindow *unter, QSize groesse);
// A window that grows for its content: never while maximised or minimised
// (that would take the state and the frame away), and never past the bottom
// or the right of the work area. The window remembers the size asked for;
// the cascade gives it that size again.
void Vergroessern(QMdiSubWindow *unter, QSize groesse);

} // namespace ui
