#include "tabs/Kurvendiagramm.h"

#include "texts/Texte.h"

#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

namespace tabs {

using texts::HoleText;

void Bereich::Dazu(const QList<QPointF> &punkte) {
    for (const QPointF &p : punkte) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
}

Kurvendiagramm::Kurvendiagramm(const QString &name, int titeltext, const Bereich &leer, double rand,
                               QWidget *eltern)
    : Diagramm(name, titeltext, eltern), m_leer(leer), m_rand(rand) {
    m_ansicht = new QChartView(this);
    m_ansicht->setRenderHint(QPainter::Antialiasing);
    // The plot's own menu, not the view's.
    m_ansicht->setContextMenuPolicy(Qt::NoContextMenu);
    auto *rahmen = new QVBoxLayout(this);
    rahmen->setContentsMargins(0, 0, 0, 0);
    rahmen->addWidget(m_ansicht);
    auto *diagramm = new QChart;
    diagramm->legend()->setAlignment(Qt::AlignBottom);
    diagramm->setMargins(QMargins(2, 2, 2, 2));
    // The view lets go of the chart it started with; it is ours to delete.
    QChart *anfang = m_ansicht->chart();
    m_ansicht->setChart(diagramm);
    delete anfang;

    auto *refs = new QScatterSeries;
    refs->setMarkerSize(8);
    m_x = new QValueAxis;
    m_y = new QValueAxis;
    diagramm->addAxis(m_x, Qt::AlignBottom);
    diagramm->addAxis(m_y, Qt::AlignLeft);
    for (QAbstractSeries *s : QList<QAbstractSeries *>{new QLineSeries, new QLineSeries, refs}) {
        diagramm->addSeries(s);
        s->attachAxis(m_x);
        s->attachAxis(m_y);
    }
    Zeigen({}, {}, {});
    SetzeTexte();
    Farben();
}

QChart *Kurvendiagramm::chart() const {
    return m_ansicht->chart();
}

void Kurvendiagramm::Beschriften() {
    const QList<QAbstractSeries *> s = chart()->series();
    s[Gespeichert]->setName(HoleText(551));
    s[Gitter]->setName(HoleText(552));
    s[Referenzen]->setName(HoleText(553));
}

void Kurvendiagramm::Farben() {
    const QPalette p = palette();
    chart()->setBackgroundBrush(p.color(QPalette::Base));
    chart()->setTitleBrush(p.color(QPalette::Text));
    chart()->legend()->setLabelColor(p.color(QPalette::Text));
    for (QAbstractAxis *a : chart()->axes()) {
        a->setLabelsColor(p.color(QPalette::Text));
        a->setTitleBrush(p.color(QPalette::Text));
    }
}

void Kurvendiagramm::Stellen(int x, int y) {
    m_x->setLabelFormat(QStringLiteral("%.") + QString::number(x) + QLatin1Char('f'));
    m_y->setLabelFormat(QStringLiteral("%.") + QString::number(y) + QLatin1Char('f'));
    m_xSchritt = std::pow(10.0, -x);
    m_ySchritt = std::pow(10.0, -y);
    const QList<QAbstractSeries *> s = chart()->series();
    Zeigen(static_cast<QXYSeries *>(s[Gespeichert])->points(),
           static_cast<QXYSeries *>(s[Gitter])->points(),
           static_cast<QXYSeries *>(s[Referenzen])->points());
}

void Kurvendiagramm::Achsentitel(const QString &x, const QString &y) {
    m_x->setTitleText(x);
    m_y->setTitleText(y);
}

QList<QPointF> Kurvendiagramm::Punkte(int reihe) const {
    return static_cast<QXYSeries *>(chart()->series().at(reihe))->points();
}

void Kurvendiagramm::Zeigen(const QList<QPointF> &gespeichert, const QList<QPointF> &gitter,
                            const QList<QPointF> &referenzen) {
    const QList<QAbstractSeries *> s = chart()->series();
    static_cast<QXYSeries *>(s[Gespeichert])->replace(gespeichert);
    static_cast<QXYSeries *>(s[Gitter])->replace(gitter);
    static_cast<QXYSeries *>(s[Referenzen])->replace(referenzen);
    Bereich b;
    for (const QList<QPointF> *p : {&gespeichert, &gitter, &referenzen}) {
        b.Dazu(*p);
    }
    const Bereich &z = b.Leer() ? m_leer : b;
    double rand = std::max(m_rand, (z.y1 - z.y0) * 0.1);
    // Near the ends of double the margin overflows, and the axis would keep
    // its old range, with the curve drawn off it.
    if (!std::isfinite(z.y0 - rand) || !std::isfinite(z.y1 + rand)) {
        rand = 0;
    }
    Spanne(m_x, z.x0, std::max(z.x1, z.x0 + 1), m_xSchritt);
    Spanne(m_y, z.y0 - rand, z.y1 + rand, m_ySchritt);
}

void Kurvendiagramm::Spanne(QValueAxis *achse, double von, double bis, double mindestens) {
    const double teilung = Teilung(von, bis);
    const double schritt = teilung > 0 ? std::max(teilung, mindestens) : 0;
    // The axis lays out its ticks on every change: a new range under the
    // old interval (or the reverse) could ask for millions of them, so the
    // count stays fixed until both are set.
    achse->setTickType(QValueAxis::TicksFixed);
    achse->setRange(von, bis);
    if (schritt > 0) {
        // The chart adds the interval up from the lowest tick, and the sum
        // can miss zero by a hair below it and label it "-0.000"; a hair
        // above reads as 0.
        achse->setTickAnchor(schritt * 1e-9);
        achse->setTickInterval(schritt);
        achse->setTickType(QValueAxis::TicksDynamic);
    }
}

} // namespace tabs
