#include "ui/Fensteranordnung.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace ui {

namespace {
QList<QMdiSubWindow *> Offene(QMdiArea *flaeche, bool minimiert) {
    QList<QMdiSubWindow *> liste;
    for (QMdiSubWindow *w : flaeche->subWindowList(QMdiArea::CreationOrder)) {
        if (w->isVisible() && w->isMinimized() == minimiert) {
            liste << w;
        }
    }
    return liste;
}

void Kacheln(QMdiArea *flaeche, bool nebeneinander) {
    const auto fenster = Offene(flaeche, false);
    if (fenster.isEmpty()) {
        return;
    }
    const QRect r = flaeche->viewport()->rect();
    const int n = static_cast<int>(fenster.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *w = fenster[i];
        w->showNormal();
        if (nebeneinander) {
            const int breite = r.width() / n;
            w->setGeometry(i * breite, 0, breite, r.height());
        } else {
            const int hoehe = r.height() / n;
            w->setGeometry(0, i * hoehe, r.width(), hoehe);
        }
    }
}
} // namespace

void AnordnenVertikal(QMdiArea *flaeche) {
    Kacheln(flaeche, true);
}

void AnordnenHorizontal(QMdiArea *flaeche) {
    Kacheln(flaeche, false);
}

void AnordnenUeberlappend(QMdiArea *flaeche) {
    flaeche->cascadeSubWindows();
}

void SymboleAnordnen(QMdiArea *flaeche) {
    const QRect r = flaeche->viewport()->rect();
    int x = 0;
    for (QMdiSubWindow *w : Offene(flaeche, true)) {
        const QSize s = w->size();
        w->move(x, r.height() - s.height());
        x += s.width();
    }
}

} // namespace ui
