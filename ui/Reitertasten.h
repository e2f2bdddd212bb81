// Ctrl+PgDown and Ctrl+PgUp move to the next and the previous tab a tab
// widget shows, wherever the focus is in its area; Ctrl+Tab stays with the
// main window, which moves between its windows with it.
#pragma once

class QTabWidget;
class QWidget;

namespace ui {

void ReiterTasten(QTabWidget *reiter, QWidget *bereich);

} // namespace ui
