// The keyboard as the platform has it: one mnemonic per letter in each menu
// and language, the document keys of an MDI program, the tab widget's page
// keys, one Tab stop per table.
#include "app/frm_Pruefstand.h"
#include "support/Bankbau.h"
#include "window/Fensterumgebung.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include <map>

namespace {

using window::frm_KVX;

class Tastatur : public testhilfe::Fensterumgebung {};

// The actions of a menu, or of a menu bar, that share a mnemonic.
std::string Doppelte(const QList<QAction *> &aktionen) {
    std::map<QKeySequence, QString> gesehen;
    QStringList doppelt;
    for (QAction *a : aktionen) {
        const QKeySequence taste = QKeySequence::mnemonic(a->text());
        if (taste.isEmpty()) {
            continue;
        }
        auto [it, neu] = gesehen.emplace(taste, a->text());
        if (!neu) {
            doppelt << it->second + QStringLiteral(" / ") + a->text();
        }
    }
    return doppelt.join(QStringLiteral(", ")).toStdString();
}

TEST_F(Tastatur, EveryMenuGivesEachLetterOnceInEveryLanguage) {
    // Ten windows, as on the default bench: the Window menu lists them all.
    Bank(testhilfe::Thermometerbank(10).constData());
    for (const char *sprache : {"DEU", "ENG", "CZH"}) {
        SCOPED_TRACE(sprache);
        settings::Schreibe("KVXKonfig", "International", "Language", sprache);
        Starte();
        frm_KVX *w = nullptr;
        for (int16_t a = 1; a <= 10; ++a) {
            w = &Oeffne(a);
        }
        emit w->mnu_Ansicht->aboutToShow();
        const QList<QList<QAction *>> leisten = {
            {mdi->mnu_Datei->menuAction(), mdi->mnu_Messgeraet->menuAction(),
             mdi->mnu_Konfiguration->menuAction(), mdi->mnu_Info},
            w->Menueleiste()};
        for (const QList<QAction *> &leiste : leisten) {
            EXPECT_EQ(Doppelte(leiste), "");
            for (QAction *eintrag : leiste) {
                if (eintrag->menu()) {
                    EXPECT_EQ(Doppelte(eintrag->menu()->actions()), "")
                        << eintrag->text().toStdString();
                }
            }
        }
        for (auto *f : mdi->mdi_Flaeche->subWindowList()) {
            delete f;
        }
        mdi.reset();
        bus::TabelleAnlegen();
    }
}

// Wherever the focus is in the frame: on a control of the window, or on the
// frame itself, as after a dialog that opened the window.
TEST_F(Tastatur, CtrlF4ClosesTheActiveWindow) {
    for (const bool imFenster : {true, false}) {
        SCOPED_TRACE(imFenster);
        frm_KVX &w = Mit(ZweiKanaele);
        QApplication::setActiveWindow(mdi.get());
        if (imFenster) {
            w.Register->tabBar()->setFocus();
        } else {
            mdi->setFocus();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
        EXPECT_EQ(Offene(), 0);
    }
}

// Ctrl+PgDown and Ctrl+PgUp go round the tabs the instrument offers, from
// wherever the focus is in its window.
TEST_F(Tastatur, CtrlPageKeysGoRoundTheOfferedTabs) {
    // The plain thermometer offers the instrument, alarm and others tabs only.
    frm_KVX &w = Mit(R"("Typkennung": "0x31210007", "Kanaele": [{"Alarm": {"Min": 1, "Max": 2}}])");
    QApplication::setActiveWindow(mdi.get());
    QList<int> angeboten;
    for (int t = 0; t < w.Register->count(); ++t) {
        if (w.TabSichtbar(t)) {
            angeboten << t;
        }
    }
    ASSERT_EQ(angeboten.size(), 3);
    auto druecke = [&](Qt::Key taste) {
        w.Register->currentWidget()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), taste, Qt::ControlModifier);
        return w.Register->currentIndex();
    };
    w.Register->setCurrentIndex(angeboten[0]);
    EXPECT_EQ(druecke(Qt::Key_PageDown), angeboten[1]);
    EXPECT_EQ(druecke(Qt::Key_PageDown), angeboten[2]);
    EXPECT_EQ(druecke(Qt::Key_PageDown), angeboten[0]);
    EXPECT_EQ(druecke(Qt::Key_PageUp), angeboten[2]);
    EXPECT_EQ(druecke(Qt::Key_PageUp), angeboten[1]);
}

TEST_F(Tastatur, TheBenchPanelsTableIsOneTabStop) {
    Mit(ZweiKanaele);
    mdi->mnu_KPruefstand->trigger();
    auto *p = mdi->findChild<app::frm_Pruefstand *>("frm_Pruefstand");
    ASSERT_NE(p, nullptr);
    QApplication::setActiveWindow(p);
    p->grd_Geraete->setFocus();
    QTest::keyClick(p->grd_Geraete, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), p->grd_Geraete);
}

} // namespace
