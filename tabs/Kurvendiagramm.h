// A curve twice over one pair of axes, as the instrument holds it and as the
// grid shows it, with the references as points: the deviation plot of the
// thermometer curve and the plot of the moisture curve pages.
#pragma once

#include "tabs/Diagramm.h"

#include <limits>

class QChart;
class QChartView;
class QLabel;
class QValueAxis;

namespace tabs {

// The smallest box around what a plot shows.
struct Bereich {
    double x0 = std::numeric_limits<double>::infinity();
    double x1 = -std::numeric_limits<double>::infinity();
    double y0 = std::numeric_limits<double>::infinity();
    double y1 = -std::numeric_limits<double>::infinity();

    void Dazu(const QList<QPointF> &punkte);
    bool Leer() const { return x0 > x1; }
};

class Kurvendiagramm : public Diagramm {
    Q_OBJECT
public:
    // `leer` is the span shown while there is nothing to show; the vertical
    // axis keeps at least `rand` above and below what it shows.
    Kurvendiagramm(const QString &name, int titeltext, const Bereich &leer, double rand,
                   QWidget *eltern);

    void Zeigen(const QList<QPointF> &gespeichert, const QList<QPointF> &gitter,
                const QList<QPointF> &referenzen);
    void Achsentitel(const QString &x, const QString &y);
    // The axes label with these many decimals; their ticks never lie closer
    // than the last decimal shown, so that no two read alike.
    void Stellen(int x, int y);

    enum Reihe { Gespeichert = 0, Gitter = 1, Referenzen = 2 };
    // The points series `reihe` shows, as the tests read them.
    QList<QPointF> Punkte(int reihe) const;
    QChart *chart() const;
    // The vertical axis's title, which stands above the plot.
    QString Hochachsentitel() const;

    // The size at which every text reads whole and the curve can be read
    // off; the tab gives it that room where the window has it.
    QSize sizeHint() const override;
    // Its legend's rows follow its width, but the plot asks for its height
    // whatever its width.
    bool hasHeightForWidth() const override { return false; }

protected:
    void Beschriften() override;
    void Farben() override;

    QValueAxis *m_x = nullptr;
    QValueAxis *m_y = nullptr;

private:
    // An axis from `von` to `bis` with round ticks at least `mindestens` apart.
    static void Spanne(QValueAxis *achse, double von, double bis, double mindestens);

    QChartView *m_ansicht = nullptr;
    QLabel *m_hochachse = nullptr;
    QWidget *m_legende = nullptr;
    Bereich m_leer;
    double m_rand;
    double m_xSchritt = 0;
    double m_ySchritt = 0;
};

} // namespace tabs
