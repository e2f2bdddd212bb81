// The tabs at the size their windows open with: in the frame a first start
// shows on the test screen (1366 × 768, maximised), also one cascade step
// down, and maximised in a frame of 1100 × 750. The curve plots get the room
// they read in, and no caption of any tab is cut, in any language.
#include "instrument/Tabregeln.h"
#include "support/Beschriftung.h"
#include "tabs/Kurvendiagramm.h"
#include "tabs/TabFeuchtekennlinien.h"
#include "ui/Edition.h"
#include "window/Fensterumgebung.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Tab indices of the two curve tabs; each case opens one of them.
constexpr int kKurve = instrument::TabAnwenderkennlinie;
constexpr int kFeuchte = instrument::TabFeuchtekennlinien;

// Klein: maximised in a frame of 1100 × 750; Gelesen: the first start's
// frame after the curves were read, which widens the grids.
enum class Rahmen { Erststart, Kaskade, Klein, Gelesen };

// One plot case: the UI language, the frame, the bench address, the tab shown and the object name
// of the plot looked up on it.
struct Platzfall {
    const char *name;
    const char *sprache;
    Rahmen rahmen;
    int16_t adresse;
    int tab;
    const char *diagramm;
};

class Platz : public testhilfe::Fensterumgebung {
protected:
    // Writes the language before the main window starts. Klein takes the main window out of
    // maximised and sizes it to 1100 × 750; Kaskade first opens address 18, so the tested window
    // opens one cascade step down.
    void Starte(const char *sprache, Rahmen rahmen = Rahmen::Erststart) {
        settings::Schreibe("KVXKonfig", "International", "Language", sprache);
        Fensterumgebung::Starte();
        if (rahmen == Rahmen::Klein) {
            mdi->showNormal();
            mdi->resize(1100, 750);
        } else if (rahmen == Rahmen::Kaskade) {
            Oeffne(18);
        }
    }
    // The window as it opens, on this tab, laid out.
    window::frm_KVX &Zeige(int16_t adresse, int tab, Rahmen rahmen = Rahmen::Erststart) {
        window::frm_KVX &w = Oeffne(adresse);
        if (rahmen == Rahmen::Klein) {
            // Only in the small frame is the subwindow maximised; in the other frames it keeps the
            // size it opens with.
            qobject_cast<QMdiSubWindow *>(w.parentWidget())->showMaximized();
        }
        w.Register->setCurrentIndex(tab);
        // Pending events are processed so the layouts settle before any size is measured.
        QApplication::processEvents();
        if (rahmen == Rahmen::Gelesen) {
            // Gelesen clicks the read button of the moisture tab, which widens the grids, then
            // lets the layout settle again.
            w.Seite<tabs::TabFeuchtekennlinien>()->btn_529UserTabOpen->click();
            QApplication::processEvents();
        }
        return w;
    }
};

class Diagrammplatz : public Platz, public ::testing::WithParamInterface<Platzfall> {};

TEST_P(Diagrammplatz, CurvePlotGetsTheRoomItReadsIn) {
    const Platzfall &f = GetParam();
    Starte(f.sprache, f.rahmen);
    window::frm_KVX &w = Zeige(f.adresse, f.tab, f.rahmen);
    auto *d = w.findChild<tabs::Kurvendiagramm *>(f.diagramm);
    ASSERT_TRUE(d);
    // The plot must reach at least its size hint in both directions, lie wholly inside the current
    // tab page, and its subwindow must fit in the MDI viewport; the stream prints the geometry on
    // failure.
    EXPECT_GE(d->width(), d->sizeHint().width());
    EXPECT_GE(d->height(), d->sizeHint().height());
    const QWidget *seite = w.Register->currentWidget();
    EXPECT_TRUE(seite->rect().contains(QRect(d->mapTo(seite, QPoint(0, 0)), d->size())));
    const QWidget *unter = w.parentWidget();
    EXPECT_TRUE(mdi->mdi_Flaeche->viewport()->rect().contains(unter->geometry()))
        << unter->x() << "," << unter->y() << " " << unter->width() << "x" << unter->height();
    const QWidget *legende = d->findChild<QWidget *>("Legende");
    ASSERT_TRUE(legende);
    // The legend must be as tall as heightForWidth asks for at its current width.
    EXPECT_GE(legende->height(), legende->heightForWidth(legende->width()));
    // Comparing the joined list with an empty string puts every cut caption into the failure text.
    EXPECT_EQ(testhilfe::GekuerzteBeschriftungen(*seite).join("\n").toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Fenster, Diagrammplatz,
    ::testing::Values(
        Platzfall{"ThermometerEnglish", "ENG", Rahmen::Erststart, 1, kKurve, "cht_64Abweichung"},
        Platzfall{"ThermometerGerman", "DEU", Rahmen::Erststart, 1, kKurve, "cht_64Abweichung"},
        Platzfall{"ThermometerCascaded", "DEU", Rahmen::Kaskade, 1, kKurve, "cht_64Abweichung"},
        Platzfall{"ThermometerSmallFrame", "ENG", Rahmen::Klein, 1, kKurve, "cht_64Abweichung"},
        Platzfall{"MoistureEnglish", "ENG", Rahmen::Erststart, 2, kFeuchte, "cht_529Kennlinie"},
        Platzfall{"MoistureGerman", "DEU", Rahmen::Erststart, 2, kFeuchte, "cht_529Kennlinie"},
        Platzfall{"MoistureCascaded", "ENG", Rahmen::Kaskade, 2, kFeuchte, "cht_529Kennlinie"},
        Platzfall{"MoistureSmallFrame", "DEU", Rahmen::Klein, 2, kFeuchte, "cht_529Kennlinie"},
        Platzfall{"MoistureCurvesRead", "ENG", Rahmen::Gelesen, 2, kFeuchte, "cht_529Kennlinie"}),
    [](const auto &i) { return std::string(i.param.name); });

struct Sprachfall {
    const char *name;
    const char *sprache;
    bool werksausgabe;
};

class Beschriftung : public Platz, public ::testing::WithParamInterface<Sprachfall> {};

// Every tab of every handheld kind on the default bench, each window alone.
TEST_P(Beschriftung, NoCaptionIsCutAtTheSizeAWindowOpensWith) {
    // The factory edition is set before Starte, so the windows are built in it.
    if (GetParam().werksausgabe) {
        ui::SetzeEdition(QStringLiteral("KVXKonfig"), QStringLiteral("KVXKonfig_ZT"));
    }
    Starte(GetParam().sprache);
    // The handheld addresses of the default bench. Each window is deleted after its tabs are
    // checked, so the next one opens alone at its own opening size.
    for (int16_t adresse : {1, 2, 5, 8, 11, 14, 18, 21, 24, 27}) {
        window::frm_KVX &w = Oeffne(adresse);
        for (int tab = 0; tab < instrument::TabAnzahl; ++tab) {
            // Only tabs this instrument shows are checked; the failure names the address and tab.
            if (w.TabSichtbar(tab)) {
                w.Register->setCurrentIndex(tab);
                QApplication::processEvents();
                EXPECT_EQ(testhilfe::GekuerzteBeschriftungen(*w.Register->currentWidget())
                              .join("\n")
                              .toStdString(),
                          "")
                    << "address " << adresse << ", tab " << tab;
            }
        }
        delete w.parentWidget();
    }
}

INSTANTIATE_TEST_SUITE_P(Sprachen, Beschriftung,
                         ::testing::Values(Sprachfall{"German", "DEU", false},
                                           Sprachfall{"English", "ENG", false},
                                           Sprachfall{"Czech", "CZH", false},
                                           Sprachfall{"FactoryGerman", "DEU", true}),
                         [](const auto &i) { return std::string(i.param.name); });

} // namespace
