/*
 * Checks ui::ImBlick, which says whether a label inside an MDI subwindow can be seen. Each case
 * starts from two subwindows of the same geometry, with the second covering the first. It then
 * rearranges them by moving, raising or minimising a window, switching tabs or adding a third
 * window, lets Qt apply the change, and compares ImBlick for both labels with the expected values.
 */
#include "ui/Sicht.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

#include <functional>
#include <ostream>

namespace {

// Two windows in an MDI area as the program has them, each with a tab
// widget whose first page holds a label; the second window lies above.
struct Flaeche {
    QMainWindow rahmen;
    // The area becomes owned by rahmen through setCentralWidget, and the subwindows, tabs and
    // labels hang below it in turn.
    QMdiArea *mdi = new QMdiArea;
    QMdiSubWindow *fenster[2] = {};
    QTabWidget *reiter[2] = {};
    QLabel *beschriftung[2] = {};

    Flaeche() {
        rahmen.setCentralWidget(mdi);
        rahmen.resize(900, 700);
        for (int i = 0; i < 2; ++i) {
            reiter[i] = new QTabWidget;
            beschriftung[i] = new QLabel(QStringLiteral("12:00:00"));
            reiter[i]->addTab(beschriftung[i], QStringLiteral("eins"));
            reiter[i]->addTab(new QLabel(QStringLiteral("zwei")), QStringLiteral("zwei"));
            fenster[i] = mdi->addSubWindow(reiter[i]);
            // Both windows get the same rectangle, so the second, added later, hides the first
            // completely.
            fenster[i]->setGeometry(20, 20, 400, 300);
            fenster[i]->show();
        }
        rahmen.show();
        // Events are processed so that geometry and stacking are in place before a case rearranges
        // them.
        QApplication::processEvents();
    }
};

struct SichtFall {
    const char *name;
    std::function<void(Flaeche &)> anordnen;
    bool untenImBlick;
    bool obenImBlick = true;
};

// gtest prints a parameter through this PrintTo, so a failure names the case instead of dumping
// the std::function.
void PrintTo(const SichtFall &f, std::ostream *aus) {
    *aus << f.name;
}

class Sicht : public ::testing::TestWithParam<SichtFall> {};

TEST_P(Sicht, TheLowerWindowsLabel) {
    Flaeche f;
    GetParam().anordnen(f);
    QApplication::processEvents();
    EXPECT_EQ(ui::ImBlick(f.beschriftung[0]), GetParam().untenImBlick);
    EXPECT_EQ(ui::ImBlick(f.beschriftung[1]), GetParam().obenImBlick);
}

INSTANTIATE_TEST_SUITE_P(
    Ui, Sicht,
    ::testing::Values(
        SichtFall{"WhollyUnderTheOther", [](Flaeche &) {}, false},
        SichtFall{"AStripShows",
                  [](Flaeche &f) { f.fenster[1]->move(f.fenster[1]->pos() + QPoint(30, 0)); },
                  true},
        SichtFall{"BesideTheOther", [](Flaeche &f) { f.fenster[1]->move(450, 20); }, true},
        SichtFall{"RaisedAbove", [](Flaeche &f) { f.fenster[0]->raise(); }, true, false},
        SichtFall{"Minimised",
                  [](Flaeche &f) {
                      f.fenster[1]->move(450, 20);
                      f.fenster[0]->showMinimized();
                  },
                  false},
        SichtFall{"AnotherTabShown",
                  [](Flaeche &f) {
                      f.fenster[1]->move(450, 20);
                      f.reiter[0]->setCurrentIndex(1);
                  },
                  false},
        SichtFall{"OutsideTheArea",
                  [](Flaeche &f) {
                      f.fenster[1]->move(450, 20);
                      // At x -500 the 400 px wide window spans -500 to -100, wholly to the left of
                      // the area.
                      f.fenster[0]->move(-500, 20);
                  },
                  false},
        SichtFall{"UnderTwoTogether",
                  [](Flaeche &f) {
                      // The second window covers x 20 to 270 and the third 200 to 420, so together
                      // they hide all of the lower window's 20 to 420, though neither does alone.
                      f.fenster[1]->setGeometry(20, 20, 250, 300);
                      QMdiSubWindow *dritte = f.mdi->addSubWindow(new QLabel);
                      dritte->setGeometry(200, 20, 220, 300);
                      dritte->show();
                  },
                  false},
        // A widget that does not paint its background hides nothing.
        SichtFall{"UnderASeeThroughWindow",
                  [](Flaeche &f) { f.fenster[1]->setAutoFillBackground(false); }, true}),
    [](const auto &i) { return std::string(i.param.name); });

} // namespace
