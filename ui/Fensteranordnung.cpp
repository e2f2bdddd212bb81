#include "ui/Fensteranordnung.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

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

void Einordnen(QMdiArea *flaeche, QMdiSubWindow *neu) {
    // A window that opens maximised (because the one before it is) fills the
    // area; a move would leave it maximised but off its place and frameless.
    if (neu->isMaximized() || neu->isMinimized()) {
        return;
    }
    QMdiSubWindow *letztes = nullptr;
    for (QMdiSubWindow *w : Offene(flaeche, false)) {
        if (w != neu && !w->isMaximized()) {
            letztes = w;
        }
    }
    const int schritt = neu->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, neu);
    QPoint ort = letztes ? letztes->pos() + QPoint(schritt, schritt) : QPoint(0, 0);
    const QSize frei = flaeche->viewport()->size() - neu->size();
    if (ort.x() > frei.width() || ort.x() < 0) {
        ort.setX(0);
    }
    if (ort.y() > frei.height() || ort.y() < 0) {
        ort.setY(0);
    }
    neu->move(ort);
}

void Vergroessern(QMdiSubWindow *unter, QSize groesse) {
    if (!unter || unter->isMaximized() || unter->isMinimized()) {
        return;
    }
    if (QMdiArea *flaeche = unter->mdiArea()) {
        const QSize frei = flaeche->viewport()->size() - QSize(unter->x(), unter->y());
        groesse = groesse.boundedTo(frei.expandedTo(unter->minimumSizeHint()));
    }
    if (groesse != unter->size()) {
        unter->resize(groesse);
    }
}

} // namespace ui
