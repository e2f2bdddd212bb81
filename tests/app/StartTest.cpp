/*
 * Tests the main window's start and what follows it, the single-instance check and the info box.
 * The Start fixture either writes language and port into the settings before Starte or registers
 * answers for the language and port dialogs by object name, since a modal dialog without an answer
 * would block; Starte builds a new MDI each time and turns the exit callback into a counter. Cases
 * cover the first start, stored and unknown languages, editions, the library version warning, the
 * clock, window placement, exit, printer setup and recent files. EinzelInstanz runs on its own,
 * with a fresh key per case so runs never meet.
 */
#include "app/EinzelInstanz.h"
#include "app/MDI.h"
#include "app/frm_SoftInfo.h"
#include "bus/GeraeteTabelle.h"
#include "bus/Zustand.h"
#include "settings/Einstellungen.h"
#include "support/Pruefumgebung.h"
#include "texts/Texte.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"
#include "ui/Symbole.h"
#include "ui/Twips.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QUuid>

#include <atomic>
#include <thread>

namespace {

class Start : public testhilfe::Pruefumgebung {
protected:
    // The answers a technician gives when the start asks for language and port.
    void SprachwahlAntwort(int knopf, bool *hauptfensterSichtbar = nullptr) {
        // Clicks the language button number knopf; when asked, it first notes whether the main
        // window was already showing at that moment.
        dialoge.BeiModal("frm_ConfigSprache", [this, knopf, hauptfensterSichtbar](QDialog *d) {
            if (hauptfensterSichtbar) {
                *hauptfensterSichtbar = mdi && mdi->isVisible();
            }
            d->findChild<QPushButton *>(QStringLiteral("btn_Language(%1)").arg(knopf))->click();
        });
    }
    void SchnittstelleOk() {
        dialoge.BeiModal("frm_ConfigCom",
                         [](QDialog *d) { d->findChild<QPushButton *>("btn_Ok")->click(); });
    }
    // Writes language and port as text under the program's settings keys; with both present the
    // start asks nothing.
    void Gespeichert(const char *sprache = "ENG", const char *port = "2") {
        settings::Schreibe("KVXKonfig", "International", "Language", sprache);
        settings::Schreibe("KVXKonfig", "Interface", "Port", port);
    }
    app::MDI &Starte() {
        mdi = std::make_unique<app::MDI>();
        // Counts exit requests instead of quitting, so the exit cases can check whether one was
        // made.
        mdi->ProgrammBeenden = [this] { ++beendet; };
        mdi->Starten();
        return *mdi;
    }
    void TearDown() override {
        if (mdi) {
            // The poll timer is stopped before the window is destroyed.
            mdi->tmr_Abfrage->stop();
            mdi.reset();
        }
        Pruefumgebung::TearDown();
    }
    std::unique_ptr<app::MDI> mdi;
    int beendet = 0;
};

// Button 0 chooses German: base 1000, offset 0 and DEU stored. The window is not yet visible while
// the language is asked, and the start ends with ErstStart false and a maximised window.
TEST_F(Start, FirstStartAsksLanguageThenPortBeforeTheWindowAndOpensMaximised) {
    bool sichtbar = true;
    SprachwahlAntwort(0, &sichtbar);
    SchnittstelleOk();
    app::MDI &m = Starte();
    EXPECT_EQ(dialoge.modale, QStringList({"frm_ConfigSprache", "frm_ConfigCom"}));
    EXPECT_FALSE(sichtbar);
    EXPECT_EQ(texts::SprachBasis, 1000);
    EXPECT_EQ(texts::SprachOffset, 0);
    EXPECT_EQ(settings::LeseSprache(), "DEU");
    EXPECT_EQ(settings::LesePort(), 2) << "the bench's port is proposed";
    EXPECT_FALSE(settings::ErstStart);
    EXPECT_TRUE(m.isMaximized());
    EXPECT_EQ(m.mnu_Datei->title(), "&Datei");
    EXPECT_EQ(m.pnl_Com->text(), "COM2");
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
}

TEST_F(Start, CancelledPortDialogAtFirstStartLeavesNoFirstStartBehind) {
    // Port "0" is stored; cancelling the port dialog leaves it at 0 and still clears ErstStart.
    Gespeichert("DEU", "0");
    dialoge.BeiModal("frm_ConfigCom",
                     [](QDialog *d) { d->findChild<QPushButton *>("btn_Cancel")->click(); });
    Starte();
    EXPECT_FALSE(settings::ErstStart);
    EXPECT_EQ(settings::LesePort(), 0);
}

struct SprachFall {
    const char *name;
    const char *gespeichert;
    int sprachBasis;
    const char *menue;
};

class GespeicherteSprache : public Start, public ::testing::WithParamInterface<SprachFall> {};

// No dialog comes up; an unknown code such as FRA falls back to English, base 2000. Button 5's
// tooltip follows the language through text 312.
TEST_P(GespeicherteSprache, StartsWithoutAsking) {
    Gespeichert(GetParam().gespeichert);
    app::MDI &m = Starte();
    EXPECT_TRUE(dialoge.modale.isEmpty());
    EXPECT_EQ(texts::SprachBasis, GetParam().sprachBasis);
    EXPECT_EQ(m.mnu_Datei->title(), QString::fromUtf8(GetParam().menue));
    EXPECT_EQ(m.tbr_Button[5]->toolTip(), texts::HoleText(312));
}

INSTANTIATE_TEST_SUITE_P(Sprachen, GespeicherteSprache,
                         ::testing::Values(SprachFall{"German", "DEU", 1000, "&Datei"},
                                           SprachFall{"English", "ENG", 2000, "&File"},
                                           SprachFall{"Czech", "CZH", 3000, "&Soubor"},
                                           SprachFall{"Unknown", "FRA", 2000, "&File"}),
                         [](const auto &i) { return std::string(i.param.name); });

struct AusgabeFall {
    const char *produkt;
    const char *exe;
    const char *titel;
};

class Ausgaben : public Start, public ::testing::WithParamInterface<AusgabeFall> {};

TEST_P(Ausgaben, CaptionAndSearchImage) {
    // The settings are written under the case's product name, the same name the edition is set to.
    ui::SetzeEdition(GetParam().produkt, GetParam().exe);
    settings::Schreibe(GetParam().produkt, "International", "Language", "ENG");
    settings::Schreibe(GetParam().produkt, "Interface", "Port", "2");
    app::MDI &m = Starte();
    EXPECT_EQ(m.windowTitle(), GetParam().titel);
    const QIcon standard = ui::Symbol(ui::Bild::Suchen);
    // The search button's image is compared as a 24-pixel image; it differs from the standard one
    // exactly when the product is not the one the first two cases share.
    const bool eigenesBild =
        m.tbr_Button[5]->icon().pixmap(24).toImage() != standard.pixmap(24).toImage();
    EXPECT_EQ(eigenesBild, QString(GetParam().produkt) != "KVXKonfig");
    int knoepfe = 0;
    // Slots 1 to 9 hold six buttons and three separators; buttons 2 and 3 start disabled.
    for (int i = 1; i <= 9; ++i) {
        knoepfe += m.tbr_Button[i]->isSeparator() ? 0 : 1;
    }
    EXPECT_EQ(knoepfe, 6);
    EXPECT_FALSE(m.tbr_Button[2]->isEnabled());
    EXPECT_FALSE(m.tbr_Button[3]->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Editionen, Ausgaben,
                         ::testing::Values(AusgabeFall{"KVXKonfig", "KVXKonfig", "KVXKonfig"},
                                           AusgabeFall{"KVXKonfig", "KVXKonfig_ZT", "KVXKonfig_ZT"},
                                           AusgabeFall{"WRPKonfig", "WRPKonfig", "WRPKonfig"},
                                           AusgabeFall{"NIVRA", "NIVRA", "NIVRA"}),
                         [](const auto &i) { return std::string(i.param.exe); });

// 536 gives one information message titled with the program's name; after a fresh start at 537
// none comes, so 537 itself no longer warns.
TEST_F(Start, WarnsOnceAboutALibraryBelowVersion537) {
    Gespeichert();
    stand->Bibliotheksversion = 536;
    Starte();
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(701));
    EXPECT_EQ(dialoge.meldungen[0].titel, "KVXKonfig");
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Information);
    mdi.reset();
    dialoge.meldungen.clear();
    stand->Bibliotheksversion = 537;
    Starte();
    EXPECT_TRUE(dialoge.meldungen.isEmpty());
}

// The status bar's clock shows the minute, also where the locale's short
// format carries seconds that would stand still, and wakes when it turns.
TEST_F(Start, TheClockShowsTheMinuteAndWakesWhenItTurns) {
    struct Fall {
        QLocale locale;
        const char *zeit;
    };
    const Fall faelle[] = {{QLocale::c(), "09:30"},
                           {QLocale(QLocale::English, QLocale::UnitedStates), "9:30 AM"},
                           {QLocale(QLocale::German, QLocale::Germany), "09:30"},
                           {QLocale(QLocale::Finnish, QLocale::Finland), "9.30"}};
    Gespeichert();
    // The clock stands 20.5 s past 9:30, so the next minute starts in 60000 - 20500 = 39500 ms;
    // the timer's remaining time may differ by 200 ms.
    uhr.Vorruecken(20500); // 9:30:20.5
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.locale.name().toStdString());
        // Each locale becomes the default before a new start, which replaces the previous window;
        // in none of them does the shown time carry seconds.
        QLocale::setDefault(f.locale);
        app::MDI &m = Starte();
        EXPECT_EQ(m.pnl_Zeit->text().toStdString(), f.zeit);
        auto *wecker = m.findChild<QTimer *>("tmr_Uhrzeit");
        ASSERT_NE(wecker, nullptr);
        EXPECT_TRUE(wecker->isActive());
        EXPECT_NEAR(wecker->remainingTime(), 39500, 200) << "at the start of the next minute";
    }
}

// The program's folder is no start for a file dialog: the folders of the
// kinds of file come from the settings, and the working folder stays.
TEST_F(Start, FileDialogsStartInTheFolderTheSettingsKeepForTheirKind) {
    Gespeichert();
    const QString arbeitsordner = QDir::currentPath();
    Starte();
    // The start must leave the working folder unchanged; a dialog for a .lin file starts in the
    // folder stored for that kind.
    EXPECT_EQ(QDir::currentPath(), arbeitsordner);
    settings::SchreibeDateiordner("lin", ordner.path());
    EXPECT_EQ(ui::Startpfad("pt100.lin", "lin"), ordner.filePath("pt100.lin"));
}

TEST_F(Start, MinimisedStateIsNotRestored) {
    Gespeichert();
    // Placement reads back as state, width, height, top and left, the sizes in twips, the unit the
    // resize below converts from.
    settings::SchreibePlatzierung({0, 8000, 5000, 300, 200});
    // State 1 is stored, yet the window starts neither minimised nor maximised.
    settings::Schreibe("KVXKonfig", "MDI Settings", "State", "1");
    app::MDI &m = Starte();
    EXPECT_FALSE(m.isMinimized());
    EXPECT_FALSE(m.isMaximized());
}

TEST_F(Start, MaximisedExitKeepsStoredSizeAndPosition) {
    Gespeichert();
    settings::SchreibePlatzierung({0, 8000, 5000, 300, 200});
    // Closing a maximised window stores state 2 but keeps the stored normal size and position, not
    // the maximised geometry.
    settings::Schreibe("KVXKonfig", "MDI Settings", "State", "2");
    app::MDI &m = Starte();
    ASSERT_TRUE(m.isMaximized());
    EXPECT_TRUE(m.close());
    const settings::Platzierung p = settings::LesePlatzierung();
    EXPECT_EQ(p.zustand, 2);
    EXPECT_EQ(p.breite, 8000);
    EXPECT_EQ(p.hoehe, 5000);
    EXPECT_EQ(p.oben, 300);
    EXPECT_EQ(p.links, 200);
}

TEST_F(Start, NormalExitStoresSize) {
    Gespeichert();
    settings::SchreibePlatzierung({0, 8000, 5000, 300, 200});
    app::MDI &m = Starte();
    // 7000 by 4500 twips are converted to pixels; the stored width may be off by 30 twips after
    // the way back.
    m.resize(ui::Twips(7000), ui::Twips(4500));
    EXPECT_TRUE(m.close());
    EXPECT_NEAR(settings::LesePlatzierung().breite, 7000, 30);
}

TEST_F(Start, ExitCommandEndsOnlyWithNoSlotInUse) {
    Gespeichert();
    app::MDI &m = Starte();
    // FreierPlatz leaves slot 1 in use, so the first exit is refused; once slot 1 is marked free
    // the exit callback runs once.
    bus::FreierPlatz();
    m.mnu_DEnde->trigger();
    EXPECT_EQ(beendet, 0);
    bus::GeraeteTabelle[1].Frei = true;
    m.mnu_DEnde->trigger();
    EXPECT_EQ(beendet, 1);
}

TEST_F(Start, PrinterSetupFailureWarnsAndCancelIsSilent) {
    Gespeichert();
    app::MDI &m = Starte();
    // The printer dialog answers are used in order: a cancel shows nothing, error 28663 gives a
    // warning titled with text 316 whose text starts with that number.
    dialoge.druckerergebnisse = {ui::AbbruchFehler, 28663};
    m.DruckerSetup();
    EXPECT_TRUE(dialoge.meldungen.isEmpty());
    m.DruckerSetup();
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Warnung);
    EXPECT_EQ(dialoge.meldungen[0].titel, texts::HoleText(316));
    EXPECT_TRUE(dialoge.meldungen[0].text.startsWith("Error 28663: "));
}

TEST_F(Start, RecentFilesShowInTheFileMenu) {
    Gespeichert();
    // Entry 0 shows once the list has files, entries 1 and 2 hold the files newest first, and
    // entry 3 stays hidden.
    settings::LetzteDateiHinzufuegen("/daten/a.lin");
    settings::LetzteDateiHinzufuegen("/daten/b.lin");
    app::MDI &m = Starte();
    EXPECT_TRUE(m.mnu_DLetzteDatei[0]->isVisible());
    EXPECT_EQ(m.mnu_DLetzteDatei[1]->text(), "/daten/b.lin");
    EXPECT_EQ(m.mnu_DLetzteDatei[2]->text(), "/daten/a.lin");
    EXPECT_FALSE(m.mnu_DLetzteDatei[3]->isVisible());
}

TEST_F(Start, RecentFileAddedWhileRunningShowsAtOnce) {
    Gespeichert();
    app::MDI &m = Starte();
    // A file added after the start appears in the menu at once.
    settings::LetzteDateiHinzufuegen("/daten/c.lin");
    EXPECT_TRUE(m.mnu_DLetzteDatei[0]->isVisible());
    EXPECT_TRUE(m.mnu_DLetzteDatei[1]->isVisible());
    EXPECT_EQ(m.mnu_DLetzteDatei[1]->text(), "/daten/c.lin");
}

TEST(EinzelInstanzTest, SecondStartBringsTheFirstToTheFront) {
    // A fresh UUID in the key keeps this socket apart from any other run.
    const QString schluessel =
        QStringLiteral("kvx-test-") + QUuid::createUuid().toString(QUuid::Id128);
    app::EinzelInstanz erste(schluessel);
    ASSERT_TRUE(erste.Anmelden());
    QSignalSpy vorne(&erste, &app::EinzelInstanz::NachVorne);
    app::EinzelInstanz zweite(schluessel);
    EXPECT_FALSE(zweite.Anmelden());
    // The second copy's refused registration reaches the first, which emits NachVorne within 2 s;
    // the third start does the same, so the first copy keeps listening.
    EXPECT_TRUE(vorne.wait(2000));
    // The first copy's socket is still there for a third start.
    app::EinzelInstanz dritte(schluessel);
    EXPECT_FALSE(dritte.Anmelden());
    EXPECT_TRUE(vorne.wait(2000));
}

// Copies started in the same instant: exactly one of them runs, every time.
TEST(EinzelInstanzTest, OfTwoCopiesStartedAtOnceOnlyOneRuns) {
    for (int versuch = 0; versuch < 20; ++versuch) {
        const QString schluessel =
            QStringLiteral("kvx-test-") + QUuid::createUuid().toString(QUuid::Id128);
        // bereit makes both threads spin until both copies exist, so the two Anmelden calls begin
        // together; erste counts the registrations that succeed.
        std::atomic<int> bereit{0};
        std::atomic<int> erste{0};
        auto start = [&] {
            app::EinzelInstanz *kopie = new app::EinzelInstanz(schluessel);
            ++bereit;
            while (bereit.load() < 2) {
            }
            erste += kopie->Anmelden() ? 1 : 0;
            return kopie;
        };
        app::EinzelInstanz *a = nullptr;
        app::EinzelInstanz *b = nullptr;
        std::thread t1([&] { a = start(); });
        std::thread t2([&] { b = start(); });
        t1.join();
        t2.join();
        // Exactly one registration must succeed in each of the 20 trials; both copies are deleted
        // after the threads join.
        EXPECT_EQ(erste.load(), 1) << "trial " << versuch;
        delete a;
        delete b;
    }
}

TEST(EinzelInstanzTest, ASocketLeftByACrashedCopyIsTakenOver) {
    const QString schluessel =
        QStringLiteral("kvx-test-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        // A server whose process is gone leaves its socket file behind.
        QLocalServer alt;
        // The server listens and is destroyed at the end of the block; the new copy must still
        // register on the same key.
        ASSERT_TRUE(alt.listen(schluessel));
        alt.setSocketOptions(QLocalServer::NoOptions);
    }
    app::EinzelInstanz neu(schluessel);
    EXPECT_TRUE(neu.Anmelden());
}

class Info : public testhilfe::Pruefumgebung {};

TEST_F(Info, ShowsVersionsAndConstructionOnlyForUnfinishedBuilds) {
    struct Fall {
        app::Programmversion version;
        bool baustelle;
        const char *titel;
    };
    // Versions 0.9.0 and 1.5.3 show the construction picture, 1.5.0 does not; the title leaves out
    // a revision of 0.
    for (const Fall &f :
         {Fall{{0, 9, 0}, true, "KVXKonfig V0.9"}, Fall{{1, 5, 0}, false, "KVXKonfig V1.5"},
          Fall{{1, 5, 3}, true, "KVXKonfig V1.5.3"}}) {
        app::frm_SoftInfo box(nullptr, f.version);
        EXPECT_EQ(box.lbl_Prog->text(), f.titel);
        EXPECT_EQ(box.pic_Construction->isVisibleTo(&box), f.baustelle) << f.titel;
        EXPECT_EQ(box.lbl_dll_Version->text(), "VEXOB32e.DLL V2.19");
    }
}

TEST_F(Info, BrandedEditionsNameTheHandheldSeries) {
    // Setting this edition changes the function label to name the handheld series, and the title
    // starts with the edition's own name.
    ui::SetzeEdition("WRPKonfig", "WRPKonfig");
    app::frm_SoftInfo box;
    EXPECT_EQ(box.lbl_Function->text(), "Configrationsoftware for \nhand-held series WRP & WRN");
    EXPECT_TRUE(box.lbl_Prog->text().startsWith("WRPKonfig V"));
}

} // namespace
