// The Pressure tab on a bench: reading the 18 parameters into the form, the
// display rules, the checks, the write with its refusals, and the tare.
#include "bus/Zugriff.h"
#include "instrument/Tabregeln.h"
#include "tabs/TabDruck.h"
#include "tabs/TabMessungen.h"
#include "texts/Texte.h"
#include "window/Fensterumgebung.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <map>

using encoders::DruckParameter;
using tabs::TabDruck;
using window::frm_KVX;

namespace {

// The instrument's words by sub-code, as a freshly configured gauge holds them.
const std::map<int, int> WORTE = {{9, 30},    {8, 1},    {7, 0},      {10, 0}, {11, 2}, {12, 150},
                                  {14, 0},    {15, 0},   {16, 30},    {22, 0}, {28, 2}, {27, 1000},
                                  {21, 8500}, {20, 200}, {19, 10130}, {23, 1}, {24, 5}};

// Changes only the box's edit text; unlike Waehle, no activated signal is sent, so handlers
// connected to a choice do not run.
void Tippe(TabDruck &tab, int parameter, const QString &text) {
    tab.cmb_86Konfig[parameter]->setEditText(text);
}

// A choice in a list as the user makes it.
void Waehle(TabDruck &tab, int parameter, int position) {
    // QComboBox::setCurrentIndex does not emit activated, which Qt sends only for user
    // interaction, so the signal is emitted by hand to run what the tab connects to a choice, such
    // as the frames in CalculationFramesFollowTheFunction.
    QComboBox *c = tab.cmb_86Konfig[parameter];
    c->setCurrentIndex(position);
    emit c->activated(position);
}

// Fixture for the pressure tab. It builds a bench instrument at address 3 and keeps its window in
// `fenster` for tests that need the menus, status line or record. It also offers helpers to read,
// write and inspect the instrument's words and the dialog messages.
class Druck : public testhilfe::Fensterumgebung {
protected:
    // The gauge at address 3 with WORTE changed by `aenderungen`, and its tab read.
    TabDruck &Lies(const std::map<int, int> &aenderungen = {}, const QByteArray &weitere = {}) {
        // Starts from the default words and overlays the changes, so a test names only the words
        // it differs in; {{8, 2}} replaces the 1 at sub-code 8.
        std::map<int, int> worte = WORTE;
        for (const auto &[p, w] : aenderungen) {
            worte[p] = w;
        }
        QByteArray parameter;
        // std::map iterates keys in ascending order, so the JSON lists sub-codes sorted, and the
        // separator is left out before the first entry, giving "7": 0, "8": 1, and so on.
        for (const auto &[p, w] : worte) {
            parameter += (parameter.isEmpty() ? "" : ", ") + QByteArray("\"") +
                         QByteArray::number(p) + "\": " + QByteArray::number(w);
        }
        // The bench description holds the type id, accepted units 25 and 21, a 4 .. 121 limit for
        // sub-code 9 in set 0, the words, then `weitere` placed between the closing brace and a
        // comma, so it must itself begin with a comma, and one channel in unit 25 with nominal
        // 1.5.
        frm_KVX &w = Mit(R"("Typkennung": "0x34110003", "Druck": {"Einheiten": [25, 21]},
                            "Parametergrenzen": [{"Satz": 0, "Parameter": 9, "Min": 4, "Max": 121}],
                            "Parameter": {)" +
                         parameter + "}" + weitere + R"(,
                            "Kanaele": [{"Messart": 4, "Einheit": 25, "Dezimalstellen": 3,
                                         "Min": -1, "Max": 10, "Nennwert": 1.5}])");
        fenster = &w;
        // The window is made active and the tab is chosen by clicking the centre of its rectangle
        // in the tab bar, so the switch goes the way a user's does rather than by setting the
        // index.
        QApplication::setActiveWindow(w.window());
        QTabBar *leiste = w.Register->tabBar();
        QTest::mouseClick(leiste, Qt::LeftButton, {},
                          leiste->tabRect(instrument::TabDruck).center());
        // If the click did not switch pages, the page returned below would not be the one shown,
        // so this expectation guards every test built on Lies.
        EXPECT_EQ(w.Register->currentIndex(), instrument::TabDruck);
        TabDruck &tab = *w.Seite<TabDruck>();
        // The read is what fills the form; every test built on Lies starts from a completed read.
        tab.btn_86Konf_laden->click();
        return tab;
    }
    void Schreibe(TabDruck &tab) {
        // Earlier messages are cleared so a check after the write sees only what this write
        // produced.
        dialoge.meldungen.clear();
        tab.btn_86Konf_speichern->click();
    }
    // Word p of parameter set 0 as the bench instrument at address 3 holds it now, independent of
    // the form.
    int Wort(int p) { return Geraet(3).Parameter.Wort(0, p); }
    QStringList Meldungen() const {
        QStringList texte;
        for (const auto &m : dialoge.meldungen) {
            // Each message is rendered as "title | text", so tests can compare the title, such as
            // "Adresse 12", along with the text.
            texte << m.titel + " | " + m.text;
        }
        return texte;
    }
    // Set by Lies; it stays null in tests that build their window with Mit directly.
    frm_KVX *fenster = nullptr;
};

// Default words mapped to the form: sub-code 11 = 2 with sub-code 12 = 150 shows "1.50", and 27 =
// 1000 shows "100.0". Sub-code 19 = 10130 shows "1013.0", while 7 = 0 leaves averaging unchecked
// with the disabled box at text 891. Sub-code 14 = 0 hides all three calculation frames, and unit
// 25 shows "bar" with frm_USER hidden.
TEST_F(Druck, ReadShowsEveryParameterInItsControl) {
    TabDruck &tab = Lies();
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    EXPECT_TRUE(tab.frm_KVX86Konf->isVisibleTo(&tab));
    EXPECT_TRUE(tab.opt_backlight[1]->isChecked());
    EXPECT_EQ(tab.cmb_86Konfig[0]->currentText(), "30");
    EXPECT_EQ(tab.cmb_86Konfig[1]->currentIndex(), 1);
    EXPECT_FALSE(tab.chk_86tAVG->isChecked());
    EXPECT_EQ(tab.cmb_86Konfig[2]->currentText(), texts::HoleText(891));
    EXPECT_FALSE(tab.cmb_86Konfig[2]->isEnabled());
    EXPECT_EQ(tab.cmb_86Konfig[3]->currentText(), "bar");
    EXPECT_FALSE(tab.frm_USER->isVisibleTo(&tab));
    EXPECT_EQ(tab.cmb_86Konfig[6]->currentText(), "1.50") << "two decimals chosen";
    EXPECT_EQ(tab.cmb_86Konfig[12]->currentText(), "100.0");
    EXPECT_EQ(tab.cmb_86Konfig[13]->currentText(), "0.8500");
    EXPECT_EQ(tab.cmb_86Konfig[14]->currentText(), "20.0");
    EXPECT_EQ(tab.cmb_86Konfig[15]->currentText(), "1013.0");
    EXPECT_EQ(tab.cmb_86Konfig[17]->currentText(), "0.5");
    for (int f = 1; f <= 3; ++f) {
        EXPECT_FALSE(tab.frm_CALC[f]->isVisibleTo(&tab)) << "calculation off";
    }
    // After a read, KonfigName[0] is expected to hold text 603.
    EXPECT_EQ(tab.Konfig.KonfigName[0], texts::HoleText(603));
}

// The display rules and the checks, each a read of raw values, the form as
// the user leaves it, and what reaches the instrument.
struct Wertfall {
    // Case name, also the generated test name through the instantiation's name lambda.
    const char *name;
    std::map<int, int> gelesen;          // raw words the instrument holds
    void (*bearbeiten)(TabDruck &);      // what the user does before writing
    std::map<int, int> geschrieben;      // words the instrument holds afterwards
    std::map<int, const char *> gezeigt; // box texts afterwards, by parameter
};

class Werte : public Druck, public ::testing::WithParamInterface<Wertfall> {};

// Each case reads with the case's raw words, applies the user's edits, and writes. It then
// requires no message, the listed words on the instrument and the listed box texts.
TEST_P(Werte, AreShownCheckedAndWritten) {
    const Wertfall &f = GetParam();
    TabDruck &tab = Lies(f.gelesen);
    // Cases with no edit pass nullptr and only write back what was read.
    if (f.bearbeiten) {
        f.bearbeiten(tab);
    }
    Schreibe(tab);
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    for (const auto &[p, w] : f.geschrieben) {
        EXPECT_EQ(Wort(p), w) << "sub-code " << p;
    }
    for (const auto &[p, text] : f.gezeigt) {
        EXPECT_EQ(tab.cmb_86Konfig[p]->currentText(), text) << "parameter " << p;
    }
}

// Cross-section cases: 2000.5 writes 20000 and reads back "2000", the halfway value going to the
// even code. Below 2000 a tenth is kept, so 1999.9 writes 19999, and the largest accepted value
// 14000 writes 32000. Checking averaging on a word of 0 puts 1 in the box and writes 1. Each
// instance is named after its case.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Werte,
    ::testing::Values(
        Wertfall{"BacklightOffShowsTenDisabled",
                 {{9, 4}},
                 [](TabDruck &t) {
                     // Word 9 = 4, the lower end of the 4 .. 121 limit, reads as backlight off:
                     // the off option is set and the time box is disabled showing 10. Writing
                     // sends 4 back unchanged.
                     EXPECT_TRUE(t.opt_backlight[0]->isChecked());
                     EXPECT_FALSE(t.cmb_86Konfig[0]->isEnabled());
                 },
                 {{9, 4}},
                 {{0, "10"}}},
        Wertfall{"BacklightAlwaysOnThenAutoGivesTenSeconds",
                 {{9, 121}},
                 [](TabDruck &t) {
                     // Word 121, the upper end, reads as always on; switching to the timed option
                     // enables the box and writes 10 seconds.
                     EXPECT_TRUE(t.opt_backlight[2]->isChecked());
                     QTest::mouseClick(t.opt_backlight[1], Qt::LeftButton);
                     EXPECT_TRUE(t.cmb_86Konfig[0]->isEnabled());
                 },
                 {{9, 10}},
                 {{0, "10"}}},
        Wertfall{"CrossSectionHalfWayGoesToTheEvenCode",
                 {},
                 [](TabDruck &t) { Tippe(t, 12, "2000.5"); },
                 {{27, 20000}},
                 {{12, "2000"}}},
        Wertfall{"CrossSectionLastTenth",
                 {},
                 [](TabDruck &t) { Tippe(t, 12, "1999.9"); },
                 {{27, 19999}},
                 {{12, "1999.9"}}},
        Wertfall{"CrossSectionLargest",
                 {},
                 [](TabDruck &t) { Tippe(t, 12, "14000"); },
                 {{27, 32000}},
                 {{12, "14000"}}},
        Wertfall{"NegativeFactorWithTwoDecimals",
                 {},
                 [](TabDruck &t) {
                     // Position 2 of parameter 5 writes 2 to sub-code 11 (two decimals), and -1.5
                     // becomes -150 hundredths. That is stored as the 16-bit pattern 65536 - 150 =
                     // 65386, shown "-1.50". The next case reads 65386 back as signed and keeps
                     // it.
                     Waehle(t, 5, 2);
                     Tippe(t, 6, "-1.5");
                 },
                 {{11, 2}, {12, 65386}},
                 {{6, "-1.50"}}},
        Wertfall{
            "SignedFactorReadBack", {{11, 2}, {12, 65386}}, nullptr, {{12, 65386}}, {{6, "-1.50"}}},
        Wertfall{"AveragingOffWritesZeroWhateverTheBoxHolds",
                 {{7, 12}},
                 [](TabDruck &t) {
                     // Word 7 = 12 reads as averaging on. Unchecking restores text 891 in the box,
                     // and the 45 typed afterwards is ignored because the write sends 0.
                     EXPECT_TRUE(t.chk_86tAVG->isChecked());
                     QTest::mouseClick(t.chk_86tAVG, Qt::LeftButton);
                     EXPECT_EQ(t.cmb_86Konfig[2]->currentText(), texts::HoleText(891));
                     Tippe(t, 2, "45");
                 },
                 {{7, 0}},
                 {}},
        Wertfall{"AveragingOnStartsAtOne",
                 {},
                 [](TabDruck &t) { QTest::mouseClick(t.chk_86tAVG, Qt::LeftButton); },
                 {{7, 1}},
                 {{2, "1"}}}),
    [](const auto &i) { return std::string(i.param.name); });

// An input that does not check out writes nothing and names its parameter.
struct Eingabefehler {
    const char *name;
    void (*bearbeiten)(TabDruck &);
    // Index of the cmb_86Konfig box at fault, and the number expected in the message title.
    int parameter;
};

class Pruefung : public Druck, public ::testing::WithParamInterface<Eingabefehler> {};

TEST_P(Pruefung, NamesTheParameterAndWritesNothing) {
    const Eingabefehler &f = GetParam();
    TabDruck &tab = Lies();
    f.bearbeiten(tab);
    // The bus log is cleared after the edits, so the loop below sees only traffic caused by the
    // write.
    stand->ProtokollLoeschen();
    Schreibe(tab);
    // Exactly one message is expected, titled "Adresse" plus the parameter index, with text 714.
    EXPECT_EQ(Meldungen(), QStringList({"Adresse " + QString::number(f.parameter) + " | " +
                                        texts::HoleText(714)}));
    // The check reports the failing parameter as its index plus 2, the same numbering as the
    // ErrPoint of read errors, where parameter 7 gives ErrPoint 9.
    EXPECT_EQ(tab.KVX86_KonfigWert_CheckEingaben(), f.parameter + 2);
    // Command 248 with WertEin 256 + n writes sub-code n; any such entry other than WertEin 256
    // fails the test, so a refused check must stop before a word goes out.
    for (const auto &a : stand->Protokoll()) {
        EXPECT_FALSE(a.Befehl == 248 && a.WertEin >= 256 && a.WertEin != 256)
            << "wrote sub-code " << a.WertEin - 256;
    }
}

// 14001 is one above the largest cross-section, and index -1 leaves no calculation chosen. "bald"
// is no number, 3 is under the backlight's 4, and a test duration of 0 is refused. "1,013.0" fails
// on its group separator.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Pruefung,
    ::testing::Values(
        Eingabefehler{"CrossSectionBeyondTheLargest", [](TabDruck &t) { Tippe(t, 12, "14001"); },
                      12},
        Eingabefehler{"NoCalculationChosen",
                      [](TabDruck &t) { t.cmb_86Konfig[7]->setCurrentIndex(-1); }, 7},
        Eingabefehler{"BacklightNotANumber", [](TabDruck &t) { Tippe(t, 0, "bald"); }, 0},
        Eingabefehler{"BacklightBelowItsRange", [](TabDruck &t) { Tippe(t, 0, "3"); }, 0},
        Eingabefehler{"TestDurationZero", [](TabDruck &t) { Tippe(t, 9, "0"); }, 9},
        Eingabefehler{"GroupSeparator", [](TabDruck &t) { Tippe(t, 15, "1,013.0"); }, 15}),
    [](const auto &i) { return std::string(i.param.name); });

TEST_F(Druck, RefusedUnitIsReportedOnceAndTheListShowsTheKeptUnit) {
    TabDruck &tab = Lies();
    Waehle(tab, 3, 2); // kPa, which the sensor does not take
    Schreibe(tab);
    // The refused unit gives exactly one message, the list returns to bar and the channel keeps
    // unit 25.
    ASSERT_EQ(dialoge.meldungen.size(), 1) << dialoge.Protokoll().toStdString();
    EXPECT_TRUE(dialoge.meldungen[0].text.startsWith("Einheit konnte nicht umsetzt werden, "
                                                     "angeschlossener Sensor"));
    EXPECT_EQ(tab.cmb_86Konfig[3]->currentText(), "bar");
    EXPECT_EQ(Geraet(3).Kanaele[0].Einheit, 25);

    Waehle(tab, 3, 0); // hPa is taken, and the live value follows it
    Schreibe(tab);
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    EXPECT_EQ(Geraet(3).Kanaele[0].Einheit, 21);
    // The nominal 1.5 bar reads 1500 after the switch to unit 21, so the channel's value is
    // converted with its unit, 1 bar being 1000 hPa.
    EXPECT_NEAR(Geraet(3).Kanaele[0].Nennwert, 1500.0, 1e-9);
}

TEST_F(Druck, ClippedParameterShowsWhatTheInstrumentKept) {
    TabDruck &tab = Lies();
    // The bench keeps the backlight within 4 .. 121; the form's own range is
    // the same, so the instrument is told a narrower one here.
    Geraet(3).Parameter.SetzeGrenzen(0, 9, 4, 60);
    // 100 lies inside the form's range but above the 60 the instrument now allows, so the check
    // passes and the instrument clips.
    Tippe(tab, 0, "100");
    Schreibe(tab);
    ASSERT_EQ(dialoge.meldungen.size(), 1) << dialoge.Protokoll().toStdString();
    // The single message carries error text -44, and the form then shows 60, re-read from the
    // instrument, not the 100 typed.
    EXPECT_TRUE(dialoge.meldungen[0].text.contains(bus::HoleFehlertext(-44)));
    EXPECT_EQ(tab.cmb_86Konfig[0]->currentText(), "60");
    EXPECT_EQ(Wort(9), 60);
}

TEST_F(Druck, LoggerRecordsStopTheWrite) {
    // The extra JSON, beginning with its comma, gives the logger 12 stored records.
    TabDruck &tab = Lies({}, R"(, "Logger": {"Datensaetze": 12})");
    Tippe(tab, 9, "45");
    // With records stored, the write is refused with text 772 under the title KVXKonfig, and word
    // 16 keeps its 30.
    Schreibe(tab);
    EXPECT_EQ(Meldungen(), QStringList({"KVXKonfig | " + texts::HoleText(772)}));
    EXPECT_EQ(Wort(16), 30);
}

TEST_F(Druck, FailedReadKeepsTheFormHiddenAndNamesThePoint) {
    // A fault on reading sub-code 14, without the 256 offset used for writes, answers -5.
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    s.Teilcode = 14; // parameter 7
    s.Ergebnis = -5;
    // The first read succeeds; the fault set afterwards hits only the re-read below.
    TabDruck *tab = &Lies();
    stand->Stoere(s);
    tab->btn_86Konf_laden->click();
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Kritisch);
    // The critical message names the result and the point, the parameter index plus 2, and the
    // form frame is then expected hidden.
    EXPECT_EQ(dialoge.meldungen[0].text, "Fehler -5 bei ErrPoint 9");
    EXPECT_FALSE(tab->frm_KVX86Konf->isVisibleTo(tab));
}

TEST_F(Druck, ValueThatCannotBePlacedIsPointNineteen) {
    // Word 8 = 2 has no position in its list.
    TabDruck &tab = Lies({{8, 2}});
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    // The read stops at point 19 with result 0 and a line naming the value. The form stays
    // visible, but writing is disabled because what it holds is incomplete.
    EXPECT_TRUE(dialoge.meldungen[0].text.startsWith("Fehler 0 bei ErrPoint 19\n"));
    EXPECT_TRUE(dialoge.meldungen[0].text.contains("the value 2 cannot be shown"))
        << dialoge.Protokoll().toStdString();
    EXPECT_TRUE(tab.frm_KVX86Konf->isVisibleTo(&tab));
    EXPECT_FALSE(tab.btn_86Konf_speichern->isEnabled()) << "the form holds no whole configuration";
}

// A re-read that stops at a value it cannot place leaves nothing to write; a
// file then shows in the form, and writing waits for a read that succeeds.
TEST_F(Druck, AFailedReReadLocksWritingUntilAReadPlacesEveryValue) {
    TabDruck &tab = Lies();
    ASSERT_TRUE(tab.btn_86Konf_speichern->isEnabled());
    QTemporaryDir ordner;
    const QString datei = ordner.filePath("druck.kdm");
    dialoge.dateinamen = {datei};
    // The good configuration is saved first, for reopening after the failed read.
    tab.btn_86Konf_save->click();
    ASSERT_TRUE(QFile::exists(datei)) << dialoge.Protokoll().toStdString();

    // The instrument now holds the unplaceable 2 at sub-code 8 and 45 at sub-code 16, unlike the
    // 30 in the file.
    Geraet(3).Parameter.SetzeWort(0, 8, 2);
    Geraet(3).Parameter.SetzeWort(0, 16, 45);
    dialoge.meldungen.clear();
    tab.btn_86Konf_laden->click();
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_FALSE(tab.btn_86Konf_speichern->isEnabled());

    dialoge.meldungen.clear();
    dialoge.dateinamen = {datei};
    // Opening the file through the window's menu fills the form without touching the instrument;
    // writing stays locked because the last instrument read failed.
    fenster->mnu_DOeffnen->trigger();
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    EXPECT_TRUE(tab.frm_KVX86Konf->isVisibleTo(&tab)) << "the file's values are shown";
    EXPECT_FALSE(tab.btn_86Konf_speichern->isEnabled()) << "the instrument's read failed";
    stand->ProtokollLoeschen();
    tab.btn_86Konf_speichern->click();
    // Had the write gone out, word 16 would hold the file's 30; it still holds 45.
    EXPECT_EQ(Geraet(3).Parameter.Wort(0, 16), 45) << "nothing went out";

    // With word 8 placeable again, a read succeeds, unlocks writing and shows the instrument's 45.
    Geraet(3).Parameter.SetzeWort(0, 8, 1);
    tab.btn_86Konf_laden->click();
    EXPECT_TRUE(tab.btn_86Konf_speichern->isEnabled());
    EXPECT_EQ(tab.cmb_86Konfig[encoders::Testdauer]->currentText(), "45");
}

// A unit code the list has no entry for is shown as what it is and never
// written back in another's place.
TEST_F(Druck, AnUnknownUnitIsShownAsItsCodeAndLeftUnwritten) {
    TabDruck &tab = Lies();
    // Set after the first read, so the re-read meets a code the list has no entry for.
    Geraet(3).Kanaele[0].Einheit = 23;
    tab.btn_86Konf_laden->click();
    QComboBox *einheit = tab.cmb_86Konfig[encoders::Anzeigeeinheit];
    EXPECT_EQ(einheit->currentText(), "code 23");
    stand->ProtokollLoeschen();
    Schreibe(tab);
    EXPECT_EQ(Geraet(3).Kanaele[0].Einheit, 23);
    // Command 194 is the unit write checked for here; an unchanged write must send none.
    for (const auto &a : stand->Protokoll()) {
        EXPECT_NE(a.Befehl, 194) << "the unit was written";
    }
    // A unit the user picks is written, and the unknown entry is gone.
    Waehle(tab, encoders::Anzeigeeinheit, 0);
    Schreibe(tab);
    EXPECT_EQ(Geraet(3).Kanaele[0].Einheit, 21);
    tab.btn_86Konf_laden->click();
    // After a write and re-read with unit 21, the "code 23" entry is no longer in the list.
    EXPECT_EQ(einheit->findText("code 23"), -1);
}

// A unit switched by the write: the live values and the record take the new
// unit at once, and the readings taken before keep theirs.
TEST_F(Druck, AWrittenUnitIsReadBackAndRecordedUnderItsOwnHeading) {
    TabDruck &tab = Lies();
    // Two ticks record readings in the old unit before the switch.
    Ticks(2);
    const QString vorher = fenster->Daten.Einheit[1];
    Waehle(tab, encoders::Anzeigeeinheit, 0);
    Schreibe(tab);
    ASSERT_EQ(Geraet(3).Kanaele[0].Einheit, 21);
    // The window's unit for channel 1 changes during the write itself, not at the next refresh.
    EXPECT_EQ(fenster->Daten.Einheit[1], bus::HoleEinheit(21)) << "not at the next refresh";
    // One more tick records after the switch. The record then has a second channel under the new
    // unit, while channel 1 keeps the old heading and has NaN in the newest record.
    Ticks(1);
    const auto &a = fenster->Kontext.Aufzeichnung;
    ASSERT_EQ(a.Kanalzahl(), 2);
    EXPECT_EQ(a.Kanal(1).Einheit, vorher);
    EXPECT_EQ(a.Kanal(2).Einheit, bus::HoleEinheit(21));
    EXPECT_TRUE(std::isnan(a.Wert(a.Datensaetze(), 1)));
}

TEST_F(Druck, ASuccessfulWriteIsConfirmedInTheStatusLineWithoutABox) {
    TabDruck &tab = Lies();
    // Text 811 must be absent before the write and present after it, with no dialog.
    ASSERT_FALSE(fenster->lbl_Status->text().contains(texts::HoleText(811)));
    Schreibe(tab);
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    EXPECT_TRUE(fenster->lbl_Status->text().contains(texts::HoleText(811)));
}

TEST_F(Druck, TypedValuesAddNoListEntries) {
    TabDruck &tab = Lies();
    QComboBox *dauer = tab.cmb_86Konfig[encoders::Testdauer];
    const int vorher = dauer->count();
    // Each value is typed over a full selection and confirmed with Return. The unchanged count
    // shows no entry is added to the list, while the last value typed stays shown.
    for (const char *t : {"45", "50"}) {
        dauer->lineEdit()->selectAll();
        QTest::keyClicks(dauer->lineEdit(), t);
        QTest::keyClick(dauer->lineEdit(), Qt::Key_Return);
    }
    EXPECT_EQ(dauer->count(), vorher);
    EXPECT_EQ(dauer->currentText(), "50");
}

TEST_F(Druck, CalculationFramesFollowTheFunction) {
    TabDruck &tab = Lies();
    // Rows are functions 0 to 3, and columns are frames 1, 2, 3 and frm_CALC_SpedFlo. Function 0
    // shows none, 1 only frame 1, 2 frame 2 with frm_CALC_SpedFlo, and 3 frame 3 with
    // frm_CALC_SpedFlo.
    const std::vector<std::vector<bool>> erwartet = {{false, false, false, false},
                                                     {true, false, false, false},
                                                     {false, true, false, true},
                                                     {false, false, true, true}};
    for (int funktion = 0; funktion < 4; ++funktion) {
        Waehle(tab, 7, funktion);
        EXPECT_EQ((std::vector<bool>{
                      tab.frm_CALC[1]->isVisibleTo(&tab), tab.frm_CALC[2]->isVisibleTo(&tab),
                      tab.frm_CALC[3]->isVisibleTo(&tab), tab.frm_CALC_SpedFlo->isVisibleTo(&tab)}),
                  erwartet[funktion])
            << "function " << funktion;
    }
    // Unit position 10 shows frm_USER, hidden for the default bar.
    Waehle(tab, 3, 10);
    EXPECT_TRUE(tab.frm_USER->isVisibleTo(&tab));
}

TEST_F(Druck, TareTakesThePressureAndResetGivesItBack) {
    TabDruck &tab = Lies();
    auto *messungen = fenster->Seite<tabs::TabMessungen>();
    // Reads the live values and returns row 0, column 2 of the measurement grid, where the nominal
    // 1.5 appears in unit 25 with three decimals.
    auto wert = [&] {
        messungen->MesswerteLesen();
        return messungen->grd_Messungen->item(0, 2)->text();
    };
    EXPECT_EQ(wert(), "1.500 bar");
    // Button 0 sets the tare, and button 1 resets it.
    tab.btn_86Konfig_TareSet[0]->click();
    EXPECT_EQ(wert(), "0.000 bar");
    tab.btn_86Konfig_TareSet[1]->click();
    EXPECT_EQ(wert(), "1.500 bar");
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
}

TEST_F(Druck, WrittenConfigurationIsReadBackInANewWindow) {
    TabDruck &tab = Lies();
    // Edits parameter 1, the calculation, and parameters 13 to 15, then writes them.
    Waehle(tab, 1, 2);
    Waehle(tab, 7, 2);
    Tippe(tab, 13, "0.9");
    Tippe(tab, 14, "-5.5");
    Tippe(tab, 15, "980.4");
    Schreibe(tab);
    ASSERT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    // The edits were never saved to a file: closing asks, No closes.
    dialoge.antworten = {false};
    fenster->Entladen();
    // Closing asks exactly one question, answered No from `antworten`.
    EXPECT_EQ(dialoge.fragen.size(), 1);
    // A fresh window for address 3 reads the instrument again, so these values come from what the
    // write left there, not from the old form.
    frm_KVX &w = Oeffne(3);
    w.Register->setCurrentIndex(instrument::TabDruck);
    TabDruck &wieder = *w.Seite<TabDruck>();
    wieder.btn_86Konf_laden->click();
    EXPECT_EQ(wieder.cmb_86Konfig[1]->currentIndex(), 2);
    // Position 2 of parameter 1 is stored as 3 in word 8.
    EXPECT_EQ(Wort(8), 3);
    EXPECT_EQ(wieder.cmb_86Konfig[7]->currentIndex(), 2);
    // 0.9 comes back with the four decimals parameter 13 is shown with.
    EXPECT_EQ(wieder.cmb_86Konfig[13]->currentText(), "0.9000");
    EXPECT_EQ(wieder.cmb_86Konfig[14]->currentText(), "-5.5");
    EXPECT_EQ(wieder.cmb_86Konfig[15]->currentText(), "980.4");
}

TEST_F(Druck, AnotherFamilyGetsNoPressureConfiguration) {
    // A window for a different type id, with firmware 15 and one empty channel.
    frm_KVX &w = Mit(R"("Typkennung": "0x32510001", "Firmware": 15, "Kanaele": [{}])");
    // The page is not even built: no button of it exists to be reached.
    EXPECT_EQ(w.Seite<TabDruck>(), nullptr);
    EXPECT_FALSE(w.TabSichtbar(instrument::TabDruck));
    // Trying to switch to the pressure index sends nothing on the bus and leaves another tab
    // current.
    stand->ProtokollLoeschen();
    w.Register->setCurrentIndex(instrument::TabDruck);
    EXPECT_NE(w.Register->currentIndex(), instrument::TabDruck);
    EXPECT_TRUE(stand->Protokoll().empty());
    EXPECT_TRUE(dialoge.meldungen.isEmpty());
}

} // namespace

namespace {

TEST_F(Druck, ConfigurationFileRoundTrip) {
    TabDruck &tab = Lies();
    // The save button is expected visible once a read has been done.
    EXPECT_TRUE(tab.btn_86Konf_save->isVisibleTo(&tab)) << "shown after the first read";
    QTemporaryDir ordner;
    const QString datei = ordner.filePath("druck.kdm");
    dialoge.dateinamen = {datei};
    tab.btn_86Konf_save->click();
    ASSERT_TRUE(QFile::exists(datei)) << dialoge.Protokoll().toStdString();
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Splitting on '\n' keeps each line's '\r', hence the trailing "\r" in the expectations.
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    f.close();
    EXPECT_EQ(zeilen[3], "KVX 86xx Konfiguratonsdatei\r");
    EXPECT_TRUE(zeilen[4].startsWith("86Configuration V"));
    EXPECT_EQ(zeilen[5].left(56), " 0            " + QByteArray(" 1            ") +
                                      " 9            " + " 30           ");

    // The form is changed away from the saved state and the file loaded back, which restores
    // 1013.0 and position 1.
    Tippe(tab, 15, "999.9");
    Waehle(tab, 1, 0);
    dialoge.dateinamen = {datei};
    tab.btn_86Konf_load->click();
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    EXPECT_EQ(tab.cmb_86Konfig[15]->currentText(), "1013.0");
    EXPECT_EQ(tab.cmb_86Konfig[1]->currentIndex(), 1);

    // A file with the header only leaves the configuration as it is, and says so.
    const QString kopf = ordner.filePath("kopf.kdm");
    QFile k(kopf);
    ASSERT_TRUE(k.open(QIODevice::WriteOnly));
    k.write("KVXKonfig\r\nheute\r\njetzt\r\n");
    k.close();
    Tippe(tab, 15, "999.9");
    dialoge.dateinamen = {kopf};
    tab.btn_86Konf_load->click();
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    // Text 724 is shown, and KonfigWert[15] still holds the word 10130 from the read, not the
    // typed 999.9.
    EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(724));
    EXPECT_EQ(tab.Konfig.KonfigWert[15], 10130);
}

} // namespace

namespace {

TEST_F(Druck, SilentParameterWriteIsReportedAndTheFormShowsWhatTheInstrumentKept) {
    TabDruck &tab = Lies();
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    s.Teilcode = 256 + 16; // test duration
    s.Ergebnis = -23;
    // Anzahl 1 limits the fault to one attempt.
    s.Anzahl = 1;
    stand->Stoere(s);
    // The faulted test duration is edited together with parameter 15, to see the write carry on
    // past the fault.
    Tippe(tab, 9, "45");
    Tippe(tab, 15, "980.0");
    Schreibe(tab);
    ASSERT_EQ(dialoge.meldungen.size(), 1) << dialoge.Protokoll().toStdString();
    // One message with error text -23; word 16 and the form keep 30, re-read from the instrument,
    // while 980.0 still reached word 19 as 9800.
    EXPECT_TRUE(dialoge.meldungen[0].text.contains(bus::HoleFehlertext(-23)));
    EXPECT_EQ(Wort(16), 30);
    EXPECT_EQ(tab.cmb_86Konfig[9]->currentText(), "30") << "what the instrument kept";
    EXPECT_EQ(Wort(19), 9800) << "the other parameters were still written";
}

} // namespace
