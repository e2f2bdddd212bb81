// The thermometer tab's deviation plot and residual column: what they show
// after a read, a calculation and a write, checked by the test's own
// arithmetic on the grid, and the plot saved as PNG and SVG.
#include "curves/Abweichung.h"
#include "curves/Normkennlinien.h"
#include "tabs/Abgleichrechnung.h"
#include "tabs/Abweichungsdiagramm.h"

#include "Kurventab.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>

#include <cmath>

namespace {

using tabs::TabAnwenderkennlinie;

class Abweichung : public testhilfe::Kurventab {
protected:
    TabAnwenderkennlinie &Tab() { return Waehle(Oeffne()); }
    // The temperature the grid's curve gives at resistance r, by the test's
    // own linear interpolation over the grid texts.
    static double GitterT(const TabAnwenderkennlinie &tab, double r) {
        for (int i = 1; i < tab.grd_64DatenEdit->rowCount(); ++i) {
            const double r0 = Punkt(tab, i)[1].toDouble(), r1 = Punkt(tab, i + 1)[1].toDouble();
            if (r >= r0 && r <= r1) {
                const double t0 = Punkt(tab, i)[2].toDouble(), t1 = Punkt(tab, i + 1)[2].toDouble();
                return t0 + (t1 - t0) * (r - r0) / (r1 - r0);
            }
        }
        return NAN;
    }
};

TEST_F(Abweichung, RegressionShowsEachReferencesResidualAndTheLargest) {
    TabAnwenderkennlinie &tab = Tab();
    for (auto [ist, soll] : {std::pair{"-50", "-49.8"},
                             {"0", "0.1"},
                             {"100", "100.05"},
                             {"200", "200.3"},
                             {"300", "299.9"}}) {
        Referenz(tab, ist, soll);
    }
    Klicke(tab.Rechnung->btn_64_r2);
    const QTableWidget *g = tab.Abgleich->grd_64Regression;
    double groesstes = 0;
    for (int z = 0; z < g->rowCount(); ++z) {
        const double r = Zeile(g, z)[1].toDouble();
        const double erwartet = Zeile(g, z)[2].toDouble() - GitterT(tab, r);
        EXPECT_NEAR(Zeile(g, z)[3].toDouble(), erwartet, 0.0011) << z;
        groesstes = std::max(groesstes, std::fabs(Zeile(g, z)[3].toDouble()));
    }
    EXPECT_GT(groesstes, 0.01); // five references, a parabola: it cannot meet them all
    EXPECT_EQ(tab.Rechnung->lbl_64MaxResiduum->text(),
              QString("max. |residual|: %1 K").arg(groesstes, 0, 'f', 3));
}

// Zero by construction; the grid keeps resistances to 4 or 5 decimals and
// temperatures to 3, which leaves a few millikelvin.
TEST_F(Abweichung, TwoPointResidualsOfItsReferencesAreZero) {
    TabAnwenderkennlinie &tab = Tab();
    Referenz(tab, "0", "0.4");
    Referenz(tab, "100", "100.7");
    Klicke(tab.Rechnung->btn_64_2pt);
    for (int z = 0; z < 2; ++z) {
        EXPECT_NEAR(Zeile(tab.Abgleich->grd_64Regression, z)[3].toDouble(), 0.0, 0.003);
    }
}

TEST_F(Abweichung, PlotFollowsCalculationAndWriteAndIsSavedAsPngAndSvg) {
    TabAnwenderkennlinie &tab = Tab();
    tabs::Abweichungsdiagramm &d = *tab.cht_64Abweichung;
    // Read: the stored curve is the standard, so both lie on zero.
    ASSERT_EQ(d.Punkte(0).size(), 50);
    for (const QPointF &p : d.Punkte(1)) {
        EXPECT_NEAR(p.y(), 0.0, 0.002) << p.x();
    }
    Referenz(tab, "0", "0.5");
    Klicke(tab.Rechnung->btn_64_1pt);
    // The grid's curve now reads half a kelvin high at every point; the
    // instrument's stays; the reference sits on the new curve.
    for (int i = 0; i < 50; ++i) {
        const QPointF p = d.Punkte(1)[i];
        const double r = Punkt(tab, i + 1)[1].toDouble();
        EXPECT_NEAR(p.y(), p.x() - curves::Pt100Temperatur(r), 1e-9);
        EXPECT_NEAR(d.Punkte(0)[i].y(), 0.0, 0.002);
    }
    ASSERT_EQ(d.Punkte(2).size(), 1);
    EXPECT_NEAR(d.Punkte(2)[0].y(), 0.5, 0.002);
    dialoge.antworten = {true};
    Klicke(tab.btn_64CopyEditToKVX);
    for (int i = 0; i < 50; ++i) {
        EXPECT_NEAR(d.Punkte(0)[i].y(), d.Punkte(1)[i].y(), 1e-4) << i;
    }

    const QString png = ordner.filePath("abweichung.png");
    const QString svg = ordner.filePath("abweichung.svg");
    dialoge.dateinamen = {png, svg};
    d.mnu_PNG->trigger();
    d.mnu_SVG->trigger();
    EXPECT_FALSE(QImage(png).isNull());
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("<svg"));
}

// A reference taken or deleted is part of what the plot shows at once, not
// only after the next calculation.
TEST_F(Abweichung, AReferenceTakenOrDeletedReachesThePlotAtOnce) {
    TabAnwenderkennlinie &tab = Tab();
    tabs::Abweichungsdiagramm &d = *tab.cht_64Abweichung;
    Referenz(tab, "0", "0.5");
    Referenz(tab, "100", "100.05");
    ASSERT_EQ(tab.Abgleich->grd_64Regression->rowCount(), 2);
    EXPECT_EQ(d.Punkte(2).size(), 2) << "taken references missing from the plot";
    Klicke(tab.Rechnung->btn_64_2pt);
    ASSERT_EQ(d.Punkte(2).size(), 2);
    tab.Abgleich->grd_64Regression->setCurrentCell(0, 0);
    Klicke(tab.Abgleich->btn_64DelSel);
    ASSERT_EQ(tab.Abgleich->grd_64Regression->rowCount(), 1);
    EXPECT_EQ(d.Punkte(2).size(), 1) << "a deleted reference still shows in the plot";
}

// Whatever the residual column shows must be the residual of the reference
// in its row against the curve in the grid: also after a new reference
// sorts in between and after the grid was replaced.
TEST_F(Abweichung, ResidualsShownAreThoseOfTheirRowAgainstTheGrid) {
    TabAnwenderkennlinie &tab = Tab();
    for (auto [ist, soll] :
         {std::pair{"-50", "-49.8"}, {"0", "0.1"}, {"200", "200.3"}, {"300", "299.9"}}) {
        Referenz(tab, ist, soll);
    }
    Klicke(tab.Rechnung->btn_64_r2);
    auto stimmen = [&](const char *nach) {
        const QTableWidget *g = tab.Abgleich->grd_64Regression;
        for (int z = 0; z < g->rowCount(); ++z) {
            bool zahl = false;
            const double gezeigt = Zeile(g, z)[3].toDouble(&zahl);
            if (zahl) {
                const double r = Zeile(g, z)[1].toDouble();
                EXPECT_NEAR(gezeigt, Zeile(g, z)[2].toDouble() - GitterT(tab, r), 0.0011)
                    << nach << ", row " << z << ": " << Zeile(g, z).join(" | ").toStdString();
            }
        }
    };
    stimmen("calculation");
    Referenz(tab, "100", "100.05");
    ASSERT_EQ(tab.Abgleich->grd_64Regression->rowCount(), 5);
    stimmen("a reference taken between");
    Klicke(tab.btn_64Pt100EN);
    stimmen("the grid set to the standard");
}

// The horizontal axis labels whole degrees, so its ticks must lie whole
// degrees apart: a narrow span (references only, no curve yet) must not
// label two ticks alike.
TEST(Abweichungsdiagramm, NoTwoTicksOfAnAxisReadAlike) {
    tabs::Abweichungsdiagramm d;
    d.resize(400, 300);
    std::vector<curves::Referenz> refs(2);
    refs[0].tSoll = 20;
    refs[0].widerstand = curves::Pt100EN(20.1);
    refs[1].tSoll = 21;
    refs[1].widerstand = curves::Pt100EN(21.1);
    d.Zeigen(curves::Kennlinie{}, curves::Kennlinie{}, refs);
    for (const QAbstractAxis *a : d.chart()->axes()) {
        const auto *w = static_cast<const QValueAxis *>(a);
        QStringList texte;
        const double anker = w->tickAnchor();
        const double schritt = w->tickInterval();
        ASSERT_GT(schritt, 0);
        for (double t = anker + std::ceil((w->min() - anker) / schritt) * schritt;
             t <= w->max() + 1e-9; t += schritt) {
            texte << QString::asprintf(w->labelFormat().toLatin1().constData(), t);
        }
        EXPECT_EQ(texte.size(), QSet<QString>(texte.begin(), texte.end()).size())
            << texte.join(" ").toStdString();
    }
}

} // namespace
