/*
 * Tests opening instrument windows through the bus search: the handheld filter on type ids, and
 * the search dialog started from toolbar button 5, with its list, OK, cancel and the other ways to
 * close it. Most tests start the main window from Fensterumgebung. A scripted handler acts on
 * frm_KVXOeffnen when it goes modal. The tests then check the open subwindows, the bench port, the
 * bus globals PortBelegt, Fundanzahl and SuchdialogOffen, and the messages shown. Cases cover slot
 * reuse, a failed probe, an empty result, address zero, focus order, more than ten finds, and what
 * the screen shows while the scan blocks.
 */
#include "bus/Zugriff.h"
#include "bus/frm_KVXOeffnen.h"
#include "texts/Texte.h"
#include "window/Fensterumgebung.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Each id is paired with whether it must count as a handheld; a failing case prints the id in hex.
TEST(Handgeraete, FilterByTheTopBitsOfTheId) {
    struct Fall {
        uint32_t id;
        bool handgeraet;
    };
    for (const Fall &f : {Fall{0x32510001, true}, Fall{0x43010008, true}, Fall{0x62500000, true},
                          Fall{0x92810002, true}, Fall{0x18000009, false}, Fall{0x20000000, false},
                          Fall{0x80000000, false}}) {
        EXPECT_EQ(bus::IstHandgeraet(f.id), f.handgeraet) << std::hex << f.id;
    }
}

// Fixture for runs through the search dialog started from the main window's toolbar.
class Suche : public testhilfe::Fensterumgebung {
protected:
    // Runs the search from the toolbar; the handler sees the dialog with its list.
    void SucheUndOk(std::function<void(bus::frm_KVXOeffnen *)> vorOk = {}) {
        // The handler is registered before the trigger because the dialog runs modally inside the
        // trigger. It runs the optional hook on the dialog, then clicks OK.
        dialoge.BeiModal("frm_KVXOeffnen", [vorOk](QDialog *d) {
            auto *s = static_cast<bus::frm_KVXOeffnen *>(d);
            if (vorOk) {
                vorOk(s);
            }
            s->btn_Ok->click();
        });
        // Toolbar button 5 starts the search.
        mdi->tbr_Button[5]->trigger();
    }
};

TEST_F(Suche, ListsHandheldsWithAddressAndTypeAndOpensThem) {
    settings::Schreibe("KVXKonfig", "International", "Language", "DEU");
    Starte();
    QStringList liste;
    // Collects every entry's text. All entries start checked, so OK opens every listed instrument.
    SucheUndOk([&liste](bus::frm_KVXOeffnen *s) {
        for (int i = 1; i <= bus::Fundanzahl; ++i) {
            liste << s->chk_KVX[i]->text();
            EXPECT_TRUE(s->chk_KVX[i]->isChecked());
        }
    });
    // Ten handhelds on the default bench, with the device at 30 filtered out.
    ASSERT_EQ(liste.size(), 10) << "the bus coupler at 30 is not a handheld";
    // The entry at index 2 is address 05, with the address written in two digits followed by the
    // type name.
    EXPECT_EQ(liste[2], "Adresse 05 " + bus::HoleTypbezeichnung(0x34110003));
    EXPECT_EQ(Offene(), 10);
    EXPECT_TRUE(bus::PortBelegt);
    // While the port is in use, toolbar button 7 and the active window's interface menu are off.
    EXPECT_FALSE(mdi->tbr_Button[7]->isEnabled());
    auto *aktiv = dynamic_cast<window::frm_KVX *>(mdi->mdi_Flaeche->activeSubWindow()->widget());
    ASSERT_NE(aktiv, nullptr);
    EXPECT_FALSE(aktiv->mnu_KSchnittstelle->isEnabled());
    // The last window opened is active and carries the last entry's text as its title.
    EXPECT_EQ(aktiv->windowTitle(), liste.last());
    EXPECT_FALSE(bus::SuchdialogOffen);
    ASSERT_NE(mdi->Suchdialog, nullptr) << "kept hidden with its list while instruments are open";
}

TEST_F(Suche, ClosingTheLastWindowClosesThePortAndFreesTheInterfaceCommands) {
    Starte();
    SucheUndOk([](bus::frm_KVXOeffnen *s) {
        // Unchecks every entry but the first, so OK opens exactly one window.
        for (int i = 2; i <= bus::Fundanzahl; ++i) {
            s->chk_KVX[i]->setChecked(false);
        }
    });
    ASSERT_EQ(Offene(), 1);
    EXPECT_TRUE(stand->PortOffen());
    // Closing the only window closes the port, clears PortBelegt, and enables button 7 and the
    // interface menu again.
    mdi->mdi_Flaeche->subWindowList().first()->close();
    EXPECT_EQ(Offene(), 0);
    EXPECT_FALSE(stand->PortOffen());
    EXPECT_FALSE(bus::PortBelegt);
    EXPECT_TRUE(mdi->tbr_Button[7]->isEnabled());
    EXPECT_TRUE(mdi->mnu_KSchnittstelle->isEnabled());
}

TEST_F(Suche, FreedSlotIsReusedAndOpenAddressComesToTheFront) {
    auto &erstes = Oeffne(1);
    auto &zweites = Oeffne(2);
    Oeffne(5);
    // Windows take slots in opening order. Unloading the second frees slot 2, and the next window
    // takes it instead of a new slot.
    EXPECT_EQ(zweites.MyIndex, 2);
    zweites.Entladen();
    auto &neues = Oeffne(8);
    EXPECT_EQ(neues.MyIndex, 2);

    // The search lists address 1 again: its window comes to the front, no second one opens.
    SucheUndOk([](bus::frm_KVXOeffnen *s) {
        // Only entry 1, address 1 and already open, stays checked.
        for (int i = 2; i <= bus::Fundanzahl; ++i) {
            s->chk_KVX[i]->setChecked(false);
        }
    });
    // Still three windows: the existing one for address 1 is activated instead of a second one
    // opening.
    EXPECT_EQ(Offene(), 3);
    EXPECT_EQ(mdi->mdi_Flaeche->activeSubWindow()->widget(), &erstes);
}

TEST_F(Suche, SingleInstrumentThatDoesNotAnswerTheProbe) {
    Bank(R"({"Schnittstellen": [2], "Busschnittstelle": 2, "Geraete": [
        {"Adresse": 4, "Typkennung": "0x32510001", "Kanaele": [{}]}]})");
    // Address 4 answers command 12 with -23, so the only instrument fails the probe.
    Stoere(4, 12, -23);
    Starte();
    SucheUndOk();
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    // The message is text 729 with the entry's label; the label reads "Address" because the base
    // sets English.
    EXPECT_EQ(dialoge.meldungen[0].text,
              texts::HoleText(729) + ": Address 04 " + bus::HoleTypbezeichnung(0x32510001));
    EXPECT_EQ(Offene(), 0);
    EXPECT_FALSE(stand->PortOffen());
    EXPECT_EQ(mdi->Suchdialog, nullptr) << "the dialog closed";
}

TEST_F(Suche, ProbeFailureKeepsThePortOfWindowsAlreadyOpen) {
    auto &offen = Oeffne(1);
    // Address 2 fails the probe while a window for address 1 is open.
    Stoere(2, 12, -23);
    SucheUndOk([](bus::frm_KVXOeffnen *s) {
        for (int i = 3; i <= bus::Fundanzahl; ++i) {
            s->chk_KVX[i]->setChecked(false); // address 1 (open) and 2 (silent)
        }
    });
    EXPECT_EQ(Offene(), 1);
    EXPECT_TRUE(bus::PortBelegt);
    EXPECT_TRUE(stand->PortOffen());
    // The open window still reads its clock over the port that was kept.
    EXPECT_TRUE(offen.LeseEchtzeit());
}

TEST_F(Suche, NothingFoundClosesPortAndDialog) {
    Bank(R"({"Schnittstellen": [2], "Busschnittstelle": 2, "Geraete": [
        {"Adresse": 30, "Typkennung": "0x18000009", "Kanaele": []}]})");
    Starte();
    // No handler is registered: with nothing found, the dialog must never go modal, which the
    // empty modal list checks. The message is text 710 with title text 3.
    mdi->tbr_Button[5]->trigger();
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(710));
    EXPECT_EQ(dialoge.meldungen[0].titel, texts::HoleText(3));
    EXPECT_TRUE(dialoge.modale.isEmpty()) << "never shown modally";
    EXPECT_FALSE(stand->PortOffen());
    EXPECT_FALSE(bus::SuchdialogOffen);
}

TEST_F(Suche, AddressZeroIsWarnedAboutAndNotOpened) {
    // No bench puts an instrument at 0; a list entry from the scan can still carry it.
    Starte();
    // The find list is set by hand to one entry at address 0, whose probe gets result 0.
    bus::Fundliste = {{"Address 00 X", 0}};
    bus::Fundanzahl = 1;
    Stoere(0, 12, 0);
    SucheUndOk();
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Warnung);
    // A warning with text 707, and no window opens.
    EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(707));
    EXPECT_EQ(Offene(), 0);
}

// The ways a technician leaves the dialog once it lists the instruments.
struct Schliessweg {
    const char *name;
    // Leaves the dialog in one way: Escape, closing it, Cancel, or OK with nothing checked.
    void (*schliessen)(bus::frm_KVXOeffnen *);
};

class Schliessen : public Suche, public ::testing::WithParamInterface<Schliessweg> {};

TEST_P(Schliessen, LetsThePollTimerReadTheClocksAgain) {
    // A window at address 3 opens first, so the poll after the dialog has a clock to read.
    Mit(R"("Typkennung": "0x31210007", "Kanaele": [{}])");
    dialoge.BeiModal("frm_KVXOeffnen", [](QDialog *d) {
        // GetParam is static in gtest's WithParamInterface, so the capture-free lambda can call
        // it.
        GetParam().schliessen(static_cast<bus::frm_KVXOeffnen *>(d));
    });
    mdi->tbr_Button[5]->trigger();
    // However the dialog is left, SuchdialogOffen is reset, so the next tick reads the open
    // window's clock, counted as one 233 call.
    EXPECT_FALSE(bus::SuchdialogOffen);
    stand->ProtokollLoeschen();
    mdi->Zeitgeber_Timer();
    EXPECT_EQ(Aufrufe(233), 1) << "the open window's clock is read";
}

INSTANTIATE_TEST_SUITE_P(
    Wege, Schliessen,
    ::testing::Values(
        Schliessweg{"Escape", [](bus::frm_KVXOeffnen *d) { QTest::keyClick(d, Qt::Key_Escape); }},
        Schliessweg{"CloseButton", [](bus::frm_KVXOeffnen *d) { d->close(); }},
        Schliessweg{"Cancel", [](bus::frm_KVXOeffnen *d) { d->btn_Cancel->click(); }},
        Schliessweg{"Ok",
                    [](bus::frm_KVXOeffnen *d) {
                        // The only entry, address 3, is already open; unchecking it makes OK open
                        // nothing.
                        d->chk_KVX[1]->setChecked(false);
                        d->btn_Ok->click();
                    }}),
    [](const auto &i) { return std::string(i.param.name); });

TEST_F(Suche, EscapeWithoutWindowsClosesThePortAndTheDialog) {
    Starte();
    dialoge.BeiModal("frm_KVXOeffnen", [](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); });
    mdi->tbr_Button[5]->trigger();
    EXPECT_FALSE(stand->PortOffen());
    EXPECT_EQ(mdi->Suchdialog, nullptr);
}

TEST_F(Suche, SearchThatFindsNothingKeepsThePortOfOpenWindows) {
    window::frm_KVX &w = Mit(R"("Typkennung": "0x31210007", "Kanaele": [{}])");
    // Seen by the scan as a device that is no handheld, it is not listed.
    Geraet(3).Typkennung = 0x18000009;
    mdi->tbr_Button[5]->trigger();
    // Only the message appears, titled text 3 with text 710. The port stays open, and the window's
    // clock reads without an error text.
    EXPECT_EQ(dialoge.Protokoll(), texts::HoleText(3) + ": " + texts::HoleText(710));
    EXPECT_TRUE(stand->PortOffen());
    EXPECT_TRUE(w.LeseEchtzeit());
    EXPECT_FALSE(w.Seite<tabs::TabMessungen>()->lbl_KVXZeit->text().startsWith("Error"));

    // With the type restored, a second search lists address 3 once, and cancelling keeps the port
    // for the open window.
    Geraet(3).Typkennung = 0x31210007;
    dialoge.meldungen.clear();
    int gelistet = 0;
    dialoge.BeiModal("frm_KVXOeffnen", [&gelistet](QDialog *d) {
        gelistet = bus::Fundanzahl;
        static_cast<bus::frm_KVXOeffnen *>(d)->btn_Cancel->click();
    });
    mdi->tbr_Button[5]->trigger();
    EXPECT_EQ(gelistet, 1) << dialoge.Protokoll().toStdString();
    EXPECT_TRUE(stand->PortOffen()) << "cancel keeps the port of the open window";
}

// A clock that tells what the dialog showed while the bus scan blocked.
class Scanbeobachter : public ui::TestUhr, public QObject {
public:
    bool sichtbar = false;
    bool gemalt = false;
    bool panelGemalt = false;
    app::MDI *mdi = nullptr;
    void Warte(double s) override {
        const bus::frm_KVXOeffnen *d = mdi->Suchdialog;
        // Overwritten at every wait, so the last wait before the list shows decides.
        sichtbar = d && d->isVisible() && d->pic_Wait->isVisible();
        panelGemalt = gemalt;
        TestUhr::Warte(s);
    }
    bool eventFilter(QObject *objekt, QEvent *ereignis) override {
        if (ereignis->type() == QEvent::Paint && objekt->objectName() == "lbl_Wait") {
            gemalt = true;
        }
        // Returning false lets every event go on to its target.
        return false;
    }
};

TEST_F(Suche, FirstSearchRunsWithTheDialogAndItsWaitingPanelOnScreen) {
    Starte();
    // The bench search takes 1500 ms of clock time, so Warte is reached during the scan.
    stand->Zeit.SucheMs = 1500;
    Scanbeobachter beobachter;
    beobachter.mdi = mdi.get();
    // The old clock is kept and restored, and the filter is removed before the checks.
    ui::Uhr *alt = ui::SetzeUhr(&beobachter);
    qApp->installEventFilter(&beobachter);
    dialoge.BeiModal("frm_KVXOeffnen", [](QDialog *d) {
        // When the list shows, the waiting picture is already hidden.
        EXPECT_FALSE(static_cast<bus::frm_KVXOeffnen *>(d)->pic_Wait->isVisible());
        static_cast<bus::frm_KVXOeffnen *>(d)->btn_Cancel->click();
    });
    mdi->tbr_Button[5]->trigger();
    qApp->removeEventFilter(&beobachter);
    ui::SetzeUhr(alt);
    EXPECT_TRUE(beobachter.sichtbar);
    EXPECT_TRUE(beobachter.panelGemalt) << "the waiting text was painted before the scan";
}

TEST_F(Suche, TabGoesDownTheListThenToNewSearchOkAndCancel) {
    Starte();
    QStringList reihe;
    dialoge.BeiModal("frm_KVXOeffnen", [&reihe](QDialog *d) {
        auto *s = static_cast<bus::frm_KVXOeffnen *>(d);
        QApplication::setActiveWindow(s);
        s->chk_KVX[1]->setFocus();
        // Fundanzahl + 3 presses of Tab visit every entry and then the three buttons once each.
        for (int i = 0; i < bus::Fundanzahl + 3; ++i) {
            reihe << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        s->btn_Cancel->click();
    });
    mdi->tbr_Button[5]->trigger();
    QStringList erwartet;
    for (int i = 1; i <= bus::Fundanzahl; ++i) {
        // The entries' object names carry their index in parentheses.
        erwartet << QStringLiteral("chk_KVX(%1)").arg(i);
    }
    erwartet << "btn_Suchen"
             << "btn_Ok"
             << "btn_Cancel";
    EXPECT_EQ(reihe, erwartet);
}

TEST_F(Suche, MoreThanTenHandheldsListsTheFirstTen) {
    QByteArray json = R"({"Schnittstellen": [2], "Busschnittstelle": 2, "Geraete": [)";
    // Twelve handhelds at addresses 1 to 12, joined by commas into one bench.
    for (int a = 1; a <= 12; ++a) {
        json += QByteArray(a > 1 ? "," : "") + R"({"Adresse": )" + QByteArray::number(a) +
                R"(, "Typkennung": "0x31210007", "Kanaele": [{}]})";
    }
    json += "]}";
    Bank(json.constData());
    Starte();
    dialoge.BeiModal("frm_KVXOeffnen", [](QDialog *d) {
        static_cast<bus::frm_KVXOeffnen *>(d)->btn_Cancel->click();
    });
    mdi->tbr_Button[5]->trigger();
    // Only the first ten are listed, and message 708 says so; cancelling then closes the port
    // since no window is open.
    EXPECT_EQ(bus::Fundanzahl, 10);
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(708));
    EXPECT_FALSE(stand->PortOffen()) << "cancel closes the port with no window open";
}

} // namespace
