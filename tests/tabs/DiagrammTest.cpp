// What the plots of the tabs share: saved from their context menu as a PNG
// and an SVG that open again, their texts in the language chosen, and the
// colours of the palette, light or dark.
#include "tabs/Diagramm.h"
#include "tabs/Feuchtemesser.h"
#include "tabs/Kurvendiagramm.h"

#include "Kurventab.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QSvgRenderer>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>

#include <cmath>
#include <limits>

namespace {

enum class Geraet { Thermometer, Feuchtemesser, Zweikanal };

struct Diagrammfall {
    const char *name;
    Geraet geraet;
    int tab;
    const char *diagramm;
    const char *achse; // a curve plot's axis title in German; the trend draws its own
};

class Diagramme : public testhilfe::Kurventab, public ::testing::WithParamInterface<Diagrammfall> {
protected:
    // The plot of the case, in its window, after two poll ticks.
    tabs::Diagramm &Diagramm() {
        const Diagrammfall &f = GetParam();
        window::frm_KVX &w = f.geraet == Geraet::Thermometer     ? Oeffne()
                             : f.geraet == Geraet::Feuchtemesser ? Mit(testhilfe::Feuchtemesser(2))
                                                                 : Mit(ZweiKanaele);
        fenster = &w;
        w.Register->setCurrentIndex(f.tab);
        Ticks(2);
        auto *d = w.findChild<tabs::Diagramm *>(f.diagramm);
        EXPECT_TRUE(d) << f.diagramm;
        return *d;
    }
    window::frm_KVX *fenster = nullptr;
};

TEST_P(Diagramme, FollowTheLanguageAndThePalette) {
    tabs::Diagramm &d = Diagramm();
    Sprache(1000);
    fenster->SetzeFensterTexte();
    EXPECT_EQ(d.mnu_PNG->text(), "Als &PNG speichern...");
    EXPECT_EQ(d.mnu_SVG->text(), "Als &SVG speichern...");
    if (auto *k = qobject_cast<tabs::Kurvendiagramm *>(&d)) {
        QStringList titel = {k->Hochachsentitel()};
        for (const QAbstractAxis *a : k->chart()->axes()) {
            titel << a->titleText();
        }
        EXPECT_TRUE(titel.contains(GetParam().achse)) << titel.join(" | ").toStdString();
    }

    // Drawn dark: mostly its background, and text in the light text colour.
    QPalette dunkel = d.palette();
    dunkel.setColor(QPalette::Base, QColor(30, 30, 30));
    dunkel.setColor(QPalette::Text, QColor(230, 230, 230));
    d.setPalette(dunkel);
    const QImage bild = d.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int grund = 0;
    int schrift = 0;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = bild.pixel(x, y);
            grund += p == qRgb(30, 30, 30) ? 1 : 0;
            schrift += p == qRgb(230, 230, 230) ? 1 : 0;
        }
    }
    EXPECT_GT(grund, bild.width() * bild.height() / 3);
    EXPECT_GT(schrift, 0);
}

// The menu entry says which format the technician asked for; a name typed
// without its ending must not turn an SVG into a PNG. A save that cannot be
// written says so once and is not taken for done.
TEST_P(Diagramme, SavedInTheFormatChosenAndAFailedSaveIsReported) {
    tabs::Diagramm &d = Diagramm();
    const QString ohneEndung = ordner.filePath("kurve");
    dialoge.dateinamen = {ohneEndung};
    d.mnu_SVG->trigger();
    QByteArray inhalt;
    for (const QString &name : {ohneEndung, ohneEndung + ".svg"}) {
        QFile f(name);
        if (f.open(QIODevice::ReadOnly)) {
            inhalt = f.readAll();
        }
    }
    EXPECT_TRUE(inhalt.contains("<svg"))
        << "SVG asked for, written: " << inhalt.left(8).toHex().toStdString();

    // A folder that cannot exist: its parent is a file.
    QFile datei(ordner.filePath("datei"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    dialoge.meldungen.clear();
    EXPECT_NE(d.SpeichernAls(ordner.filePath("datei/plot.png"), tabs::Diagramm::Format::PNG), 0);
    EXPECT_EQ(dialoge.meldungen.size(), 1) << dialoge.Protokoll().toStdString();
}

// Its menu is the only way to save a plot; a technician on the keyboard
// reaches it with Tab and the menu key, so the plot or a part of it that
// defers its menu to the plot must take focus by Tab.
TEST_P(Diagramme, ItsMenuIsReachableFromTheKeyboard) {
    tabs::Diagramm &d = Diagramm();
    QList<QWidget *> teile = d.findChildren<QWidget *>();
    teile.prepend(&d);
    bool erreichbar = false;
    for (QWidget *w : teile) {
        bool reicht = true; // the menu key there ends in the plot's menu
        for (QWidget *x = w; x != &d; x = x->parentWidget()) {
            reicht = reicht && x->contextMenuPolicy() == Qt::NoContextMenu;
        }
        erreichbar = erreichbar || (reicht && (w->focusPolicy() & Qt::TabFocus));
    }
    EXPECT_TRUE(erreichbar) << GetParam().diagramm;
}

// The deviation plot's saving has its own test beside its tab.
class NeueDiagramme : public Diagramme {};

TEST_P(NeueDiagramme, SavedFromTheContextMenuAsPngAndSvgThatOpen) {
    tabs::Diagramm &d = Diagramm();
    ASSERT_EQ(d.contextMenuPolicy(), Qt::ActionsContextMenu);
    ASSERT_TRUE(d.actions().contains(d.mnu_PNG));
    ASSERT_TRUE(d.actions().contains(d.mnu_SVG));
    const QString png = ordner.filePath("plot.png");
    const QString svg = ordner.filePath("plot.svg");
    dialoge.dateinamen = {png, svg};
    d.mnu_PNG->trigger();
    d.mnu_SVG->trigger();
    ASSERT_EQ(dialoge.dateidialoge.size(), 2);
    EXPECT_TRUE(dialoge.dateidialoge[0].contains("*.png")) << dialoge.dateidialoge[0].toStdString();
    EXPECT_TRUE(dialoge.dateidialoge[1].contains("*.svg")) << dialoge.dateidialoge[1].toStdString();
    // Both show the plot as it stands, in its proportions.
    const double seiten = static_cast<double>(d.width()) / d.height();
    const QImage bild(png);
    ASSERT_FALSE(bild.isNull());
    EXPECT_NEAR(static_cast<double>(bild.width()) / bild.height(), seiten, 0.02);
    QSet<QRgb> farben;
    for (int y = 0; y < bild.height(); y += 3) {
        for (int x = 0; x < bild.width(); x += 3) {
            farben.insert(bild.pixel(x, y));
        }
    }
    EXPECT_GT(farben.size(), 3) << "a plot, not an empty area";
    const QSvgRenderer vektor(svg);
    ASSERT_TRUE(vektor.isValid());
    EXPECT_NEAR(vektor.viewBoxF().width() / vektor.viewBoxF().height(), seiten, 0.02);
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
}

const Diagrammfall kFeuchte{"MoistureCurve", Geraet::Feuchtemesser,
                            instrument::TabFeuchtekennlinien, "cht_529Kennlinie", "interner Wert"};
const Diagrammfall kVerlauf{"Trend", Geraet::Zweikanal, instrument::TabGeraet, "cht_Verlauf",
                            nullptr};
const Diagrammfall kAbweichung{"Deviation", Geraet::Thermometer, instrument::TabAnwenderkennlinie,
                               "cht_64Abweichung", "Abweichung von Pt100 [K]"};

auto Name = [](const auto &i) { return std::string(i.param.name); };

INSTANTIATE_TEST_SUITE_P(Alle, Diagramme, ::testing::Values(kFeuchte, kVerlauf, kAbweichung), Name);
INSTANTIATE_TEST_SUITE_P(Neu, NeueDiagramme, ::testing::Values(kFeuchte, kVerlauf), Name);

} // namespace

namespace {

// Whatever a grid cell holds that reads as a number is plotted or left out;
// none may stall the axes' tick layout or draw nothing where the rest fits.
TEST(Kurvendiagramm, ExtremeValuesKeepTheAxesFiniteAndThePlotDrawn) {
    const double gross = std::numeric_limits<double>::max();
    const struct {
        const char *name;
        QList<QPointF> punkte;
    } faelle[] = {
        {"both ends of double", {{0, -gross}, {1, gross}}},
        {"a huge x", {{-gross, 0}, {gross, 1}}},
        {"tiny span", {{1, 1e-300}, {2, 2e-300}}},
        {"one point", {{5, 5}}},
    };
    for (const auto &f : faelle) {
        tabs::Kurvendiagramm d(QStringLiteral("cht_Test"), 976, {0, 40, 0, 40}, 0.5, nullptr);
        d.resize(400, 300);
        d.Zeigen(f.punkte, {}, f.punkte);
        const QList<QAbstractAxis *> achsen = d.chart()->axes();
        ASSERT_EQ(achsen.size(), 2);
        for (const QAbstractAxis *a : achsen) {
            const auto *w = static_cast<const QValueAxis *>(a);
            const bool x = a->orientation() == Qt::Horizontal;
            for (const QPointF &p : f.punkte) {
                const double v = x ? p.x() : p.y();
                EXPECT_TRUE(w->min() <= v && v <= w->max())
                    << f.name << ": " << v << " outside " << w->min() << " .. " << w->max();
            }
            EXPECT_LT(w->min(), w->max()) << f.name;
        }
        EXPECT_FALSE(d.grab().isNull()) << f.name;
    }
}

} // namespace
