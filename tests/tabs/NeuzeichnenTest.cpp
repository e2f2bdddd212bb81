// What a poll tick repaints in an instrument window: what changed and is in
// sight, the rest once it is seen again; and that what the trend keeps from
// one repaint to the next still fits.
#include "tabs/TabMessungen.h"
#include "tabs/Verlaufsdiagramm.h"
#include "ui/Sicht.h"
#include "window/Fensterumgebung.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QScreen>
#include <QTableWidget>

#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <vector>

namespace {

using window::frm_KVX;

// Counts the paint events each widget receives.
class Malzaehler : public QObject {
public:
    Malzaehler() { qApp->installEventFilter(this); }
    ~Malzaehler() override { qApp->removeEventFilter(this); }
    int operator[](const QObject *o) const {
        const auto it = m_zahl.find(o);
        return it == m_zahl.end() ? 0 : it->second;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Paint) {
            ++m_zahl[o];
        }
        return false;
    }

private:
    std::map<const QObject *, int> m_zahl;
};

class Neuzeichnen : public testhilfe::Fensterumgebung {
protected:
    // The window on screen, everything painted that its opening changed.
    frm_KVX &Gezeigt(const char *kanaele) {
        frm_KVX &w = Mit(kanaele);
        mdi->resize(1200, 800);
        Unterfenster(w)->showMaximized();
        Zeichnen();
        return w;
    }
    static void Zeichnen() {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
        }
    }
    tabs::TabMessungen &Tab(frm_KVX &w) { return *w.Seite<tabs::TabMessungen>(); }
    static QMdiSubWindow *Unterfenster(frm_KVX &w) {
        return qobject_cast<QMdiSubWindow *>(w.parentWidget());
    }
    // The trend as painted on screen so far.
    QImage AmSchirm(const QWidget &v) const {
        const QPoint ort = v.mapTo(mdi.get(), QPoint(0, 0));
        return mdi->screen()
            ->grabWindow(mdi->winId(), ort.x(), ort.y(), v.width(), v.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // A new trend of the window's record, drawn whole.
    static QImage Frisch(const QWidget &v, frm_KVX &w) {
        tabs::Verlaufsdiagramm neu;
        neu.setFont(v.font());
        neu.setPalette(v.palette());
        neu.resize(v.size());
        neu.Nachziehen(w.Kontext.Aufzeichnung);
        return neu.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// A new clock time and record count repaint their labels, and nothing
// beneath them: not the panels, the page, the tab widget or the window with
// its frame, which together cost a tick more than the labels.
TEST_F(Neuzeichnen, ATickRepaintsTheLabelsItChangesAndNothingBeneath) {
    frm_KVX &w = Gezeigt(ZweiKanaele);
    Malzaehler gemalt;
    const QString uhrzeit = Tab(w).lbl_KVXZeit->text();
    Ticks(2);
    Zeichnen();
    ASSERT_NE(Tab(w).lbl_KVXZeit->text(), uhrzeit);
    EXPECT_GT(gemalt[Tab(w).lbl_KVXZeit], 0);
    EXPECT_GT(gemalt[Tab(w).lbl_Datensaetze], 0);
    for (const QWidget *darunter :
         {static_cast<QWidget *>(Unterfenster(w)), static_cast<QWidget *>(&w),
          static_cast<QWidget *>(w.Register), static_cast<QWidget *>(&Tab(w)),
          static_cast<QWidget *>(Tab(w).pic_Echtzeit),
          static_cast<QWidget *>(Tab(w).pic_Aufzeichnung)}) {
        EXPECT_EQ(gemalt[darunter], 0) << darunter->metaObject()->className();
    }
}

// The labels paint the ground beneath them themselves: on screen they look,
// pixel for pixel, as labels do that let the window, the tab widget's pane
// and the panels paint it, also once the window turns inactive or disabled
// (the pane is given a shade of its own in that state, so that a ground
// kept from before would show).
struct GrundFall {
    const char *name;
    QPalette::ColorGroup gruppe;
    std::function<void(frm_KVX &)> umschalten;
};

void PrintTo(const GrundFall &f, std::ostream *aus) {
    *aus << f.name;
}

class Grund : public Neuzeichnen, public ::testing::WithParamInterface<GrundFall> {};

TEST_P(Grund, TheLabelsGroundIsWhatLiesBeneathThem) {
    frm_KVX &w = Gezeigt(ZweiKanaele);
    QPalette farben = w.Register->palette();
    farben.setColor(GetParam().gruppe, QPalette::Button, QColor(200, 40, 40));
    w.Register->setPalette(farben);
    QApplication::setActiveWindow(w.window());
    ASSERT_TRUE(w.isActiveWindow());
    Ticks(1);
    Zeichnen();
    QLabel *const felder[] = {Tab(w).lbl_KVXZeit, Tab(w).lbl_Datensaetze};
    for (QLabel *feld : felder) {
        ASSERT_TRUE(feld->testAttribute(Qt::WA_OpaquePaintEvent));
    }
    GetParam().umschalten(w);
    Zeichnen();
    std::vector<QImage> selbst;
    for (QLabel *feld : felder) {
        selbst.push_back(AmSchirm(*feld));
        feld->setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    w.update();
    Zeichnen();
    for (std::size_t i = 0; i < selbst.size(); ++i) {
        EXPECT_TRUE(AmSchirm(*felder[i]) == selbst[i]) << felder[i]->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Neuzeichnen, Grund,
    ::testing::Values(GrundFall{"Active", QPalette::Active, [](frm_KVX &) {}},
                      GrundFall{"Inactive", QPalette::Inactive,
                                [](frm_KVX &) { QApplication::setActiveWindow(nullptr); }},
                      GrundFall{"Disabled", QPalette::Disabled,
                                [](frm_KVX &w) { w.Register->setEnabled(false); }}),
    [](const auto &i) { return std::string(i.param.name); });

// A window out of sight goes on reading and recording with the poll; what it
// would show waits until it is seen again, under another window or
// minimised alike.
struct VerborgenFall {
    const char *name;
    std::function<void(QMdiSubWindow *unten, QMdiSubWindow *oben)> verbergen;
    std::function<void(QMdiSubWindow *unten, QMdiSubWindow *oben)> zeigen;
    bool seiteImBlick = false; // a strip of the page shows while hidden
};

void PrintTo(const VerborgenFall &f, std::ostream *aus) {
    *aus << f.name;
}

class Verborgen : public Neuzeichnen, public ::testing::WithParamInterface<VerborgenFall> {};

TEST_P(Verborgen, AWindowOutOfSightRecordsAndShowsItWhenSeenAgain) {
    frm_KVX &unten = Gezeigt(ZweiKanaele);
    frm_KVX &oben = Oeffne(3, QStringLiteral("oben"));
    GetParam().verbergen(Unterfenster(unten), Unterfenster(oben));
    Zeichnen();
    tabs::TabMessungen &tab = Tab(unten);
    ASSERT_EQ(ui::ImBlick(&tab), GetParam().seiteImBlick);
    const int vorher = unten.Datensaetze();
    const QString uhrzeit = tab.lbl_KVXZeit->text();
    const QString saetze = tab.lbl_Datensaetze->text();
    auto wertzelle = [&tab] { return tab.grd_Messungen->item(0, 2)->text(); };
    Geraet(3).Kanaele[0].Nennwert = 47.5;
    Malzaehler gemalt;
    Ticks(3);
    Zeichnen();
    EXPECT_EQ(unten.Datensaetze(), vorher + 3) << "recorded all the same";
    EXPECT_FALSE(wertzelle().contains(QStringLiteral("47.50")));
    EXPECT_EQ(tab.lbl_KVXZeit->text(), uhrzeit);
    EXPECT_EQ(tab.lbl_Datensaetze->text(), saetze);
    EXPECT_EQ(gemalt[tab.lbl_Datensaetze], 0);
    EXPECT_EQ(gemalt[tab.cht_Verlauf], 0);

    GetParam().zeigen(Unterfenster(unten), Unterfenster(oben));
    Zeichnen();
    EXPECT_NE(tab.lbl_KVXZeit->text(), uhrzeit);
    EXPECT_TRUE(tab.lbl_Datensaetze->text().startsWith(
        QStringLiteral("Records: %1 since ").arg(vorher + 3)))
        << tab.lbl_Datensaetze->text().toStdString();
    EXPECT_EQ(tab.cht_Verlauf->Stuecke(1).constFirst().size(), vorher + 3);
    EXPECT_TRUE(AmSchirm(*tab.cht_Verlauf) == Frisch(*tab.cht_Verlauf, unten));
    EXPECT_TRUE(wertzelle().contains(QStringLiteral("47.50"))) << wertzelle().toStdString();

    // Seen again, it follows every tick as before.
    const QString gesehen = tab.lbl_KVXZeit->text();
    Geraet(3).Kanaele[0].Nennwert = 12.25;
    Ticks(1);
    Zeichnen();
    EXPECT_NE(tab.lbl_KVXZeit->text(), gesehen);
    EXPECT_TRUE(wertzelle().contains(QStringLiteral("12.25"))) << wertzelle().toStdString();
    EXPECT_TRUE(tab.lbl_Datensaetze->text().startsWith(
        QStringLiteral("Records: %1 since ").arg(vorher + 4)));
}

INSTANTIATE_TEST_SUITE_P(
    Neuzeichnen, Verborgen,
    ::testing::Values(
        VerborgenFall{"UnderAnotherWindow",
                      [](QMdiSubWindow *, QMdiSubWindow *oben) { oben->showMaximized(); },
                      [](QMdiSubWindow *unten, QMdiSubWindow *) {
                          unten->mdiArea()->setActiveSubWindow(unten);
                      }},
        // In a cascade a strip of the lower window shows, its controls not.
        VerborgenFall{"OnlyAStripShows",
                      [](QMdiSubWindow *unten, QMdiSubWindow *oben) {
                          unten->showNormal();
                          const QPoint uhr =
                              unten->findChild<tabs::TabMessungen *>()->lbl_KVXZeit->mapTo(
                                  unten, QPoint(0, 0));
                          oben->setGeometry(unten->geometry().translated(uhr.x() - 4, 8));
                      },
                      [](QMdiSubWindow *unten, QMdiSubWindow *) {
                          unten->mdiArea()->setActiveSubWindow(unten);
                      },
                      true},
        VerborgenFall{"Minimised",
                      [](QMdiSubWindow *unten, QMdiSubWindow *oben) {
                          oben->showNormal();
                          unten->showMinimized();
                      },
                      [](QMdiSubWindow *unten, QMdiSubWindow *) { unten->showMaximized(); }}),
    [](const auto &i) { return std::string(i.param.name); });

// The trend lays out its axes and labels once and draws each tick's stretch
// into that layout. Whatever the ticks changed since (a value that moves the
// value axis, a time axis that grows), the plot on screen repainted from its
// layout is what a new plot of the same record draws.
TEST_F(Neuzeichnen, TrendRepaintedFromItsLayoutIsTheTrendDrawnAfresh) {
    frm_KVX &w = Gezeigt(ZweiKanaele);
    tabs::Verlaufsdiagramm &v = *w.findChild<tabs::Verlaufsdiagramm *>("cht_Verlauf");
    for (const double wert : {21.25, 35.0, 36.5, 5.0, 60.0, 20.0, 95.5, 0.5}) {
        Geraet(3).Kanaele[0].Nennwert = wert;
        Malzaehler gemalt;
        for (int t = 0; t < 11; ++t) {
            Ticks(1);
            Zeichnen();
        }
        ASSERT_GT(gemalt[&v], 1);
        v.update();
        Zeichnen();
        EXPECT_TRUE(AmSchirm(v) == Frisch(v, w)) << "at " << wert;
    }
}

// A steady value: each stretch joins the line before it on a level, so that
// the plot painted stretch by stretch over a time axis that grows is, pixel
// for pixel, the plot drawn whole. (A slope cut at a stretch's edge is
// antialiased a shade apart from the same slope drawn whole.)
TEST_F(Neuzeichnen, TrendPaintedStretchByStretchIsTheTrendDrawnWhole) {
    frm_KVX &w = Gezeigt(ZweiKanaele);
    tabs::Verlaufsdiagramm &v = *w.findChild<tabs::Verlaufsdiagramm *>("cht_Verlauf");
    for (int runde = 1; runde <= 4; ++runde) {
        for (int t = 0; t < 30; ++t) {
            Ticks(1);
            Zeichnen();
        }
        EXPECT_TRUE(AmSchirm(v) == Frisch(v, w)) << "after " << 30 * runde << " ticks";
    }
}

// A value with more digits than those before widens its column; one that
// differs in its digits only finds the width measured for its pattern.
TEST_F(Neuzeichnen, AValueColumnHoldsEveryValueShown) {
    frm_KVX &w = Gezeigt(R"("Typkennung": "0x31210007", "Kanaele": [
        {"Messart": 1, "Einheit": 1, "Dezimalstellen": 2, "Min": -10000, "Max": 10000,
         "Nennwert": 9.5}])");
    QTableWidget *gitter = Tab(w).grd_Messungen;
    for (const double wert : {9.5, 1234.56, 1111.11, 8888.88, -8888.88, 7.25}) {
        Geraet(3).Kanaele[0].Nennwert = wert;
        Ticks(1);
        const QString text = gitter->item(0, 2)->text();
        ASSERT_TRUE(text.contains(QString::number(std::abs(wert), 'f', 2))) << text.toStdString();
        EXPECT_GE(gitter->columnWidth(2), gitter->fontMetrics().horizontalAdvance(text))
            << text.toStdString();
    }
}

} // namespace
