/*
 * Exercises frm_KVX instrument windows on a simulated bus from testhilfe::Fensterumgebung. An
 * instrument is given as JSON-like description text, either through Mit or through EinGeraet
 * handed to Bank before Oeffne. Stoere makes one address answer one command with a chosen result
 * and value, and Aufrufe counts the commands logged since ProtokollLoeschen. The tests cover which
 * tabs a type and firmware show, how the type line and value cells are written, and how often the
 * clock read brings other commands. They also cover when the timer skips its poll, and that a
 * window that lost or never identified its instrument reports this and afterwards sends nothing.
 */
#include "bus/Zugriff.h"
#include "instrument/Tabregeln.h"
#include "tabs/TabAlarm.h"
#include "tabs/TabMessungen.h"
#include "tabs/TabWeiteres.h"
#include "texts/Texte.h"
#include "ui/Uhr.h"
#include "window/Fensterumgebung.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

#include <cstdint>
#include <limits>

using window::frm_KVX;

namespace {

class Fenster : public testhilfe::Fensterumgebung {
protected:
    // Reads one cell of the measurement grid; a missing item gives an empty string, so a check
    // fails instead of crashing.
    QString Zelle(frm_KVX &f, int zeile, int spalte) {
        auto *z = f.Seite<tabs::TabMessungen>()->grd_Messungen->item(zeile, spalte);
        return z ? z->text() : QString();
    }
};

// One tab-visibility case: the type code and firmware go into the instrument description, and
// sichtbar lists the visible tab indexes in ascending order, as the test collects them.
struct TabFall {
    const char *name;
    const char *typ;
    int firmware;
    std::vector<int> sichtbar;
};

class TabSichtbarkeit : public Fenster, public ::testing::WithParamInterface<TabFall> {};

TEST_P(TabSichtbarkeit, FollowsTypeAndFirmware) {
    const auto &f = GetParam();
    // Builds the description text from the type code as a quoted string, the firmware as a bare
    // number, and one empty channel.
    frm_KVX &w = Mit(QByteArray(R"("Typkennung": ")") + f.typ + R"(", "Firmware": )" +
                     QByteArray::number(f.firmware) + R"(, "Kanaele": [{}])");
    std::vector<int> sichtbar;
    for (int t = 0; t < instrument::TabAnzahl; ++t) {
        if (w.TabSichtbar(t)) {
            sichtbar.push_back(t);
        }
    }
    EXPECT_EQ(sichtbar, f.sichtbar);
}

INSTANTIATE_TEST_SUITE_P(
    Typen, TabSichtbarkeit,
    ::testing::Values(TabFall{"Pt100Firmware15", "0x32510001", 15, {0, 1, 4, 8}},
                      TabFall{"Pt100Firmware20", "0x32510001", 20, {0, 4, 8}},
                      TabFall{"Moisture928", "0x92810002", 21, {0, 2, 3, 4, 8}},
                      TabFall{"Pressure341", "0x34110003", 12, {0, 4, 7, 8}},
                      TabFall{"Oxygen355", "0x35510006", 20, {0, 4, 6, 8}}),
    [](const auto &i) { return std::string(i.param.name); });

TEST_F(Fenster, LoggerIdentifiersShowTheirTab) {
    frm_KVX &w = Mit(R"("Typkennung": "0x43010008", "LoggerIds": {"Anzahl": 8, "Laenge": 12},
                       "Kanaele": [{}])");
    EXPECT_TRUE(w.TabSichtbar(instrument::TabLoggerIds));
}

TEST_F(Fenster, TypeLineShowsIdAndVersion) {
    frm_KVX &w = Mit(R"("Typkennung": "0x31210007", "Firmware": 12, "Kanaele": [{}])");
    // Firmware 12 reads as V1.2, and the type code is written as eight hexadecimal digits after #.
    EXPECT_EQ(w.lbl_Typ->text(), bus::HoleTypbezeichnung(0x31210007) + " #31210007 V1.2");
    EXPECT_EQ(instrument::Typzeile("T", 0x0A5, 15, true), "T #A5 V1.5")
        << "a hexadecimal text with letters is not padded";
    // 0x325 has only decimal digits in hexadecimal and is padded to eight; with false the number
    // is left out.
    EXPECT_EQ(instrument::Typzeile("T", 0x325, 15, true), "T #00000325 V1.5");
    EXPECT_EQ(instrument::Typzeile("T", 0x325, 15, false), "T V1.5");
}

TEST_F(Fenster, ChannelCountZeroGivesOneChannel) {
    Bank(EinGeraet(R"("Typkennung": "0x31210007", "Kanaele": [{}, {}])").constData());
    // A count of 0 answered to command 208 yields one channel, although the description lists two.
    Stoere(3, 208, 0, 0);
    frm_KVX &w = Oeffne(3);
    EXPECT_EQ(w.Daten.Kanalanzahl, 1);
    EXPECT_EQ(w.Seite<tabs::TabMessungen>()->grd_Messungen->rowCount(), 1);
}

TEST_F(Fenster, ValueCellsByResultAndValue) {
    frm_KVX &w = Mit(R"("Typkennung": "0x31210007", "Kanaele": [
        {"Messart": 1, "Einheit": 1, "Dezimalstellen": 3, "Nennwert": 21.5, "Min": -200, "Max": 850},
        {"Messart": 1, "Einheit": 1, "Dezimalstellen": 1, "Nennwert": 12.5, "Messergebnis": -36},
        {"Messart": 1, "Einheit": 1, "Dezimalstellen": 1, "Fehlerwert": 100000000}])");
    // Dezimalstellen sets the shown decimals, so 21.5 with 3 becomes 21.500. A Messergebnis of -36
    // still shows the value, while a Fehlerwert replaces it with the error text.
    EXPECT_EQ(Zelle(w, 0, 2), QString::fromUtf8("21.500 °C"));
    EXPECT_EQ(Zelle(w, 1, 2), QString::fromUtf8("12.5 °C")) << "-36 is tolerated";
    EXPECT_EQ(Zelle(w, 2, 2), bus::HoleMesswertFehlertext(100000000));
    EXPECT_EQ(Zelle(w, 0, 0), "1");
    EXPECT_EQ(Zelle(w, 0, 1), bus::HoleMessart(1));
    // The range uses the first channel's Min and Max with its three decimals; the argument counts
    // channels from 1.
    EXPECT_EQ(w.Messbereich(1), QString::fromUtf8("-200.000..850.000 °C"));
}

TEST_F(Fenster, OtherErrorShowsPrefixAndCode) {
    frm_KVX &w = Mit(R"("Typkennung": "0x31210007", "Kanaele": [{}])");
    // Result -5 on command 0 for address 3: MesswerteLesen still returns true, and the cell shows
    // Error with the code.
    Stoere(3, 0, -5);
    EXPECT_TRUE(w.Seite<tabs::TabMessungen>()->MesswerteLesen());
    EXPECT_EQ(Zelle(w, 0, 2), "Error -5");
}

TEST_F(Fenster, NoClockShowsTextAndIsNotPolledForRecords) {
    frm_KVX &w = Mit(R"("Typkennung": "0x31210007", "Uhr": false, "Kanaele": [{}])");
    // Clears the command log so that Aufrufe counts only from here on.
    stand->ProtokollLoeschen();
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(w.LeseEchtzeit());
    }
    // Without a clock the label shows text 705, the set-clock button is hidden, and command 228 is
    // never sent.
    EXPECT_EQ(w.Seite<tabs::TabMessungen>()->lbl_KVXZeit->text(), texts::HoleText(705));
    EXPECT_FALSE(w.Seite<tabs::TabMessungen>()->btn_Gleichsetzen->isVisibleTo(&w));
    EXPECT_EQ(Aufrufe(228), 0);
}

TEST_F(Fenster, SevenClockReadsGiveThreeCountReadsAndOneLoggerRefresh) {
    frm_KVX &w = Mit(R"("Typkennung": "0x31210007", "Kanaele": [{}])");
    stand->ProtokollLoeschen();
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(w.LeseEchtzeit());
    }
    // Seven calls to LeseEchtzeit: command 233 goes out every time, 228 on three of them, and 32
    // with 50 once.
    EXPECT_EQ(Aufrufe(233), 7);
    EXPECT_EQ(Aufrufe(228), 3);
    EXPECT_EQ(Aufrufe(32, 50), 1);
    EXPECT_TRUE(w.Seite<tabs::TabMessungen>()->btn_Gleichsetzen->isVisibleTo(&w));
}

TEST_F(Fenster, ClockShowsTheInstrumentTimeAndCanBeSet) {
    frm_KVX &w = Mit(R"("Typkennung": "0x31210007", "UhrVersatzS": -3600, "Kanaele": [{}])");
    ASSERT_TRUE(w.LeseEchtzeit());
    // UhrVersatzS -3600 puts the instrument one hour behind the test clock uhr; the label is
    // matched by its time of day in the locale's h:mm:ss.
    const QDateTime geraet = uhr.Jetzt().addSecs(-3600);
    EXPECT_TRUE(w.Seite<tabs::TabMessungen>()->lbl_KVXZeit->text().contains(
        QLocale().toString(geraet.time(), "h:mm:ss")));
    // After Gleichsetzen, the next read shows the test clock's own time.
    w.Seite<tabs::TabMessungen>()->btn_Gleichsetzen->click();
    ASSERT_TRUE(w.LeseEchtzeit());
    EXPECT_TRUE(w.Seite<tabs::TabMessungen>()->lbl_KVXZeit->text().contains(
        QLocale().toString(uhr.Jetzt().time(), "h:mm:ss")));
}

TEST_F(Fenster, LostConnectionIsReportedAndTheWindowStaysWithoutThePort) {
    frm_KVX &w = Mit(R"("Typkennung": "0x31210007", "Kanaele": [{}])");
    // A first tick while the instrument answers; after Verstumme, address 3 no longer answers, and
    // the next tick reports this.
    mdi->Zeitgeber_Timer();
    ASSERT_EQ(Offene(), 1);
    stand->Verstumme(3);
    mdi->Zeitgeber_Timer();
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(703));
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Warnung);
    // The window stays open with base address 0, and since no other window uses the port, it is
    // closed.
    EXPECT_EQ(Offene(), 1) << "kept as a passive display";
    EXPECT_EQ(w.Basisadresse, 0);
    EXPECT_FALSE(stand->PortOffen()) << "no window needs the port any more";
}

TEST_F(Fenster, TimerSkipsWindowsBusyWithACurve) {
    frm_KVX &w = Mit(R"("Typkennung": "0x31210007", "Kanaele": [{}])");
    // Each of these blocks the timer's poll: a curve read in this window, then the global
    // FensterLaedt flag.
    w.KVX64_ReadR_Active = true;
    stand->ProtokollLoeschen();
    mdi->Zeitgeber_Timer();
    EXPECT_EQ(Aufrufe(233), 0);
    w.KVX64_ReadR_Active = false;
    bus::FensterLaedt = true;
    mdi->Zeitgeber_Timer();
    EXPECT_EQ(Aufrufe(233), 0);
    bus::FensterLaedt = false;
    mdi->Zeitgeber_Timer();
    EXPECT_EQ(Aufrufe(233), 1);
    // Nor while a message box or another modal window is open.
    QDialog box;
    // An application-modal dialog also stops the poll while it is shown.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    mdi->Zeitgeber_Timer();
    EXPECT_EQ(Aufrufe(233), 1);
    box.hide();
    // Nor inside a routine that blocks but lets the windows paint.
    QTimer::singleShot(0, mdi.get(), [this] { mdi->Zeitgeber_Timer(); });
    ui::Zeichnen();
    EXPECT_EQ(Aufrufe(233), 1);
    mdi->Zeitgeber_Timer();
    EXPECT_EQ(Aufrufe(233), 2);
}

TEST_F(Fenster, UnsavedDataAnsweredYesKeepsTheWindowOpen) {
    frm_KVX &w = Mit(R"("Typkennung": "0x31210007", "Kanaele": [{}])");
    bus::GeraeteTabelle[static_cast<std::size_t>(w.MyIndex)].Geaendert = true;
    // The first Entladen gets Yes to text 722 and returns false, and the window stays; the second
    // gets No and closes without saving.
    dialoge.antworten = {true, false};
    EXPECT_FALSE(w.Entladen());
    EXPECT_EQ(Offene(), 1);
    EXPECT_EQ(dialoge.fragen[0].text, texts::HoleText(722));
    EXPECT_TRUE(w.Entladen()) << "No closes without saving";
    EXPECT_EQ(Offene(), 0);
}

TEST_F(Fenster, MainWindowExitStopsAtAWindowThatRefuses) {
    frm_KVX &w = Mit(R"("Typkennung": "0x31210007", "Kanaele": [{}])");
    bus::GeraeteTabelle[static_cast<std::size_t>(w.MyIndex)].Geaendert = true;
    // Yes to the unsaved-data question keeps the window, so close() of the main window returns
    // false and the port stays open.
    dialoge.antworten = {true};
    EXPECT_FALSE(mdi->close());
    EXPECT_EQ(Offene(), 1);
    EXPECT_TRUE(stand->PortOffen()) << "the remaining window keeps its port";
    EXPECT_TRUE(w.LeseEchtzeit());
}

// A failure injected into the identification: the command, the result it returns, and the title
// the message box must carry.
struct Ladefehler {
    const char *name;
    int befehl;
    int16_t ergebnis;
    const char *titel;
};

class Identifikationsfehler : public Fenster, public ::testing::WithParamInterface<Ladefehler> {};

// A two-channel thermometer whose channel count or type cannot be read is
// not opened as one channel or as type 0: the window says so and shows no
// channel it cannot vouch for.
TEST_P(Identifikationsfehler, IsReportedAndShowsNoGuessedInstrument) {
    const Ladefehler &f = GetParam();
    Bank(EinGeraet(R"("Typkennung": "0x32510001", "Kanaele": [{}, {}])").constData());
    Stoere(3, f.befehl, f.ergebnis);
    frm_KVX &w = Oeffne(3, "Titel");
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].titel, f.titel);
    EXPECT_TRUE(dialoge.meldungen[0].text.startsWith(QStringLiteral("Error %1").arg(f.ergebnis)))
        << dialoge.Protokoll().toStdString();
    EXPECT_FALSE(bus::FensterLaedt);
    EXPECT_EQ(Offene(), 1);
    EXPECT_TRUE(w.lbl_Typ->text().isEmpty());
    // Neither a guessed single channel nor a type line: the window opens but shows nothing it
    // could not read.
    EXPECT_NE(w.Daten.Kanalanzahl, 1) << "a guessed single channel";
}

// Failures at command 208 are titled with KVX_laden appended to the window title, and those at
// command 12 with the title alone.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Identifikationsfehler,
    ::testing::Values(Ladefehler{"ChannelCountSilent", 208, -23, "Titel, KVX_laden"},
                      Ladefehler{"ChannelCountRefused", 208, -22, "Titel, KVX_laden"},
                      Ladefehler{"ChannelCountBusy", 208, -32, "Titel, KVX_laden"},
                      Ladefehler{"ChannelCountMissing", 208, -38, "Titel, KVX_laden"},
                      Ladefehler{"ChannelCountUnknown", 208, -99, "Titel, KVX_laden"},
                      Ladefehler{"TypeSilent", 12, -23, "Titel"},
                      Ladefehler{"TypeRefused", 12, -22, "Titel"},
                      Ladefehler{"TypeUnknown", 12, -99, "Titel"}),
    [](const auto &i) { return std::string(i.param.name); });

TEST_F(Fenster, IdentificationFailureIsReported) {
    Bank(EinGeraet(R"("Typkennung": "0x31210007", "Kanaele": [{}])").constData());
    Stoere(3, 204, -38);
    Oeffne(3, "Titel");
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    // Result -38 at command 204 gives an information message whose text starts with the code and a
    // colon.
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Information);
    EXPECT_EQ(dialoge.meldungen[0].titel, "Titel");
    EXPECT_TRUE(dialoge.meldungen[0].text.startsWith("Error -38: "));
}

TEST_F(Fenster, FailedIdentificationOffersOnlyTheCommonTabs) {
    Bank(EinGeraet(R"("Typkennung": "0x32510001", "Firmware": 15, "Kanaele": [{}])").constData());
    // With command 254 failing, only the instrument, alarm and others tabs are offered, whatever
    // the type and firmware say.
    Stoere(3, 254, -23);
    frm_KVX &w = Oeffne(3);
    for (int t = 0; t < instrument::TabAnzahl; ++t) {
        const bool immer =
            t == instrument::TabGeraet || t == instrument::TabAlarm || t == instrument::TabWeiteres;
        EXPECT_EQ(w.TabSichtbar(t), immer) << t;
    }
}

TEST_F(Fenster, ActivationTracksTheActiveSlot) {
    Bank();
    frm_KVX &a = Oeffne(1);
    frm_KVX &b = Oeffne(5);
    // KVX_IsActiveForm and KVX_Aktiv follow the slot last opened or brought to the front.
    EXPECT_EQ(mdi->KVX_IsActiveForm, b.MyIndex);
    EXPECT_EQ(mdi->KVX_Aktiv, b.MyIndex);
    a.NachVorne();
    EXPECT_EQ(mdi->KVX_IsActiveForm, a.MyIndex);
    b.Entladen();
    // After b closes, KVX_Aktiv is worked out again from the slot table and lands on a.
    EXPECT_EQ(mdi->KVX_Aktiv, a.MyIndex) << "recomputed from the table";
}

} // namespace

namespace {

// No way leads to a tab the instrument does not offer, and every way to an
// offered tab runs its entry.
TEST_F(Fenster, HiddenTabsCannotBeReachedAndEveryWayRunsTheEntry) {
    // The plain thermometer offers the instrument, alarm and others tabs only.
    frm_KVX &w = Mit(R"("Typkennung": "0x31210007", "Kanaele": [{"Alarm": {"Min": 1, "Max": 2}}])");
    QTabBar *leiste = w.Register->tabBar();
    // Makes the window active and gives the tab bar focus, as a user's key presses would have it.
    QApplication::setActiveWindow(w.window());
    leiste->setFocus();
    stand->ProtokollLoeschen();
    auto gezeigt = [&](const char *weg) {
        EXPECT_TRUE(w.TabSichtbar(w.Register->currentIndex()))
            << weg << " reached tab " << w.Register->currentIndex();
    };
    auto rad = [&](int richtung) {
        // One wheel notch is 120 units of angle delta; the sign picks the direction.
        QWheelEvent e(QPointF(5, 5), leiste->mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(0, 120 * richtung), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(leiste, &e);
    };
    // Four wheel steps and four arrow keys in each direction are more than the three offered tabs,
    // so both ends of the bar are tried.
    for (int richtung : {-1, 1}) {
        for (int i = 0; i < 4; ++i) {
            rad(richtung);
            gezeigt("the wheel");
            QTest::keyClick(leiste, richtung < 0 ? Qt::Key_Right : Qt::Key_Left);
            gezeigt("an arrow key");
        }
    }
    // Even a direct setCurrentIndex to the hidden curve tab must not land there or run its entry;
    // this is checked by command 248 never being sent.
    w.Register->setCurrentIndex(instrument::TabAnwenderkennlinie);
    gezeigt("the program");
    EXPECT_EQ(Aufrufe(248), 0) << "no entry of the curve tab ran";

    // Reached by keys, the alarm tab has read its rows.
    w.Register->setCurrentIndex(instrument::TabGeraet);
    // Right from the instrument tab leads to the alarm tab, and AlarmAnzahl 1 comes from the
    // single channel's Alarm entry.
    QTest::keyClick(leiste, Qt::Key_Right);
    ASSERT_EQ(w.Register->currentIndex(), instrument::TabAlarm);
    EXPECT_EQ(w.Seite<tabs::SeiteAlarm>()->AlarmAnzahl, 1);
}

// After the connection is lost the window is passive: nothing it does sends
// another command, least of all to address 0.
TEST_F(Fenster, WindowThatLostItsInstrumentSendsNothing) {
    frm_KVX &w = Mit(R"("Typkennung": "0x31210007",
                        "Kanaele": [{"Alarm": {"Min": 1, "Max": 2}, "Offset": 0}, {}])");
    // Result -23 on command 0 makes the refresh click lose the connection: one message, and base
    // address 0.
    Stoere(3, 0, -23);
    auto *messungen = w.Seite<tabs::TabMessungen>();
    messungen->btn_Aktualisieren->click();
    EXPECT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(w.Basisadresse, 0);
    stand->ProtokollLoeschen();
    // Visits every offered tab both by index and by Register_Click, then triggers every action
    // that would talk to the instrument; the log must stay empty.
    for (int t = 0; t < instrument::TabAnzahl; ++t) {
        if (w.TabSichtbar(t)) {
            w.Register->setCurrentIndex(t);
            w.Register_Click(t);
        }
    }
    messungen->btn_Aktualisieren->click();
    messungen->btn_Gleichsetzen->click();
    w.CheckLoggerDaten();
    EXPECT_TRUE(w.LeseEchtzeit());
    mdi->Zeitgeber_Timer();
    w.Seite<tabs::SeiteWeiteres>()->OffsetSchreiben(1);
    w.Seite<tabs::SeiteAlarm>()->AlarmGrenzenSchreiben(1);
    EXPECT_TRUE(stand->Protokoll().empty()) << stand->Protokoll().size() << " commands sent";
}

// A channel count no instrument has is refused like a failed identification;
// none of them may crash or build rows without end.
struct Kanalfall {
    const char *name;
    // The raw count answered to command 208.
    int32_t anzahl;
    int kanaele; // the window's channels afterwards, 0 for refused
};

class Kanalanzahl : public Fenster, public ::testing::WithParamInterface<Kanalfall> {};

TEST_P(Kanalanzahl, OnlyCountsAWindowCanShowAreTaken) {
    Bank(EinGeraet(R"("Typkennung": "0x31210007", "Kanaele": [{}])").constData());
    // The count is handed over as the answer's value, with result 0.
    Stoere(3, 208, 0, GetParam().anzahl);
    frm_KVX &w = Oeffne(3);
    EXPECT_EQ(w.Daten.Kanalanzahl, GetParam().kanaele);
    if (GetParam().kanaele == 0) {
        ASSERT_EQ(dialoge.meldungen.size(), 1);
        // A refused count gives error text -13 and no type line, as a failed identification does.
        EXPECT_EQ(dialoge.meldungen[0].text, bus::HoleFehlertext(-13));
        EXPECT_TRUE(w.lbl_Typ->text().isEmpty());
    }
    // The loading flag is cleared on the refused path and the accepted path alike.
    EXPECT_FALSE(bus::FensterLaedt);
}

// Zero is taken as one channel; negative, large and INT32_MAX counts are refused.
INSTANTIATE_TEST_SUITE_P(Faelle, Kanalanzahl,
                         ::testing::Values(Kanalfall{"Zero", 0, 1}, Kanalfall{"Negative", -3, 0},
                                           Kanalfall{"Huge", 100000, 0},
                                           Kanalfall{"Largest", INT32_MAX, 0}),
                         [](const auto &i) { return std::string(i.param.name); });

// A value that is no number is an invalid reading, shown as such.
TEST_F(Fenster, NonFiniteAnswersAreInvalidReadings) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Bank(EinGeraet(R"("Typkennung": "0x31210007", "Uhr": true, "Kanaele": [{}])").constData());
    // The answers to commands 254, 200, 0 and 233 carry NaN and the answer to 201 carries
    // infinity, each with result 0.
    for (int befehl : {254, 200, 201, 0, 233}) {
        buslib::Stoerung s;
        s.Adresse = 3;
        s.Befehl = befehl;
        s.Ergebnis = 0;
        s.Wert = befehl == 201 ? std::numeric_limits<double>::infinity() : nan;
        stand->Stoere(s);
    }
    frm_KVX &w = Oeffne(3);
    // Neither nan nor the text of the smallest 32-bit int may reach the type line.
    EXPECT_FALSE(w.lbl_Typ->text().contains("nan", Qt::CaseInsensitive))
        << w.lbl_Typ->text().toStdString();
    EXPECT_FALSE(w.lbl_Typ->text().contains("-2147483648"));
    // The range bounds at index 1 end up as 0, and below, the value cell and the clock label show
    // ---.
    EXPECT_EQ(w.Daten.BereichMin[1], 0);
    EXPECT_EQ(w.Daten.BereichMax[1], 0);
    EXPECT_EQ(Zelle(w, 0, 2), "---");
    EXPECT_TRUE(w.LeseEchtzeit());
    EXPECT_EQ(w.Seite<tabs::TabMessungen>()->lbl_KVXZeit->text(), "---");
}

} // namespace
