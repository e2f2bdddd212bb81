#include "ui/Fensteranordnung.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QVariant>

namespace ui {

namespace {
// The size a window's content asked for, as it opened or grew.
constexpr const char *kGrundgroesse = "kvx_grundgroesse";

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

QMdiSubWindow *Unterfenster(QWidget *w) {
    for (; w; w = w->parentWidget()) {
        if (auto *unter = qobject_cast<QMdiSubWindow *>(w)) {
            return unter;
        }
    }
    return nullptr;
}

void AnordnenVertikal(QMdiArea *flaeche) {
    Kacheln(flaeche, true);
}

void AnordnenHorizontal(QMdiArea *flaeche) {
    Kacheln(flaeche, false);
}

void AnordnenUeberlappend(QMdiArea *flaeche) {
    // The area's own cascade gives every window one size, smaller than most
    // need; here each keeps the size its content asked for (or the size the
    // user gave it, when larger), as far as the area holds it. The window on
    // top stays on top, one title bar down and right of the one below it.
    const QSize raum = flaeche->viewport()->size();
    QPoint ort(0, 0);
    for (QMdiSubWindow *w : flaeche->subWindowList(QMdiArea::StackingOrder)) {
        if (!w->isVisible() || w->isMinimized()) {
            continue;
        }
        w->showNormal();
        const QVariant grund = w->property(kGrundgroesse);
        const QSize groesse =
            w->size().expandedTo(grund.isValid() ? grund.toSize() : w->sizeHint()).boundedTo(raum);
        if (ort.x() + groesse.width() > raum.width()) {
            ort.setX(0);
        }
        if (ort.y() + groesse.height() > raum.height()) {
            ort.setY(0);
        }
        w->setGeometry(QRect(ort, groesse));
        w->raise();
        const int schritt = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
        ort += QPoint(schritt, schritt);
    }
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

void Oeffnungsgroesse(QMdiSubWindow *unter, QSize groesse) {
    unter->setProperty(kGrundgroesse, groesse);
    if (QMdiArea *flaeche = unter->mdiArea()) {
        groesse = groesse.boundedTo(flaeche->viewport()->size());
    }
    unter->resize(groesse);
}

void Vergroessern(QMdiSubWindow *unter, QSize groesse) {
    if (!unter || unter->isMaximized() || unter->isMinimized()) {
        return;
    }
    // What the content asked for, whether or not the area holds it now.
    unter->setProperty(kGrundgroesse, groesse.expandedTo(unter->property(kGrundgroesse).toSize()));
    if (QMdiArea *flaeche = unter->mdiArea()) {
        // Stops at the area's edges even where the content asks for more: a
        // window past the bottom cannot be reached. A window past them
        // already keeps its size.
        const QSize frei = flaeche->viewport()->size() - QSize(unter->x(), unter->y());
        groesse = groesse.boundedTo(frei.expandedTo(unter->size()));
    }
    if (groesse != unter->size()) {
        unter->resize(groesse);
    }
}

} // namespace ui
