#include "tabs/Kurvendiagramm.h"

#include "texts/Texte.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

namespace tabs {

using texts::HoleText;

namespace {
// The legend below the plot. The chart's own legend stands in one row and
// cuts the names that do not fit; this one goes on in a further row, so a
// narrow plot still names every series in full.
class Legende : public QWidget {
public:
    Legende(const QChart *diagramm, QWidget *eltern) : QWidget(eltern), m_diagramm(diagramm) {
        setObjectName(QStringLiteral("Legende"));
        QSizePolicy politik(QSizePolicy::Preferred, QSizePolicy::Preferred);
        politik.setHeightForWidth(true);
        setSizePolicy(politik);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override {
        int unten = 0;
        for (const QRect &r : Orte(breite)) {
            unten = std::max(unten, r.bottom() + 1);
        }
        return unten;
    }
    QSize sizeHint() const override {
        const QList<QRect> orte = Orte(QWIDGETSIZE_MAX);
        return {orte.isEmpty() ? 0 : orte.back().right() + 1, heightForWidth(QWIDGETSIZE_MAX)};
    }
    QSize minimumSizeHint() const override {
        int breite = 0;
        for (const QRect &r : Orte(0)) {
            breite = std::max(breite, r.width());
        }
        return {breite, heightForWidth(breite)};
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QList<QRect> orte = Orte(width());
        const QList<QAbstractSeries *> reihen = m_diagramm->series();
        const int zeichen = fontMetrics().height();
        for (int i = 0; i < orte.size(); ++i) {
            const auto *reihe = static_cast<const QXYSeries *>(reihen[i]);
            const QRect marke(orte[i].left(), orte[i].top() + zeichen / 4, zeichen * 3 / 4,
                              zeichen / 2);
            if (reihe->type() == QAbstractSeries::SeriesTypeScatter) {
                p.setPen(Qt::NoPen);
                p.setBrush(reihe->color());
                p.drawEllipse(QRect(marke.topLeft(), QSize(zeichen / 2, zeichen / 2)));
            } else {
                p.setPen(QPen(reihe->color(), 2));
                p.drawLine(marke.left(), marke.center().y(), marke.right(), marke.center().y());
            }
            p.setPen(palette().color(QPalette::Text));
            p.drawText(orte[i].adjusted(zeichen * 5 / 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       reihe->name());
        }
    }

private:
    // Where each series' entry stands in rows of this width.
    QList<QRect> Orte(int breite) const {
        QList<QRect> orte;
        const QFontMetrics fm = fontMetrics();
        const int zeile = fm.height();
        int x = 0;
        int y = 0;
        for (const QAbstractSeries *reihe : m_diagramm->series()) {
            const int eintrag = zeile * 5 / 4 + fm.horizontalAdvance(reihe->name());
            if (x > 0 && x + eintrag > breite) {
                x = 0;
                y += zeile;
            }
            orte.append(QRect(x, y, eintrag, zeile));
            x += eintrag + zeile;
        }
        return orte;
    }

    const QChart *m_diagramm;
};
} // namespace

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
    m_ansicht->setFrameShape(QFrame::NoFrame);
    auto *diagramm = new QChart;
    diagramm->legend()->hide();
    diagramm->setMargins(QMargins(2, 2, 2, 2));
    diagramm->setBackgroundRoundness(0);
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

    // The vertical axis's title reads across above the plot: standing along
    // the axis it would need the plot's height, and a short plot cut it.
    m_hochachse = new QLabel(this);
    m_hochachse->setObjectName(QStringLiteral("lbl_Hochachse"));
    m_hochachse->setWordWrap(true);
    m_hochachse->setFont(m_y->titleFont());
    m_hochachse->setForegroundRole(QPalette::Text);
    m_legende = new Legende(diagramm, this);
    m_legende->setForegroundRole(QPalette::Text);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    auto *rahmen = new QVBoxLayout(this);
    rahmen->setContentsMargins(ui::Twips(60), ui::Twips(60), ui::Twips(60), ui::Twips(60));
    rahmen->setSpacing(0);
    rahmen->addWidget(m_hochachse);
    rahmen->addWidget(m_ansicht, 1);
    rahmen->addWidget(m_legende);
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
    m_legende->updateGeometry();
    m_legende->update();
}

QString Kurvendiagramm::Hochachsentitel() const {
    return m_hochachse->text();
}

QSize Kurvendiagramm::sizeHint() const {
    return {ui::Twips(4800), ui::Twips(3600)};
}

void Kurvendiagramm::Farben() {
    const QPalette p = palette();
    m_ansicht->setBackgroundBrush(p.color(QPalette::Base));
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
    m_hochachse->setText(y);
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
