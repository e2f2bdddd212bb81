#include "tabs/Diagrammplatz.h"

#include "ui/Fensteranordnung.h"

#include <QBoxLayout>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace tabs {

Diagrammplatz::Diagrammplatz(QWidget *seite, QBoxLayout *zeile, std::function<void(bool)> stellen)
    : QObject(seite), m_seite(seite), m_zeile(zeile), m_stellen(std::move(stellen)) {
    seite->installEventFilter(this);
}

int Diagrammplatz::Zeilenbreite() const {
    // Read from the page, not from the row's geometry, which a resize of the
    // page sets only after it has been told.
    const QMargins rand = m_seite->layout() ? m_seite->layout()->contentsMargins() : QMargins();
    return m_seite->width() - rand.left() - rand.right();
}

int Diagrammplatz::NebenBreite() const {
    // The controls at the width they ask for, without the plot's share of
    // the row: a row narrower than all asks for would take from the plot too.
    int steuerung = m_zeile->sizeHint().width();
    if (m_neben) {
        steuerung -= m_diagramm->sizeHint().width() + m_zeile->spacing();
    }
    return steuerung + m_zeile->spacing() + m_diagramm->sizeHint().width();
}

bool Diagrammplatz::PasstNeben(int zeilenbreite) const {
    return m_diagramm && zeilenbreite >= NebenBreite();
}

void Diagrammplatz::Stellen(bool neben) {
    if (m_diagramm && neben != m_neben) {
        m_neben = neben;
        m_stellen(neben);
        // A layout that takes a widget from another parent hides it until
        // the event loop runs, and a hidden one counts for no size.
        m_diagramm->show();
    }
}

void Diagrammplatz::Setzen(QWidget *diagramm) {
    m_diagramm = diagramm;
    m_neben = true; // so that the first placement below runs
    Stellen(false);
    QMdiSubWindow *unter = ui::Unterfenster(m_seite);
    if (!unter || unter->isMaximized() || unter->isMinimized() || !unter->mdiArea()) {
        Stellen(PasstNeben(Zeilenbreite()));
        return;
    }
    // Beside the controls if the work area has the width for it right of
    // the window's place, else below them, as far as the area reaches.
    const int frei = unter->mdiArea()->viewport()->width() - unter->x();
    const int breite = unter->width() + NebenBreite() - Zeilenbreite();
    if (breite <= frei && breite > unter->width()) {
        Stellen(true);
        ui::Vergroessern(unter, QSize(breite, unter->height()));
    } else {
        Stellen(PasstNeben(Zeilenbreite()));
        // By what the page lacks: the window's own size hint learns of the
        // plot only once the event loop has run.
        ui::Vergroessern(
            unter, unter->size() + (m_seite->sizeHint() - m_seite->size()).expandedTo(QSize(0, 0)));
    }
}

bool Diagrammplatz::eventFilter(QObject *objekt, QEvent *ereignis) {
    // The page's width changed, or what the controls ask for (a curve read
    // widens the grid's columns).
    const QEvent::Type art = ereignis->type();
    if (objekt == m_seite && (art == QEvent::Resize || art == QEvent::LayoutRequest) &&
        m_diagramm) {
        Stellen(PasstNeben(Zeilenbreite()));
    }
    return QObject::eventFilter(objekt, ereignis);
}

} // namespace tabs
