#include "tabs/Abweichungsdiagramm.h"

#include "curves/Kurvenmathe.h"
#include "texts/Laufzeitfehler.h"
#include "texts/Texte.h"
#include "ui/Dateien.h"
#include "ui/Dialoge.h"
#include "ui/Twips.h"

#include <QAction>
#include <QBuffer>
#include <QEvent>
#include <QPainter>
#include <QSvgGenerator>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

namespace tabs {

using texts::HoleText;

namespace {
enum Reihe { Gespeichert = 0, Gitter = 1, Referenzen = 2 };

void Fuellen(QXYSeries *reihe, const curves::Kennlinie &kurve) {
    QList<QPointF> p;
    for (const curves::Abweichungspunkt &a : curves::AbweichungVonPt100(kurve)) {
        p.append({a.temperatur, a.kelvin});
    }
    reihe->replace(p);
}
} // namespace

Abweichungsdiagramm::Abweichungsdiagramm(QWidget *eltern) : QChartView(eltern) {
    setObjectName(QStringLiteral("cht_64Abweichung"));
    setRenderHint(QPainter::Antialiasing);
    auto *diagramm = new QChart;
    diagramm->addSeries(new QLineSeries);
    diagramm->addSeries(new QLineSeries);
    auto *refs = new QScatterSeries;
    refs->setMarkerSize(8);
    diagramm->addSeries(refs);
    auto *x = new QValueAxis;
    auto *y = new QValueAxis;
    x->setLabelFormat(QStringLiteral("%.0f"));
    y->setLabelFormat(QStringLiteral("%.3f"));
    diagramm->addAxis(x, Qt::AlignBottom);
    diagramm->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries *s : diagramm->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    diagramm->legend()->setAlignment(Qt::AlignBottom);
    diagramm->setMargins(QMargins(2, 2, 2, 2));
    // The view lets go of the chart it started with; it is ours to delete.
    QChart *anfang = chart();
    setChart(diagramm);
    delete anfang;
    // It takes the room the window has and asks for little, so that the
    // window still fits where it did before the plot.
    setMinimumSize(ui::Twips(600), ui::Twips(2400));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    mnu_PNG = new QAction(this);
    mnu_PNG->setObjectName(QStringLiteral("mnu_PNG"));
    mnu_SVG = new QAction(this);
    mnu_SVG->setObjectName(QStringLiteral("mnu_SVG"));
    addAction(mnu_PNG);
    addAction(mnu_SVG);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(mnu_PNG, &QAction::triggered, this, [this] { Speichern(556); });
    connect(mnu_SVG, &QAction::triggered, this, [this] { Speichern(557); });
    SetzeTexte();
    Farben();
}

void Abweichungsdiagramm::SetzeTexte() {
    const QList<QAbstractSeries *> s = chart()->series();
    s[Gespeichert]->setName(HoleText(551));
    s[Gitter]->setName(HoleText(552));
    s[Referenzen]->setName(HoleText(553));
    chart()->axes(Qt::Vertical).first()->setTitleText(HoleText(550));
    chart()->axes(Qt::Horizontal).first()->setTitleText(QStringLiteral("°C"));
    mnu_PNG->setText(HoleText(554));
    mnu_SVG->setText(HoleText(555));
}

void Abweichungsdiagramm::Farben() {
    // The plot follows the platform's light or dark palette.
    const QPalette p = palette();
    chart()->setBackgroundBrush(p.color(QPalette::Base));
    chart()->setTitleBrush(p.color(QPalette::Text));
    chart()->legend()->setLabelColor(p.color(QPalette::Text));
    for (QAbstractAxis *a : chart()->axes()) {
        a->setLabelsColor(p.color(QPalette::Text));
        a->setTitleBrush(p.color(QPalette::Text));
    }
}

void Abweichungsdiagramm::changeEvent(QEvent *ereignis) {
    if (ereignis->type() == QEvent::PaletteChange) {
        Farben();
    }
    QChartView::changeEvent(ereignis);
}

void Abweichungsdiagramm::Zeigen(const curves::Kennlinie &gespeichert,
                                 const curves::Kennlinie &gitter,
                                 const std::vector<curves::Referenz> &referenzen) {
    const QList<QAbstractSeries *> s = chart()->series();
    Fuellen(static_cast<QXYSeries *>(s[Gespeichert]), gespeichert);
    Fuellen(static_cast<QXYSeries *>(s[Gitter]), gitter);
    QList<QPointF> refs;
    for (const curves::Referenz &r : referenzen) {
        const double norm = curves::Pt100Temperatur(r.widerstand);
        if (std::isfinite(norm)) {
            refs.append({r.tSoll, r.tSoll - norm});
        }
    }
    static_cast<QXYSeries *>(s[Referenzen])->replace(refs);
    // The axes span what is shown, with a little room.
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (int i = 0; i < 3; ++i) {
        for (const QPointF &p : Punkte(i)) {
            x0 = std::min(x0, p.x());
            x1 = std::max(x1, p.x());
            y0 = std::min(y0, p.y());
            y1 = std::max(y1, p.y());
        }
    }
    if (x0 > x1) {
        x0 = curves::NormMin;
        x1 = curves::NormMax;
        y0 = -0.1;
        y1 = 0.1;
    }
    const double rand = std::max(0.01, (y1 - y0) * 0.1);
    chart()->axes(Qt::Horizontal).first()->setRange(x0, std::max(x1, x0 + 1));
    chart()->axes(Qt::Vertical).first()->setRange(y0 - rand, y1 + rand);
}

QSize Abweichungsdiagramm::sizeHint() const {
    return minimumSize();
}

QList<QPointF> Abweichungsdiagramm::Punkte(int reihe) const {
    return static_cast<QXYSeries *>(chart()->series().at(reihe))->points();
}

int Abweichungsdiagramm::SpeichernAls(const QString &datei) {
    QByteArray inhalt;
    QBuffer puffer(&inhalt);
    puffer.open(QIODevice::WriteOnly);
    if (datei.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&puffer);
        svg.setSize(size());
        svg.setViewBox(rect());
        svg.setTitle(HoleText(550));
        QPainter p(&svg);
        render(&p);
    } else {
        grab().save(&puffer, "PNG");
    }
    const int fehler = ui::SchreibeDatei(datei, inhalt);
    if (fehler != 0) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, HoleText(550), texts::Laufzeitmeldung(fehler));
    }
    return fehler;
}

void Abweichungsdiagramm::Speichern(int filtertext) {
    const QString datei = ui::dialoge().DateiSpeichernName(this, HoleText(6), QString(),
                                                           ui::DateiFilter(HoleText(filtertext)));
    if (!datei.isEmpty()) {
        SpeichernAls(datei);
    }
}

} // namespace tabs
