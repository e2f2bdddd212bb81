// Where a tab's curve plot stands. Beside the tab's controls it is as tall as
// they are, which reads best; but a window too narrow for both would squeeze
// it to a strip. So it stands beside them only while the row has room for
// the plot's readable width, and otherwise at the tab's other place for it
// (below the controls, or in a column of them). When the plot is first
// shown, the window grows to give it that room: wider where the work area
// has the width, else taller.
#pragma once

#include <QObject>

#include <functional>

class QBoxLayout;
class QWidget;

namespace tabs {

class Diagrammplatz : public QObject {
public:
    // `zeile` is the row of the tab's controls, as wide as the page inside
    // its margins; `stellen` puts the plot
    // beside them (true) or at the tab's other place (false).
    Diagrammplatz(QWidget *seite, QBoxLayout *zeile, std::function<void(bool neben)> stellen);

    // The plot now exists: it takes its place, and the window grows for it.
    void Setzen(QWidget *diagramm);
    bool Neben() const { return m_neben; }
    // Whether a row of this width holds the controls and the plot's readable width.
    bool PasstNeben(int zeilenbreite) const;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void Stellen(bool neben);
    // The row's width now, and the width it needs to hold the plot beside.
    int Zeilenbreite() const;
    int NebenBreite() const;

    QWidget *m_seite;
    QBoxLayout *m_zeile;
    std::function<void(bool)> m_stellen;
    QWidget *m_diagramm = nullptr;
    bool m_neben = false;
};

} // namespace tabs
