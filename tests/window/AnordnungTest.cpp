// Where instrument windows open in the frame: whole, inside the area, each
// one cascaded from the last.
#include "instrument/Tabregeln.h"
#include "tabs/TabDruck.h"
#include "ui/Fensteranordnung.h"
#include "window/Fensterumgebung.h"
#include <QApplication>
#include <QPushButton>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <map>
#include <set>

namespace {

class Anordnung : public testhilfe::Fensterumgebung {
protected:
    QList<QMdiSubWindow *> Fenster() const {
        return mdi->mdi_Flaeche->subWindowList(QMdiArea::CreationOrder);
    }
    // Every window whole inside the area, and no two at one place.
    void PruefeGanzUndVersetzt() const {
        const QRect flaeche = mdi->mdi_Flaeche->viewport()->rect();
        std::set<std::pair<int, int>> orte;
        for (const QMdiSubWindow *w : Fenster()) {
            EXPECT_TRUE(flaeche.contains(w->geometry()))
                << w->windowTitle().toStdString() << " at " << w->x() << "," << w->y() << " "
                << w->width() << "x" << w->height() << " in " << flaeche.width() << "x"
                << flaeche.height();
            EXPECT_TRUE(orte.insert({w->x(), w->y()}).second) << "two windows at " << w->x();
        }
    }
    // The handhelds of the default bench, as the search lists them.
    static constexpr int kAdressen[] = {1, 2, 5, 8, 11, 14, 18, 21};
};

TEST_F(Anordnung, FirstStartHoldsEveryBenchInstrumentWhole) {
    Starte();
    mdi->showNormal();
    for (int a : kAdressen) {
        Oeffne(static_cast<int16_t>(a));
    }
    ASSERT_EQ(Offene(), 8);
    PruefeGanzUndVersetzt();
    EXPECT_TRUE(mdi->screen()->availableGeometry().contains(mdi->frameGeometry()));
}

TEST_F(Anordnung, SmallFrameNeverPushesAWindowOutOnTheLeftOrTop) {
    settings::SchreibePlatzierung({0, 9000, 6000, 0, 0});
    Starte();
    for (int a : {1, 2, 5, 8}) {
        Oeffne(static_cast<int16_t>(a));
    }
    mdi->resize(1300, 740);
    for (const QMdiSubWindow *w : Fenster()) {
        EXPECT_GE(w->x(), 0) << w->windowTitle().toStdString();
        EXPECT_GE(w->y(), 0) << w->windowTitle().toStdString();
    }
}

TEST_F(Anordnung, ReopenedWindowCascadesFromTheLastOnTop) {
    Starte();
    mdi->showNormal();
    Oeffne(1);
    window::frm_KVX &zweites = Oeffne(2);
    Oeffne(5);
    zweites.Entladen();
    Oeffne(2);
    const auto f = Fenster();
    ASSERT_EQ(f.size(), 3);
    EXPECT_GT(f[2]->x(), f[1]->x());
    EXPECT_GT(f[2]->y(), f[1]->y());
    EXPECT_EQ(mdi->mdi_Flaeche->activeSubWindow(), f[2]);
    PruefeGanzUndVersetzt();
}

// An instrument opened while another window is maximised opens maximised
// too: growing itself would take the state and its frame away.
TEST_F(Anordnung, OpeningBesideAMaximisedWindowKeepsItMaximised) {
    Starte();
    mdi->showNormal();
    Oeffne(1);
    Fenster().front()->showMaximized();
    Oeffne(5);
    const auto f = Fenster();
    ASSERT_EQ(f.size(), 2);
    EXPECT_TRUE(f[1]->isMaximized());
    EXPECT_EQ(f[1]->geometry(), mdi->mdi_Flaeche->viewport()->rect());
}

// Cascade keeps each window at the size it opened with (the area's own
// cascade shrank them to a third of the area, and the trend's time labels
// ran into each other), a window shrunk by hand comes back to it, and every
// window stays whole inside the area.
TEST_F(Anordnung, CascadeKeepsEveryWindowAtTheSizeItOpenedWith) {
    Starte();
    std::map<const QMdiSubWindow *, QSize> geoeffnet;
    for (int a : kAdressen) {
        Oeffne(static_cast<int16_t>(a));
        geoeffnet[Fenster().back()] = Fenster().back()->size();
    }
    Fenster()[2]->resize(300, 200);
    auto &w = *static_cast<window::frm_KVX *>(Fenster().front()->widget());
    w.mnu_AAnordnenC->trigger();
    const QSize flaeche = mdi->mdi_Flaeche->viewport()->size();
    for (const QMdiSubWindow *f : Fenster()) {
        const QSize soll = geoeffnet[f].boundedTo(flaeche);
        EXPECT_GE(f->width(), soll.width()) << f->windowTitle().toStdString();
        EXPECT_GE(f->height(), soll.height()) << f->windowTitle().toStdString();
    }
    PruefeGanzUndVersetzt();
}

// Windows that grow for their content stop at the work area's edge, also
// where what they hold asks for more: the pressure form after "load
// configuration" in a frame shorter than the window's content (a 1366 × 768
// screen with a panel and the frame's decorations leaves about that).
TEST_F(Anordnung, AGrowingWindowStaysInsideTheWorkArea) {
    Starte();
    mdi->showNormal();
    mdi->resize(1366, 640);
    const QRect flaeche = mdi->mdi_Flaeche->viewport()->rect();
    window::frm_KVX &w = Oeffne(5);
    w.Register->setCurrentIndex(instrument::TabDruck);
    w.Seite<tabs::TabDruck>()->btn_86Konf_laden->click();
    QApplication::processEvents();
    const QMdiSubWindow *unter = Fenster().back();
    EXPECT_TRUE(flaeche.contains(unter->geometry()))
        << unter->x() << "," << unter->y() << " " << unter->width() << "x" << unter->height()
        << " in " << flaeche.width() << "x" << flaeche.height();
    EXPECT_GT(unter->height(), flaeche.height() * 3 / 4) << "the form has room to show";
}

} // namespace
