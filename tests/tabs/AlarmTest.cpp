// The Alarm tab on a bench: which rows and controls show, what typing and
// clicking sends, and what comes back.
#include "bus/Zugriff.h"
#include "instrument/Tabregeln.h"
#include "tabs/TabAlarm.h"
#include "texts/Texte.h"
#include "window/Fensterumgebung.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using window::frm_KVX;

namespace {

// Fixture for the Alarm tab: it selects the tab, finds each row's widgets by the name "name(row)",
// queues one-shot bus faults at address 3, types into boxes, and filters the bench protocol for
// writes. Mit, Oeffne, Geraet, Aufrufe, Stoere, stand and dialoge come from the base fixture.
class Alarm : public testhilfe::Fensterumgebung {
protected:
    // Selects the tab as the user does, with the window active so that focus is real.
    void Waehle(frm_KVX &w, int tab) {
        QApplication::setActiveWindow(w.window());
        QTabBar *leiste = w.Register->tabBar();
        // Clicks the centre of the tab's rectangle so the change goes through the tab bar's mouse
        // handling, as a user's click does, rather than setting the index.
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(tab).center());
        // An ASSERT inside a void helper ends only this helper on failure; the calling test goes
        // on.
        ASSERT_EQ(w.Register->currentIndex(), tab);
    }
    // Rows are 1-based in the widget names, e.g. "txb_MaxAlarm(1)". A missing widget is recorded
    // as a failure that names it, and nullptr is returned.
    template <typename T> T *Teil(frm_KVX &w, const char *name, int zeile = 1) {
        auto *t = w.findChild<T *>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(zeile));
        EXPECT_NE(t, nullptr) << name << "(" << zeile << ")";
        return t;
    }
    // Unlike Teil, a missing widget is no failure here, just false. isVisibleTo(&w) judges
    // visibility relative to the window, so it holds even when the window is not on screen.
    bool Sichtbar(frm_KVX &w, const char *name, int zeile = 1) {
        auto *t =
            w.findChild<QWidget *>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(zeile));
        return t && t->isVisibleTo(&w);
    }
    // One answer `ergebnis` to call `aufruf` of command `befehl` at address 3.
    void StoereEinmal(int befehl, int aufruf, int16_t ergebnis) {
        buslib::Stoerung s;
        s.Adresse = 3;
        s.Befehl = befehl;
        s.AbAufruf = aufruf;
        // Anzahl 1 limits the fault to a single call; AbAufruf picks which call of that command it
        // hits, so later calls answer normally.
        s.Anzahl = 1;
        s.Ergebnis = ergebnis;
        stand->Stoere(s);
    }
    // Types a text over the box's content.
    void Tippe(QLineEdit *box, const QString &text) {
        // Focus comes first so the box is the active editor; selectAll then makes the typed text
        // replace the whole content, not append to it.
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // The writes of the given commands as (command, value) in order.
    std::vector<std::pair<int, double>> Schreibvorgaenge(std::initializer_list<int> befehle) {
        std::vector<std::pair<int, double>> l;
        // Keeps protocol order; reads and other commands drop out. A command given twice in
        // `befehle` yields each of its writes twice.
        for (const auto &a : stand->Protokoll()) {
            for (int b : befehle) {
                if (a.Befehl == b) {
                    l.emplace_back(b, a.WertEin);
                }
            }
        }
        return l;
    }
};

// Two channels for Mit. Channel 1 has the range -200..850 with three decimals, alarm limits 10 and
// 100, a ceiling of 150 on the maximum and delay 5. Channel 2 has limits 20 and 80. The opening
// writes below use -200 and 850, clipping to 150 gives "150.000", and typing 5 as the delay
// changes nothing.
const QByteArray ZWEI_KANAELE = R"("Typkennung": "0x31210007", "Hupe": false, "Kanaele": [
    {"Dezimalstellen": 3, "Min": -200, "Max": 850,
     "Alarm": {"Min": 10, "Max": {"Wert": 100, "Max": 150}, "Verzoegerung": 5}},
    {"Messart": 2, "Einheit": 5, "Dezimalstellen": 1, "Min": 0, "Max": 100,
     "Alarm": {"Min": 20, "Max": 80}}])";

// One instrument description and whether row 1's controls show for it; `name` becomes the test's
// name.
struct OhneZeilenFall {
    const char *name;
    const char *felder;
    bool zeileGezeigt;
};

class OhneAlarminformation : public Alarm, public ::testing::WithParamInterface<OhneZeilenFall> {};

// With no row, row 1's label carries two texts joined by a newline and the limit boxes stay
// hidden. Command 23, the row read whose failure loses a row below, is never called.
TEST_P(OhneAlarminformation, ZeigtZweiZeilenText) {
    frm_KVX &w = Mit(GetParam().felder);
    Waehle(w, instrument::TabAlarm);
    const QString text = texts::HoleText(732) + "\n" + texts::HoleText(733);
    if (GetParam().zeileGezeigt) {
        EXPECT_TRUE(Sichtbar(w, "txb_MaxAlarm"));
        EXPECT_NE(Teil<QLabel>(w, "lbl_AlarmKanal")->text(), text);
    } else {
        EXPECT_EQ(Teil<QLabel>(w, "lbl_AlarmKanal")->text(), text);
        EXPECT_FALSE(Sichtbar(w, "txb_MaxAlarm"));
        EXPECT_EQ(Aufrufe(23), 0) << "nothing beyond the probe is read";
    }
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
}

// Three cases: no channel with alarm information; device code 209 with firmware 31, which shows no
// row; and the same code with firmware 32, which shows one.
INSTANTIATE_TEST_SUITE_P(
    Faelle, OhneAlarminformation,
    ::testing::Values(
        OhneZeilenFall{"KeinKanalMitAlarm", R"("Typkennung": "0x31210007", "Kanaele": [{}, {}])",
                       false},
        OhneZeilenFall{"Geraet209Firmware31",
                       R"("Typkennung": "0x31210007", "Geraetecode": 209, "Firmware": 31,
                          "Kanaele": [{"Alarm": {}}])",
                       false},
        OhneZeilenFall{"Geraet209Firmware32",
                       R"("Typkennung": "0x31210007", "Geraetecode": 209, "Firmware": 32,
                          "Kanaele": [{"Alarm": {}}])",
                       true}),
    [](const auto &i) { return std::string(i.param.name); });

// Only channel 1 carries alarm information, so the count is 1 and no widgets exist for row 2.
// Limits show with the channel's two decimals, and the delay shows 0.
TEST_F(Alarm, RowsShowWhatEachChannelOffers) {
    frm_KVX &w = Mit(R"("Typkennung": "0x31210007", "Kanaele": [
        {"Dezimalstellen": 2, "Min": 0, "Max": 100, "Alarm": {"Min": 5, "Max": 95, "An": null}},
        {}])");
    Waehle(w, instrument::TabAlarm);
    EXPECT_EQ(w.Seite<tabs::SeiteAlarm>()->AlarmAnzahl, 1);
    EXPECT_EQ(Teil<QLabel>(w, "lbl_AlarmKanal")->text(),
              texts::HoleText(915) + " 3: " + bus::HoleMessart(1));
    EXPECT_FALSE(Sichtbar(w, "chk_AlarmAn")) << "selector 1 answers -38";
    EXPECT_EQ(Teil<QLineEdit>(w, "txb_MinAlarm")->text(), "5.00");
    EXPECT_EQ(Teil<QLineEdit>(w, "txb_MaxAlarm")->text(), "95.00");
    EXPECT_TRUE(Teil<QLineEdit>(w, "txb_MaxAlarm")->isEnabled());
    EXPECT_EQ(Teil<QLabel>(w, "lbl_Unit1")->text(), bus::HoleEinheit(1));
    EXPECT_EQ(Teil<QLineEdit>(w, "txb_AlarmDelay")->text(), "0");
    EXPECT_FALSE(Sichtbar(w, "chk_AlarmHupe")) << "the instrument has no horn";
    EXPECT_EQ(w.findChild<QWidget *>("lbl_AlarmKanal(2)"), nullptr);
}

// A maximum marked not writable shows disabled. Entering a new minimum and then leaving it writes
// neither limit, command 102 nor 103.
TEST_F(Alarm, ALimitThatCannotBeWrittenBackStopsBothLimits) {
    frm_KVX &w = Mit(R"("Typkennung": "0x31210007", "Kanaele": [
        {"Min": 0, "Max": 100, "Alarm": {"Max": {"Wert": 90, "Schreibbar": false}}}])");
    Waehle(w, instrument::TabAlarm);
    auto *maxBox = Teil<QLineEdit>(w, "txb_MaxAlarm");
    auto *minBox = Teil<QLineEdit>(w, "txb_MinAlarm");
    EXPECT_TRUE(maxBox->isVisibleTo(&w));
    EXPECT_FALSE(maxBox->isEnabled());
    EXPECT_EQ(maxBox->text(), "90.0");
    stand->ProtokollLoeschen();
    Tippe(minBox, "12");
    QTest::keyClick(minBox, Qt::Key_Return);
    w.Seite<tabs::SeiteAlarm>()->chk_AlarmAn[1]->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(Schreibvorgaenge({102, 103}).empty());
}

// The German locale makes the boxes show and parse a decimal comma. Return on the maximum writes
// four times: it opens the range to the measuring range (-200, 850), writes the new maximum 120.5,
// then puts the minimum 10 back.
TEST_F(Alarm, EnterWritesInOrderAndLeavingWritesNothingMore) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    frm_KVX &w = Mit(ZWEI_KANAELE);
    Waehle(w, instrument::TabAlarm);
    auto *maxBox = Teil<QLineEdit>(w, "txb_MaxAlarm");
    auto *minBox = Teil<QLineEdit>(w, "txb_MinAlarm");
    EXPECT_EQ(maxBox->text(), "100,000");
    stand->ProtokollLoeschen();
    // Focus enters and leaves the maximum without typing, which must cause no write.
    maxBox->setFocus(Qt::MouseFocusReason);
    minBox->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(Schreibvorgaenge({102, 103}).empty()) << "leaving an untouched box writes nothing";

    Tippe(maxBox, "120,5");
    QTest::keyClick(maxBox, Qt::Key_Return);
    const std::vector<std::pair<int, double>> erwartet = {
        {102, -200}, {103, 850}, {103, 120.5}, {102, 10}};
    EXPECT_EQ(Schreibvorgaenge({102, 103}), erwartet);
    minBox->setFocus(Qt::TabFocusReason);
    // Leaving after Return adds no fifth write.
    EXPECT_EQ(Schreibvorgaenge({102, 103}).size(), 4u);
    EXPECT_EQ(Geraet(3).Einstellungen[0].AlarmMax.Wert, 120.5);
    // 850 was written as an alarm limit while opening, yet the stored measuring range keeps it
    // only because it was identified so.
    EXPECT_EQ(w.Daten.BereichMax[1], 850) << "the measuring range stays as identified";
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
}

TEST_F(Alarm, AMessageBoxTakingTheFocusIsNoLeavingOfTheBox) {
    frm_KVX &w = Mit(ZWEI_KANAELE);
    Waehle(w, instrument::TabAlarm);
    auto *maxBox = Teil<QLineEdit>(w, "txb_MaxAlarm");
    Tippe(maxBox, "120");
    stand->ProtokollLoeschen();
    // A FocusOut with ActiveWindowFocusReason stands for a message box taking the focus; the edit
    // stays pending.
    QFocusEvent weg(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(maxBox, &weg);
    EXPECT_TRUE(Schreibvorgaenge({102, 103}).empty());
    Teil<QLineEdit>(w, "txb_MinAlarm")->setFocus(Qt::TabFocusReason);
    // A real Tab leave then writes the pending edit: two 103 writes, the opening to 850 and then
    // 120.
    EXPECT_EQ(Schreibvorgaenge({103}).size(), 2u);
}

// A minimum of -20 is typed but not entered; Return on a maximum of 900 clips it to the ceiling
// 150. The box shows that value and keeps focus, an information message appears, and the pending
// minimum is still written.
TEST_F(Alarm, AClippedMaximumComesBackWithItsMessage) {
    frm_KVX &w = Mit(ZWEI_KANAELE);
    Waehle(w, instrument::TabAlarm);
    auto *maxBox = Teil<QLineEdit>(w, "txb_MaxAlarm");
    auto *minBox = Teil<QLineEdit>(w, "txb_MinAlarm");
    Tippe(minBox, "-20");
    Tippe(maxBox, "900");
    stand->ProtokollLoeschen();
    QTest::keyClick(maxBox, Qt::Key_Return);
    EXPECT_EQ(maxBox->text(), "150.000");
    EXPECT_TRUE(maxBox->hasFocus());
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(735));
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Information);
    EXPECT_EQ(Schreibvorgaenge({102, 103}).back(), std::make_pair(102, -20.0))
        << "the minimum is still written";
    EXPECT_EQ(Geraet(3).Einstellungen[0].AlarmMin.Wert, -20);
    stand->ProtokollLoeschen();
    minBox->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(Schreibvorgaenge({102, 103}).empty()) << "the kept value is remembered";
}

// One text typed into one box, followed by a Tab focus change to row 1's alarm switch.
struct Eingabefall {
    const char *name;
    const char *box;
    const char *text;
    int befehl;          // expected write, 0 for none
    double gesendet;     // value buffer (limits) or data buffer (delay)
    int meldung;         // text number of the message, 0 for none, -44 for the bus text
    const char *gezeigt; // box afterwards
};

class Eingaben : public Alarm, public ::testing::WithParamInterface<Eingabefall> {};

TEST_P(Eingaben, WerdenGeprueftUndGeschrieben) {
    const auto &f = GetParam();
    frm_KVX &w = Mit(ZWEI_KANAELE);
    Waehle(w, instrument::TabAlarm);
    auto *box = Teil<QLineEdit>(w, f.box);
    auto *anderes = Teil<QCheckBox>(w, "chk_AlarmAn");
    stand->ProtokollLoeschen();
    Tippe(box, f.text);
    anderes->setFocus(Qt::TabFocusReason);
    std::vector<double> gesendet;
    for (const auto &a : stand->Protokoll()) {
        if (a.Befehl == f.befehl) {
            gesendet.push_back(a.Befehl == 104 ? a.DatenEin : a.WertEin);
        }
    }
    if (f.befehl == 0) {
        EXPECT_TRUE(Schreibvorgaenge({102, 103, 104}).empty());
    } else {
        // Only the last write of the command is compared, because the opening writes for a limit
        // come first.
        ASSERT_FALSE(gesendet.empty());
        EXPECT_EQ(gesendet.back(), f.gesendet);
    }
    if (f.meldung == 0) {
        EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    } else {
        ASSERT_EQ(dialoge.meldungen.size(), 1);
        EXPECT_EQ(dialoge.meldungen[0].text,
                  f.meldung == -44 ? bus::HoleFehlertext(-44) : texts::HoleText(f.meldung));
        EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Information);
    }
    EXPECT_EQ(box->text(), f.gezeigt);
}

// The delay rounds halves to even: 2.5 gives 2 and 3.5 gives 4. 5 equals the held delay, so
// nothing is sent. 150 is sent, the bus answers -44, and the box shows 99. A non-number is kept in
// the box with its message and nothing is written.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Eingaben,
    ::testing::Values(
        Eingabefall{"GrenzeKeineZahl", "txb_MinAlarm", "zehn", 0, 0, 737, "zehn"},
        Eingabefall{"MinimumGekappt", "txb_MinAlarm", "-300", 102, -300, 736, "-200.000"},
        Eingabefall{"VerzoegerungHalbZurGeraden", "txb_AlarmDelay", "2.5", 104, 2, 0, "2"},
        Eingabefall{"VerzoegerungHalbZurGeradenAufwaerts", "txb_AlarmDelay", "3.5", 104, 4, 0, "4"},
        Eingabefall{"VerzoegerungKeineZahl", "txb_AlarmDelay", "x", 0, 0, 714, "x"},
        Eingabefall{"VerzoegerungUnveraendert", "txb_AlarmDelay", "5", 0, 0, 0, "5"},
        Eingabefall{"VerzoegerungGekappt", "txb_AlarmDelay", "150", 104, 150, -44, "99"}),
    [](const auto &i) { return std::string(i.param.name); });

// Clicking row 1's horn checks row 2's as well and writes 1 to the instrument. Clicking row 2's
// then unchecks row 1's. The click flag is clear again once the clicks have been handled.
TEST_F(Alarm, TheHornOfOneRowChangesAllRows) {
    frm_KVX &w = Mit(ZWEI_KANAELE);
    Waehle(w, instrument::TabAlarm);
    ASSERT_EQ(w.Seite<tabs::SeiteAlarm>()->AlarmAnzahl, 2);
    auto *hupe1 = Teil<QCheckBox>(w, "chk_AlarmHupe", 1);
    auto *hupe2 = Teil<QCheckBox>(w, "chk_AlarmHupe", 2);
    ASSERT_TRUE(hupe2->isVisibleTo(&w));
    EXPECT_FALSE(hupe2->isChecked());
    QTest::mouseClick(hupe1, Qt::LeftButton);
    EXPECT_TRUE(hupe2->isChecked());
    EXPECT_EQ(Geraet(3).Hupe.Wert, 1);
    QTest::mouseClick(hupe2, Qt::LeftButton);
    EXPECT_FALSE(hupe1->isChecked());
    EXPECT_FALSE(w.Seite<tabs::SeiteAlarm>()->HupeKlickAktiv);
}

// Row 2's switch is written to address 4, the one after the instrument's own, and the row is read
// again with one command 22 call. With a fault injected at address 4, the second click warns, and
// the switch ends disabled but checked as the instrument holds it.
TEST_F(Alarm, TheAlarmSwitchIsWrittenAndTheRowReadAgain) {
    frm_KVX &w = Mit(ZWEI_KANAELE);
    Waehle(w, instrument::TabAlarm);
    auto *an = Teil<QCheckBox>(w, "chk_AlarmAn", 2);
    ASSERT_TRUE(an->isEnabled());
    stand->ProtokollLoeschen();
    QTest::mouseClick(an, Qt::LeftButton);
    EXPECT_EQ(Geraet(3).Einstellungen[1].AlarmAn.Wert, 1);
    EXPECT_EQ(stand->Protokoll().front().Adresse, 4);
    EXPECT_EQ(Aufrufe(22), 1) << "the row is read again";

    Stoere(4, 160, -5);
    QTest::mouseClick(an, Qt::LeftButton);
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Warnung);
    EXPECT_FALSE(an->isEnabled()) << "the write-back of the re-read fails as well";
    EXPECT_TRUE(an->isChecked()) << "the row shows what the instrument holds";
}

// A row-read failure at address 3 gives a single warning with the bus text. Row 1 shows text 32
// and hides its boxes, while row 2 still shows.
TEST_F(Alarm, ARowThatFailsToReadIsReportedAndTheOthersStillShow) {
    frm_KVX &w = Mit(ZWEI_KANAELE);
    Stoere(3, 23, -5);
    Waehle(w, instrument::TabAlarm);
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Warnung);
    EXPECT_EQ(dialoge.meldungen[0].text, bus::HoleFehlertext(-5));
    EXPECT_EQ(Teil<QLabel>(w, "lbl_AlarmKanal", 1)->text(), texts::HoleText(32));
    EXPECT_FALSE(Sichtbar(w, "txb_MinAlarm", 1));
    EXPECT_TRUE(Sichtbar(w, "txb_MaxAlarm", 2));
}

// On the default bench, the instrument at address 5 clips a maximum of 9 to 8 with message 735.
// The delay 3 is written on leaving. After Entladen succeeds, a fresh window reads both back, and
// row 2's horn still shows.
TEST_F(Alarm, OnTheDefaultBenchAClippedLimitSurvivesReopening) {
    Bank();
    frm_KVX &w = Oeffne(5);
    Waehle(w, instrument::TabAlarm);
    ASSERT_EQ(w.Seite<tabs::SeiteAlarm>()->AlarmAnzahl, 2);
    auto *maxBox = Teil<QLineEdit>(w, "txb_MaxAlarm");
    Tippe(maxBox, "9");
    QTest::keyClick(maxBox, Qt::Key_Return);
    EXPECT_EQ(maxBox->text(), "8.000");
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(735));
    Tippe(Teil<QLineEdit>(w, "txb_AlarmDelay"), "3");
    Teil<QLineEdit>(w, "txb_MinAlarm")->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(w.Entladen());

    frm_KVX &wieder = Oeffne(5);
    Waehle(wieder, instrument::TabAlarm);
    EXPECT_EQ(Teil<QLineEdit>(wieder, "txb_MaxAlarm")->text(), "8.000");
    EXPECT_EQ(Teil<QLineEdit>(wieder, "txb_AlarmDelay")->text(), "3");
    EXPECT_TRUE(Sichtbar(wieder, "chk_AlarmHupe", 2));
}

} // namespace

namespace {

// Leaving the maximum with Tab writes once, also when the instrument changes
// the value and the write moves the focus back; the box then shows the
// value as the instrument holds it.
TEST_F(Alarm, TabWritesTheLimitsOnceAndShowsWhatTheInstrumentHolds) {
    frm_KVX &w = Mit(ZWEI_KANAELE);
    Waehle(w, instrument::TabAlarm);
    auto *maxBox = Teil<QLineEdit>(w, "txb_MaxAlarm");
    // Each Tab leave makes the same four writes as Return: opening to -200 and 850, the maximum,
    // the minimum. 900 comes back clipped as 150.000.
    for (const auto &[getippt, gezeigt] :
         {std::pair{"120.5", "120.500"}, std::pair{"900", "150.000"}}) {
        Tippe(maxBox, getippt);
        stand->ProtokollLoeschen();
        QTest::keyClick(maxBox, Qt::Key_Tab);
        EXPECT_EQ(Schreibvorgaenge({102, 103}).size(), 4u) << getippt;
        EXPECT_EQ(maxBox->text(), gezeigt);
    }
}

// A limit write that fails after the opening puts back the limits the
// instrument held, reports once, and shows what the instrument holds.
struct Grenzfehler {
    // Case name, then the command and result of the single injected fault.
    const char *name;
    int befehl;
    int aufruf; // which call of that command fails
    int16_t ergebnis;
};

class Grenzschreibfehler : public Alarm, public ::testing::WithParamInterface<Grenzfehler> {};

// After any failed limit write, the instrument again holds 10 and 100, both boxes show them, and
// one message carries the bus text. Leaving the minimum afterwards writes nothing.
TEST_P(Grenzschreibfehler, LeavesTheOldLimitsInTheInstrument) {
    const Grenzfehler &f = GetParam();
    frm_KVX &w = Mit(ZWEI_KANAELE);
    Waehle(w, instrument::TabAlarm);
    auto *maxBox = Teil<QLineEdit>(w, "txb_MaxAlarm");
    auto *minBox = Teil<QLineEdit>(w, "txb_MinAlarm");
    StoereEinmal(f.befehl, f.aufruf, f.ergebnis);
    Tippe(maxBox, "120");
    QTest::keyClick(maxBox, Qt::Key_Return);
    EXPECT_EQ(Geraet(3).Einstellungen[0].AlarmMin.Wert, 10);
    EXPECT_EQ(Geraet(3).Einstellungen[0].AlarmMax.Wert, 100);
    EXPECT_EQ(minBox->text(), "10.000");
    EXPECT_EQ(maxBox->text(), "100.000");
    ASSERT_EQ(dialoge.meldungen.size(), 1) << dialoge.Protokoll().toStdString();
    EXPECT_EQ(dialoge.meldungen[0].text, bus::HoleFehlertext(f.ergebnis));
    stand->ProtokollLoeschen();
    minBox->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(Schreibvorgaenge({102, 103}).empty()) << "the shown limits are remembered";
}

// A limit with more decimals than its box shows: the other limit's write
// leaves it exactly as held, the journal keeps it so, and a failed write puts
// it back unrounded.
TEST_F(Alarm, ALimitWithMoreDecimalsThanShownIsNeverRounded) {
    frm_KVX &w = Mit(ZWEI_KANAELE);
    // Set after Mit but before the tab is read, so the tab loads 10.0004 and shows it with three
    // decimals.
    Geraet(3).Einstellungen[0].AlarmMin.Wert = 10.0004;
    Waehle(w, instrument::TabAlarm);
    auto *maxBox = Teil<QLineEdit>(w, "txb_MaxAlarm");
    ASSERT_EQ(Teil<QLineEdit>(w, "txb_MinAlarm")->text(), "10.000");
    Tippe(maxBox, "90");
    QTest::keyClick(maxBox, Qt::Key_Return);
    EXPECT_EQ(Geraet(3).Einstellungen[0].AlarmMax.Wert, 90);
    // Compared exactly: the write of the maximum must not send the rounded minimum back.
    EXPECT_DOUBLE_EQ(Geraet(3).Einstellungen[0].AlarmMin.Wert, 10.0004);

    // Opening the range for 120, then the maximum refused: both go back as held.
    StoereEinmal(103, 2, -99);
    // Call 2 of command 103 is the new maximum after the opening to 850, so refusing it forces the
    // roll-back; the minimum must come back as 10.0004.
    Tippe(maxBox, "120");
    QTest::keyClick(maxBox, Qt::Key_Return);
    EXPECT_EQ(Geraet(3).Einstellungen[0].AlarmMax.Wert, 90);
    EXPECT_DOUBLE_EQ(Geraet(3).Einstellungen[0].AlarmMin.Wert, 10.0004);
}

// A new pair inside the old limits needs no opening of the range; when the
// line goes silent after the first write, the boxes do not claim to know.
TEST_F(Alarm, APairInsideTheOldLimitsIsWrittenWithoutOpening) {
    frm_KVX &w = Mit(ZWEI_KANAELE);
    Waehle(w, instrument::TabAlarm);
    auto *maxBox = Teil<QLineEdit>(w, "txb_MaxAlarm");
    auto *minBox = Teil<QLineEdit>(w, "txb_MinAlarm");
    stand->ProtokollLoeschen();
    // No Befehl or Anzahl is set, so the fault stays at the struct's defaults and hits calls at
    // address 3 from call 2 on with -23.
    buslib::Stoerung s;
    s.Adresse = 3;
    s.AbAufruf = 2;
    s.Ergebnis = -23;
    stand->Stoere(s);
    Tippe(maxBox, "90");
    QTest::keyClick(maxBox, Qt::Key_Return);
    ASSERT_FALSE(Schreibvorgaenge({102, 103}).empty());
    // 90 lies within the held 10..100, so the first write is the maximum itself and no opening to
    // -200 happens.
    EXPECT_EQ(Schreibvorgaenge({102, 103}).front(), (std::pair<int, double>{103, 90}));
    EXPECT_EQ(Geraet(3).Einstellungen[0].AlarmMin.Wert, 10) << "never opened to -200";
    EXPECT_EQ(Geraet(3).Einstellungen[0].AlarmMax.Wert, 90);
    // After the silent line, the boxes show "---" instead of the values last typed or read.
    EXPECT_EQ(minBox->text(), "---");
    EXPECT_EQ(maxBox->text(), "---");
    ASSERT_EQ(dialoge.meldungen.size(), 1) << dialoge.Protokoll().toStdString();
    // The message joins the bus text for -23 and text 807 with a newline.
    EXPECT_EQ(dialoge.meldungen[0].text, bus::HoleFehlertext(-23) + "\n" + texts::HoleText(807));

    // With the line back, the pair goes in without an opening either.
    stand->StoerungenLoeschen();
    dialoge.meldungen.clear();
    stand->ProtokollLoeschen();
    // 20..80 lies inside the held 10..90, so this pair also goes in without an opening.
    Tippe(minBox, "20");
    Tippe(maxBox, "80");
    QTest::keyClick(maxBox, Qt::Key_Return);
    EXPECT_EQ(Geraet(3).Einstellungen[0].AlarmMax.Wert, 80);
}

// Command 103's call 1 is the opening write of 850 and call 2 the new maximum. Command 102's call
// 1 is the opening of -200, so call 2 is the minimum being put back.
INSTANTIATE_TEST_SUITE_P(Faelle, Grenzschreibfehler,
                         ::testing::Values(Grenzfehler{"OpeningMaximumRefused", 103, 1, -5},
                                           Grenzfehler{"MaximumRefused", 103, 2, -5},
                                           Grenzfehler{"MaximumSilent", 103, 2, -23},
                                           Grenzfehler{"MinimumRefused", 102, 2, -5}),
                         [](const auto &i) { return std::string(i.param.name); });

} // namespace
