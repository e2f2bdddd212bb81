// Arranging the child windows of the frame: side by side, one above the
// other, cascaded, and the minimised ones in a row at the bottom.
#pragma once

class QMdiArea;

namespace ui {

void AnordnenVertikal(QMdiArea *flaeche);
void AnordnenHorizontal(QMdiArea *flaeche);
void AnordnenUeberlappend(QMdiArea *flaeche);
void SymboleAnordnen(QMdiArea *flaeche);

} // namespace ui
