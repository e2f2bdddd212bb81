// Tab 1 of a thermometer window: reading the user curve, the curve type, the
// point editor, the standard curves and the write with its checks.
#include "bus/GeraeteTabelle.h"
#include "bus/Zugriff.h"
#include "buslib/Umrechnung.h"
#include "files/Kurvendatei.h"
#include "files/Textdatei.h"
#include "settings/Einstellungen.h"
#include "settings/Stuetzpunkte.h"
#include "support/VolleFestplatte.h"
#include "tabs/Kurventext.h"
#include "tabs/TabLoggerIds.h"
#include "texts/Texte.h"
#include "ui/Edition.h"

#include "Kurventab.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <numeric>

#include <set>

using tabs::TabAnwenderkennlinie;
using testhilfe::Thermometer;
using texts::HoleText;
using window::frm_KVX;

namespace {

// Fixture with no members of its own. Oeffne, Waehle, Punkt, RotePunkte, Rot, Geschrieben,
// Meldungen, Klicke, Tippe, dialoge, stand and uhr all come from testhilfe::Kurventab, and the
// parameterised fixtures below derive from this class to share them.
class Kennlinie64 : public testhilfe::Kurventab {};

TEST_F(Kennlinie64, EntryWhileTheUserCurveIsInUseReadsItIntoBothCopies) {
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    // With the fixture's default thermometer the user option is checked on entry and the curve is
    // read at once, so the window's point count and the label both show 50.
    EXPECT_TRUE(tab.opt_64User[0]->isChecked());
    EXPECT_TRUE(tab.Lin64UserAktiv);
    EXPECT_TRUE(tab.Lin64Geladen);
    EXPECT_EQ(w.Kennlinienpunkte, 50);
    EXPECT_EQ(tab.lbl_64DatensaetzeL->text(), "50");
    // Punkt gives a row as point number, resistance with five decimals and temperature with three;
    // the 50 points run from -200 to 850 °C.
    EXPECT_EQ(Punkt(tab, 1), QStringList({"1", "18.52008", "-200.000"}));
    EXPECT_EQ(Punkt(tab, 50), QStringList({"50", "390.48110", "850.000"}));
    EXPECT_EQ(tab.txb_64Widerstand->text(), "18.52008") << "row 1 stands in the edit boxes";
    // Red cells mark points where the grid and the stored copy differ. A freshly read curve has
    // none, which is why the write button below stays disabled.
    EXPECT_TRUE(RotePunkte(tab).empty());
    EXPECT_FALSE(tab.btn_64CopyEditToKVX->isEnabled()) << "nothing to write";
    EXPECT_TRUE(tab.btn_64Pt100EN->isEnabled());
    EXPECT_FALSE(tab.lbl_64LastChange->isHidden());
    // The change-date label shows the fixture's stored date in the locale's short format, so the
    // expected text is built with QLocale rather than written out.
    EXPECT_EQ(tab.lbl_64LastChange->text(),
              QLocale().toString(QDate(2025, 9, 16), QLocale::ShortFormat));
    // Lin64Liest is false again once the read has finished.
    EXPECT_FALSE(tab.Lin64Liest);
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
}

// How many points the curve grid showed each time it was painted.
class Zeilenzaehler : public QObject {
public:
    // The filter goes on the viewport because a QTableWidget paints its cells there, not on the
    // table widget itself.
    explicit Zeilenzaehler(QTableWidget *g) : m_gitter(g) {
        g->viewport()->installEventFilter(this);
    }
    // Distinct counts of filled temperature cells seen across paints. Being a set, repeated paints
    // at the same fill level add nothing.
    std::set<int> gezeigt;
    bool eventFilter(QObject *, QEvent *ereignis) override {
        if (ereignis->type() == QEvent::Paint) {
            int n = 0;
            for (int z = 0; z < m_gitter->rowCount(); ++z) {
                // Column 2 is the temperature column; a row without an item counts as empty.
                const QTableWidgetItem *zelle = m_gitter->item(z, 2);
                n += zelle && !zelle->text().isEmpty() ? 1 : 0;
            }
            gezeigt.insert(n);
        }
        // Returning false lets every paint go on to the grid.
        return false;
    }

private:
    // Borrowed pointer: the grid belongs to the window and must outlive this counter.
    QTableWidget *m_gitter;
};

// On a line of 10 ms a transaction a row takes 40 ms: each is seen as it
// comes (on a faster line the rows arrive quicker than the eye follows).
TEST_F(Kennlinie64, GridFillsRowByRowWhileThePointsArrive) {
    frm_KVX &w = Oeffne();
    // The slow line is set before the tab is chosen, so the read that Waehle starts runs at 10 ms
    // a transaction.
    stand->Zeit.TransaktionMs = 10;
    // Installed before Waehle so that no paint during the read is missed.
    Zeilenzaehler zaehler(w.Seite<TabAnwenderkennlinie>()->grd_64DatenEdit);
    Waehle(w);
    int zwischenstaende = 0;
    // Counts 1 to 49 are partial grids; 0 is the empty grid and 50 the finished one. Needing 40 of
    // the 49 possible partial counts shows that nearly every row was painted on its own.
    for (int n : zaehler.gezeigt) {
        zwischenstaende += n > 0 && n < 50 ? 1 : 0;
    }
    EXPECT_GE(zwischenstaende, 40) << "the grid was painted while points were still coming";
}

TEST_F(Kennlinie64, CountNeverSetGivesFiftyPoints) {
    frm_KVX &w = Oeffne();
    // Word 20 holds the point count. 65535 in it is taken as never set, and the tab falls back to
    // 50 points and 50 rows.
    Geraet(3).Parameter.SetzeWort(0, 20, 65535);
    TabAnwenderkennlinie &tab = Waehle(w);
    EXPECT_EQ(w.Kennlinienpunkte, 50);
    EXPECT_EQ(tab.grd_64DatenEdit->rowCount(), 50);
}

TEST_F(Kennlinie64, FailedReadsLeaveUnknownPointsInRed) {
    frm_KVX &w = Oeffne();
    // Point 5's first resistance word does not come: the point is not
    // reported; point 7's first temperature word fails with a message.
    buslib::Stoerung s;
    // Fault on instrument 3, command 248, which carries the curve words in these tests; Anzahl 1
    // makes it fail a single time.
    s.Adresse = 3;
    s.Befehl = 248;
    // Point n's four words start at 4n+18. So 4·5+18 = 38 is point 5's first resistance word, and
    // 4·7+20 = 48 below is point 7's first temperature word.
    s.Teilcode = 4 * 5 + 18;
    s.Anzahl = 1;
    stand->Stoere(s);
    s.Teilcode = 4 * 7 + 20;
    stand->Stoere(s);
    TabAnwenderkennlinie &tab = Waehle(w);
    EXPECT_EQ(Punkt(tab, 5), QStringList({"5", "---", "---"}));
    // Point 7 keeps its resistance, which was read before the failing word; only its temperature
    // is unknown.
    EXPECT_EQ(Punkt(tab, 7), QStringList({"7", "43.87642", "---"}));
    EXPECT_EQ(RotePunkte(tab), std::vector<int>({5, 7}));
    EXPECT_TRUE(Rot(tab, 5, 1) && Rot(tab, 5, 2));
    // Redness is per cell: point 7's resistance was read and is not red, only its unknown
    // temperature is.
    EXPECT_FALSE(Rot(tab, 7, 1));
    // Unknown cells differ from the stored copy, so there is something to write.
    EXPECT_TRUE(tab.btn_64CopyEditToKVX->isEnabled());
    // Exactly one message, for point 7; the failure at point 5 adds none, and the box has no
    // symbol.
    EXPECT_EQ(Meldungen(), QStringList({bus::HoleFehlertext(-23)}));
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Keins);
}

TEST_F(Kennlinie64, FailedCountIsShownInTheLabelAndABox) {
    frm_KVX &w = Oeffne();
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    // Teilcode 20 fails the read of the count word itself, with result -5.
    s.Teilcode = 20;
    s.Ergebnis = -5;
    stand->Stoere(s);
    TabAnwenderkennlinie &tab = Waehle(w);
    // The label shows the error text in place of a count, and the box is critical. Without a count
    // no point is loaded.
    EXPECT_EQ(tab.lbl_64DatensaetzeL->text(), bus::HoleFehlertext(-5));
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Kritisch);
    EXPECT_EQ(w.Kennlinienpunkte, 0);
    EXPECT_FALSE(tab.Lin64Geladen);
}

TEST_F(Kennlinie64, UnsupportedFirmwareIsNotRead) {
    frm_KVX &w = Oeffne();
    // Firmware 20 is set after the window opened, and Lin64Laden is called directly: text 747 is
    // shown and no point is taken.
    w.Daten.Firmwareversion = 20;
    w.Seite<tabs::TabAnwenderkennlinie>()->Lin64Laden();
    EXPECT_EQ(Meldungen(), QStringList({HoleText(747)}));
    EXPECT_EQ(w.Kennlinienpunkte, 0);
}

TEST_F(Kennlinie64, ChoosingAnOptionWritesTheCurveTypeAndReadsTheCurveOnce) {
    Thermometer t;
    // Word 0 starts as 5, with bits 4 and 1 set; bit 4 is the user-curve bit tested elsewhere.
    t.kennlinienwahl = 4 | 1;
    frm_KVX &w = Oeffne(t);
    TabAnwenderkennlinie &tab = Waehle(w);
    Klicke(tab.opt_64User[1]);
    // Geschrieben(0) lists every value written to word 0, in order. The standard option clears 4
    // from 5 and writes 1; the user option sets it again and writes 5.
    EXPECT_EQ(Geschrieben(0), std::vector<int32_t>({1})) << "bit 2 cleared, the others kept";
    EXPECT_FALSE(tab.Lin64UserAktiv);
    EXPECT_FALSE(tab.btn_64UserTabOpen->isEnabled());
    Klicke(tab.opt_64User[0]);
    EXPECT_EQ(Geschrieben(0), std::vector<int32_t>({1, 5}));
    EXPECT_TRUE(tab.btn_64Pt100EN->isEnabled());
    // Switching the curve type writes no count.
    EXPECT_EQ(Geschrieben(20).size(), 0u);
    int lesungen = 0;
    // Reads of command 248 with WertEin 20 are reads of the count word, one per curve read. The
    // curve read at entry is not repeated when the user option comes back.
    for (const auto &a : stand->Protokoll()) {
        lesungen += a.Befehl == 248 && a.WertEin == 20 ? 1 : 0;
    }
    EXPECT_EQ(lesungen, 1) << "the curve is read once per window";
}

TEST_F(Kennlinie64, StandardCurveInUseStillReadsTheCurveWhenTheUserCurveIsChosen) {
    Thermometer t;
    // Word 0 = 0 means a standard curve is in use, so entry checks the second option and does not
    // read the curve.
    t.kennlinienwahl = 0;
    frm_KVX &w = Oeffne(t);
    TabAnwenderkennlinie &tab = Waehle(w);
    EXPECT_TRUE(tab.opt_64User[1]->isChecked());
    EXPECT_FALSE(tab.Lin64Geladen);
    EXPECT_FALSE(tab.btn_64UserTabOpen->isEnabled());
    Klicke(tab.opt_64User[0]);
    // Choosing the user curve writes 4 to word 0 and only then reads the 50 points.
    EXPECT_EQ(Geschrieben(0), std::vector<int32_t>({4}));
    EXPECT_TRUE(tab.Lin64Geladen);
    EXPECT_EQ(w.Kennlinienpunkte, 50);
}

TEST_F(Kennlinie64, LoggerRecordsKeepTheCurveType) {
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    // With logger records present the curve type may not change: text 748 is shown, the click is
    // undone and word 0 is not written.
    w.Daten.LoggerDatenVorhanden = true;
    Klicke(tab.opt_64User[1]);
    EXPECT_EQ(Meldungen(), QStringList({HoleText(748)}));
    EXPECT_TRUE(tab.opt_64User[0]->isChecked()) << "the option goes back";
    EXPECT_TRUE(Geschrieben(0).empty());
}

struct Editfall {
    // Test-name suffix, used by the instantiation's name generator.
    const char *name;
    // True edits the resistance box and checks cell 1; false edits the temperature box and checks
    // cell 2.
    bool widerstand;
    // UTF-8 text typed into the box.
    const char *eingabe;
    const char *zelle; // the cell afterwards
    int text;          // the message's second text, 0 for none, -1 for text 714 alone
    // Whether the edited cell is red afterwards, that is, whether it differs from the instrument's
    // stored copy.
    bool rot;
    ui::Symbol symbol = ui::Symbol::Information; // of the message
};

class Punkteditor : public Kennlinie64, public ::testing::WithParamInterface<Editfall> {};

TEST_P(Punkteditor, TakesValuesInsideTheBoundsOnly) {
    const Editfall &f = GetParam();
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    // DrueckePunkt puts point 3 into the editor; Lin64EditZeile and the number box both use the
    // 1-based point number.
    DrueckePunkt(tab, 3);
    EXPECT_EQ(tab.Lin64EditZeile, 3);
    EXPECT_EQ(tab.txb_64nr->text(), "3");
    QLineEdit *box = f.widerstand ? tab.txb_64Widerstand : tab.txb_64Temperatur;
    Tippe(box, QString::fromUtf8(f.eingabe));
    EXPECT_EQ(Punkt(tab, 3)[f.widerstand ? 1 : 2], QString::fromUtf8(f.zelle));
    if (f.text == 0) {
        EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    } else {
        // The message is text 714, a line break and the case's text; -1 asks for 714 with nothing
        // after it.
        const QString text =
            f.text < 0 ? HoleText(714) : HoleText(714) + tabs::Zeilenumbruch() + HoleText(f.text);
        EXPECT_EQ(Meldungen(), QStringList({text}));
        EXPECT_EQ(dialoge.meldungen[0].symbol, f.symbol);
    }
    // Redness is checked in the same column as the edited box.
    EXPECT_EQ(Rot(tab, 3, f.widerstand ? 1 : 2), f.rot);
}

// Point 3 holds 27.09643 Ω and -180.000 °C, and a refused entry puts the stored value back, unred.
// Resistances 0 and 400 are both refused. Temperatures -200 and 1000 are taken, while -200.001 and
// 1000.001 are not. "27,1x" is no number and gives 714 alone. "27.096430" reformats to the stored
// 27.09643 and so is not red.
INSTANTIATE_TEST_SUITE_P(
    Grenzen, Punkteditor,
    ::testing::Values(
        Editfall{"ResistanceZero", true, "0", "27.09643", 741, false, ui::Symbol::Keins},
        Editfall{"ResistanceFourHundred", true, "400", "27.09643", 740, false, ui::Symbol::Keins},
        Editfall{"ResistanceNotANumber", true, "27,1x", "27.09643", -1, false},
        Editfall{"ResistanceInside", true, "27.1", "27.10000", 0, true},
        Editfall{"ResistanceAsStored", true, "27.096430", "27.09643", 0, false},
        Editfall{"TemperatureMinus200", false, "-200", "-200.000", 0, true},
        Editfall{"TemperatureBelow", false, "-200.001", "-180.000", 746, false},
        Editfall{"TemperatureThousand", false, "1000", "1000.000", 0, true},
        Editfall{"TemperatureAbove", false, "1000.001", "-180.000", 745, false}),
    [](const auto &i) { return std::string(i.param.name); });

TEST_F(Kennlinie64, StandardCurvesFillTheGridInTheUsersLocale) {
    // The German locale makes the grid use decimal commas; it stays the default for the rest of
    // this test.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Thermometer t;
    // The instrument holds 30 points, and the Pt100 button fills 50.
    t.punkte = 30;
    frm_KVX &w = Oeffne(t);
    TabAnwenderkennlinie &tab = Waehle(w);
    Klicke(tab.btn_64Pt100EN);
    EXPECT_EQ(tab.grd_64DatenEdit->rowCount(), 50);
    EXPECT_EQ(Punkt(tab, 1), QStringList({"1", "18,52008", "-200,000"}));
    EXPECT_EQ(Punkt(tab, 10), QStringList({"10", "56,19300", "-110,000"}));
    // Point 17 is 0 °C at 100 Ω.
    EXPECT_EQ(Punkt(tab, 17), QStringList({"17", "100,00000", "0,000"}));
    EXPECT_EQ(Punkt(tab, 50), QStringList({"50", "390,48110", "850,000"}));
    // Points 31 to 50: iota fills the 20 values counting up from 31.
    std::vector<int> neu(20);
    std::iota(neu.begin(), neu.end(), 31);
    EXPECT_EQ(RotePunkte(tab), neu)
        << "the instrument holds the same first 30 points and none of the rest";

    // The nickel curve is kept hidden; its command still fills the grid.
    EXPECT_TRUE(tab.btn_64Ni100->isHidden());
    // click() on the hidden button still runs its command.
    tab.btn_64Ni100->click();
    EXPECT_EQ(Punkt(tab, 1), QStringList({"1", "69,52045", "-60,000"}));
    EXPECT_EQ(Punkt(tab, 17), QStringList({"17", "100,00000", "0,000"}));
    // Point 50 of the nickel curve is the Ni100 resistance at 340 °C, formatted by
    // RechenWiderstandText.
    EXPECT_EQ(Punkt(tab, 50)[1], tabs::RechenWiderstandText(curves::Ni100DIN(340)));
    EXPECT_TRUE(Punkt(tab, 50)[1].endsWith("0"));
    // Every row is compared and 49 differ, because only point 17 agrees, at 0 °C and 100 Ω.
    EXPECT_EQ(RotePunkte(tab).size(), 49u) << "every row is compared; at 0 °C both curves agree";
}

// The references of the adjustment frame, set as if captured.
void Erfasst(TabAnwenderkennlinie &tab) {
    // Values other than "---", so a test can see whether a write reset them to "---" or left them
    // alone.
    tab.Abgleich->txb_64akt_Tist->setText("21.50000");
    tab.Abgleich->txb_64akt_Tsoll->setText("21.400");
    tab.Abgleich->lbl_64Res->setText("108.40000");
}

TEST_F(Kennlinie64, NoToTheQuestionLeavesEverythingAlone) {
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    Klicke(tab.btn_64Pt100EN);
    // SetzeZelle writes the cell text directly; Lin64Markieren then compares the grid with the
    // stored copy, which marks the red cells before the write.
    tab.SetzeZelle(4, 1, "31.40000");
    tab.Lin64Markieren();
    Erfasst(tab);
    // Clearing the bus log makes Schreibzugriffe count only the writes from here on.
    stand->ProtokollLoeschen();
    // Answers are used in order by the questions asked; false answers No to confirmation 771.
    dialoge.antworten = {false};
    Klicke(tab.btn_64CopyEditToKVX);
    ASSERT_EQ(dialoge.fragen.size(), 1);
    EXPECT_EQ(dialoge.fragen[0].text, HoleText(771));
    EXPECT_EQ(Schreibzugriffe(), 0);
    EXPECT_EQ(tab.Abgleich->txb_64akt_Tist->text(), "21.50000");
    EXPECT_EQ(tab.Abgleich->txb_64akt_Tsoll->text(), "21.400");
    EXPECT_EQ(tab.Abgleich->lbl_64Res->text(), "108.40000");
}

TEST_F(Kennlinie64, WriteSendsFiftyAndZeroThenThePointsAndTheStoredCopyTakesThem) {
    Thermometer t;
    t.punkte = 30;
    frm_KVX &w = Oeffne(t);
    TabAnwenderkennlinie &tab = Waehle(w);
    DrueckePunkt(tab, 4);
    // Only point 4 changes, to 31.4 Ω.
    Tippe(tab.txb_64Widerstand, "31.4");
    EXPECT_EQ(RotePunkte(tab), std::vector<int>({4}));
    Erfasst(tab);
    // The clock moves on an hour, so the change date set by the write is the clock's date.
    uhr.Vorruecken(3600 * 1000);
    stand->ProtokollLoeschen();
    dialoge.antworten = {true};
    Klicke(tab.btn_64CopyEditToKVX);

    // Word 249 gets the enable code first: 4711 when no code is set in the settings.
    EXPECT_EQ(Geschrieben(249), std::vector<int32_t>({4711}));
    // Then word 20 gets the count, 30 here, and word 21 gets 0.
    EXPECT_EQ(Geschrieben(20), std::vector<int32_t>({30})) << "the count of the points sent";
    EXPECT_EQ(Geschrieben(21), std::vector<int32_t>({0}));
    // 4·30+21 = 141 is point 30's last word and is written once; 4·31+18 = 142 would start point
    // 31, which is not sent.
    EXPECT_EQ(Geschrieben(4 * 30 + 21).size(), 1u) << "every point of the curve";
    EXPECT_EQ(Geschrieben(4 * 31 + 18).size(), 0u);
    float r = 0;
    buslib::Geraet &g = Geraet(3);
    // Point 4's resistance sits in words 4·4+18 = 34 and 35 as a float split over two words;
    // WorteZuFloat returns 0 when it succeeds.
    ASSERT_EQ(buslib::WorteZuFloat(g.Parameter.Wort(0, 34), g.Parameter.Wort(0, 35), r), 0);
    EXPECT_FLOAT_EQ(r, 31.4f);
    // The stored copy is 0-based: index 3 is point 4.
    EXPECT_FLOAT_EQ(tab.Lin64Widerstand[3], 31.4f);
    EXPECT_TRUE(RotePunkte(tab).empty());
    EXPECT_FALSE(tab.btn_64CopyEditToKVX->isEnabled());
    // After a confirmed write the stored copy equals the grid, the label shows the clock's date
    // and the references read "---".
    EXPECT_EQ(tab.lbl_64LastChange->text(),
              QLocale().toString(uhr.Jetzt().date(), QLocale::ShortFormat));
    EXPECT_EQ(tab.Abgleich->txb_64akt_Tist->text(), "---");
    EXPECT_EQ(tab.Abgleich->txb_64akt_Tsoll->text(), "---");
    EXPECT_EQ(tab.Abgleich->lbl_64Res->text(), "---");
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
}

struct Pruefung {
    const char *name;
    // Prepares the instrument and the grid after the curve was read.
    void (*vorbereiten)(buslib::Geraet &, TabAnwenderkennlinie &);
    int text;           // message shown, 0 for none
    bool geschrieben;   // whether the curve reached the instrument
    int markiertePunkt; // the grid's current point afterwards, 0 when not checked
};

class Schreibpruefung : public Kennlinie64, public ::testing::WithParamInterface<Pruefung> {};

TEST_P(Schreibpruefung, RefusesWhatTheInstrumentMustNotGet) {
    const Pruefung &f = GetParam();
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    // vorbereiten runs after the curve was read, before the references are set and the write
    // starts.
    f.vorbereiten(Geraet(3), tab);
    Erfasst(tab);
    stand->ProtokollLoeschen();
    dialoge.antworten = {true};
    // The handler is called directly rather than through the button.
    tab.btn_64CopyEditToKVX_Click();
    EXPECT_EQ(Meldungen(), f.text ? QStringList({HoleText(f.text)}) : QStringList());
    // Any write to word 20 means the curve went out.
    EXPECT_EQ(!Geschrieben(20).empty(), f.geschrieben);
    if (f.markiertePunkt) {
        // The grid's current row is 0-based, so point n is row n-1; column 1 is the resistance.
        EXPECT_EQ(tab.grd_64DatenEdit->currentRow(), f.markiertePunkt - 1);
        EXPECT_EQ(tab.grd_64DatenEdit->currentColumn(), 1);
    }
    EXPECT_EQ(tab.Abgleich->txb_64akt_Tist->text(), "---") << "every outcome but No resets";
}

// At point 5, 31.33505 is accepted and written, while 31.33504, one lower in the fifth decimal, is
// refused with 738 and point 5 becomes current. "---" at point 9 is no number and gives 714 with
// point 9 current. Twelve logger records refuse the write with 772 and make no point current.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Schreibpruefung,
    ::testing::Values(Pruefung{"EqualNeighbours",
                               [](buslib::Geraet &, TabAnwenderkennlinie &tab) {
                                   tab.SetzeZelle(5, 1, "31.33505");
                               },
                               0, true, 0},
                      Pruefung{"SmallerNeighbour",
                               [](buslib::Geraet &, TabAnwenderkennlinie &tab) {
                                   tab.SetzeZelle(5, 1, "31.33504");
                               },
                               738, false, 5},
                      Pruefung{"CellThatIsNoNumber",
                               [](buslib::Geraet &, TabAnwenderkennlinie &tab) {
                                   tab.SetzeZelle(9, 1, "---");
                               },
                               714, false, 9},
                      Pruefung{"LoggerHoldsRecords",
                               [](buslib::Geraet &g, TabAnwenderkennlinie &tab) {
                                   tab.SetzeZelle(5, 1, "31.4");
                                   g.LoggerDatensaetze = 12;
                               },
                               772, false, 0}),
    [](const auto &i) { return std::string(i.param.name); });

TEST_F(Kennlinie64, KeptCorrectionsStopTheWriteAndTheAdjustments) {
    Thermometer t;
    // Raw text added to the channel's JSON: an offset of 0.1 kept in the instrument.
    t.kanal = R"(, "Offset": 0.1)";
    frm_KVX &w = Oeffne(t);
    TabAnwenderkennlinie &tab = Waehle(w);
    tab.SetzeZelle(5, 1, "31.4");
    tab.Lin64Markieren();
    // Capturing a reference offers to clear them too, but goes on either way.
    dialoge.antworten = {false, false, true, false, false};
    Referenz(tab, "0", "0");
    Referenz(tab, "100", "100");
    // Both references are captured even though their offers were declined.
    EXPECT_EQ(tab.Abgleich->grd_64Regression->rowCount(), 2);
    stand->ProtokollLoeschen();
    Klicke(tab.btn_64CopyEditToKVX);
    Klicke(tab.Rechnung->btn_64_2pt);
    ASSERT_EQ(dialoge.fragen.size(), 5);
    EXPECT_EQ(dialoge.fragen[2].text, HoleText(771));
    EXPECT_EQ(dialoge.fragen[3].text, HoleText(773));
    EXPECT_EQ(dialoge.fragen[4].text, HoleText(773));
    EXPECT_EQ(Schreibzugriffe(), 0);
    // The cell keeps the raw "31.4" that SetzeZelle put there, neither reformatted nor
    // recalculated.
    EXPECT_EQ(Punkt(tab, 5)[1], "31.4") << "no calculation either";
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
}

TEST_F(Kennlinie64, FailedWriteIsReportedAndTheFailedPointsStayRed) {
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    Klicke(tab.btn_64Pt100EN);
    for (int i = 1; i <= 50; ++i) {
        // Temperatures i-201: point 1 at -200 °C, point 9 at -192 °C, point 50 at -151 °C.
        tab.SetzeZelle(i, 2, tabs::TemperaturText(i - 201));
    }
    tab.Lin64Markieren();
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    // Adding 256 marks a write: 256 + 4·10+20 = 316 fails, once, the write of point 10's first
    // temperature word.
    s.Teilcode = 256 + 4 * 10 + 20;
    s.Anzahl = 1;
    stand->Stoere(s);
    dialoge.antworten = {true};
    Klicke(tab.btn_64CopyEditToKVX);
    // The error text, a newline, then text 805 filled with the failing point 10, the 50 points
    // sent and the 9 the instrument got.
    EXPECT_EQ(Meldungen(), QStringList({bus::HoleFehlertext(-23) + "\n" +
                                        HoleText(805).arg(10).arg(50).arg(9)}));
    std::vector<int> rot;
    for (int i = 10; i <= 50; ++i) {
        rot.push_back(i);
    }
    EXPECT_EQ(RotePunkte(tab), rot) << "points 1 to 9 reached the instrument";
    EXPECT_TRUE(tab.btn_64CopyEditToKVX->isEnabled());
    // The stored copy holds points 1 to 9; index 8 is point 9, at 9-201 = -192 °C.
    EXPECT_FLOAT_EQ(tab.Lin64Temperatur[8], -192.0f);
    // Word 20 ends at 9, the number of points written in full.
    EXPECT_EQ(Geraet(3).Parameter.Wort(0, 20), 9) << "the count says what the instrument got";
    EXPECT_EQ(tab.Lin64Temperatur.size(), 9);

    // Written again, the rest goes in.
    dialoge.antworten = {true};
    // The fault was used up, so the second write sends the rest and no cell stays red.
    Klicke(tab.btn_64CopyEditToKVX);
    EXPECT_TRUE(RotePunkte(tab).empty());
}

struct Abbruch {
    const char *name;
    // Result the fault returns: -99 or -23 below.
    int16_t ergebnis;
};

// Derives straight from Kurventab, so it gets the same helpers without the Kennlinie64 fixture.
class KurveAbgebrochen : public testhilfe::Kurventab,
                         public ::testing::WithParamInterface<Abbruch> {};

// A longer curve over a shorter one, stopped at point 40: the count the
// instrument holds never exceeds the points it got.
TEST_P(KurveAbgebrochen, DieAnzahlSagtWasDasGeraetBekam) {
    testhilfe::Thermometer t;
    t.punkte = 30;
    frm_KVX &w = Oeffne(t);
    TabAnwenderkennlinie &tab = Waehle(w);
    // The instrument starts with 30 points; Pt100 then fills 50 rows.
    ASSERT_EQ(Geraet(3).Parameter.Wort(0, 20), 30);
    Klicke(tab.btn_64Pt100EN);
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    s.Ergebnis = GetParam().ergebnis;
    // 256 + 4·40+18 = 434: the write of point 40's first resistance word fails once.
    s.Teilcode = 256 + 4 * 40 + 18;
    s.Anzahl = 1;
    stand->Stoere(s);
    dialoge.antworten = {true};
    Klicke(tab.btn_64CopyEditToKVX);
    ASSERT_EQ(Meldungen().size(), 1);
    // Text 805 with failing point 40, 50 sent and 39 held; the message may carry more text around
    // it.
    EXPECT_TRUE(Meldungen()[0].contains(HoleText(805).arg(40).arg(50).arg(39)))
        << Meldungen()[0].toStdString();
    // Both results leave the count at 39: above the 30 held before, but not past the last point
    // written in full.
    EXPECT_EQ(Geraet(3).Parameter.Wort(0, 20), 39);
    std::vector<int> rot;
    for (int i = 40; i <= 50; ++i) {
        rot.push_back(i);
    }
    EXPECT_EQ(RotePunkte(tab), rot);
    EXPECT_EQ(tab.Lin64Widerstand.size(), 39);
}

INSTANTIATE_TEST_SUITE_P(Faelle, KurveAbgebrochen,
                         ::testing::Values(Abbruch{"Refused", -99}, Abbruch{"NoAnswer", -23}),
                         [](const auto &i) { return std::string(i.param.name); });

TEST_F(Kennlinie64, WriteEnableCodeFromTheSettings) {
    // The code is read from the settings under Interface/WriteEnableCode.
    settings::Schreibe(ui::Produktname(), "Interface", "WriteEnableCode", "1234");
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    tab.SetzeZelle(5, 1, "31.4");
    tab.Lin64Markieren();
    dialoge.antworten = {true};
    Klicke(tab.btn_64CopyEditToKVX);
    // The configured 1234 goes to word 249 in place of the default.
    EXPECT_EQ(Geschrieben(249), std::vector<int32_t>({1234}));
    // The simulated instrument refuses this code with -13, so nothing is taken and point 5 stays
    // red.
    EXPECT_EQ(Meldungen(), QStringList({bus::HoleFehlertext(-13)})) << "the instrument refuses it";
    EXPECT_EQ(RotePunkte(tab), std::vector<int>({5}));
    EXPECT_EQ(settings::LeseFreigabecode(), 1234);
    // 70000 is not taken as a code, and LeseFreigabecode falls back to STANDARD_FREIGABECODE.
    settings::Schreibe(ui::Produktname(), "Interface", "WriteEnableCode", "70000");
    EXPECT_EQ(settings::LeseFreigabecode(), settings::STANDARD_FREIGABECODE);
}

class Aenderungsdatum : public Kennlinie64, public ::testing::WithParamInterface<int> {};

TEST_P(Aenderungsdatum, ShownFromFirmwareThirteenAfterReadingAndWriting) {
    Thermometer t;
    t.firmware = GetParam();
    frm_KVX &w = Oeffne(t);
    TabAnwenderkennlinie &tab = Waehle(w);
    // Both date labels show from firmware 13 on, after entry and again after a write.
    const bool datum = GetParam() >= 13;
    EXPECT_EQ(!tab.lbl_64LastChange->isHidden(), datum);
    EXPECT_EQ(!tab.lbl_64cLastChange->isHidden(), datum);
    tab.SetzeZelle(5, 1, "31.4");
    tab.Lin64Markieren();
    // One day on the fixture clock; the write stores that day as the change date.
    uhr.Vorruecken(86400 * 1000);
    dialoge.antworten = {true};
    Klicke(tab.btn_64CopyEditToKVX);
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    EXPECT_EQ(!tab.lbl_64LastChange->isHidden(), datum);
    if (datum) {
        EXPECT_EQ(tab.lbl_64LastChange->text(),
                  QLocale().toString(QDate(2026, 3, 15), QLocale::ShortFormat));
    }
}

INSTANTIATE_TEST_SUITE_P(Firmware, Aenderungsdatum, ::testing::Values(12, 13),
                         [](const auto &i) { return "Firmware" + std::to_string(i.param); });

TEST_F(Kennlinie64, SupportListChosenInOneWindowHoldsInAnother) {
    ui::SetzeEdition("KVXKonfig", "KVXKonfig_ZT");
    Thermometer t;
    // The text starts by closing the preceding entry. It adds an instrument at address 4 with a
    // two-point user curve and word 0 = 4, so the user curve is in use there.
    t.weitere = R"(}, {"Adresse": 4, "Typkennung": "0x32510001", "Firmware": 15,
                  "Anwenderkennlinie": {"Punkte": [[18.52008, -200], [390.4811, 850]]},
                  "Parameter": {"0": 4}, "Kanaele": [{}])";
    frm_KVX &a = Oeffne(t);
    // Opening b leaves a inactive; a.Aktivieren brings it back before its tab is chosen.
    frm_KVX &b = OeffneAdresse(4);
    TabAnwenderkennlinie &tabB = Waehle(b);
    a.Aktivieren();
    TabAnwenderkennlinie &tabA = Waehle(a);
    ASSERT_FALSE(tabA.Rechnung->chk_WerkskalibrierscheinZT->isHidden());
    // The check box sets a setting that every window reads, not a field of window a.
    Klicke(tabA.Rechnung->chk_WerkskalibrierscheinZT);
    EXPECT_TRUE(settings::WerkskalibrierscheinAktiv());

    // Activating b makes it show the shared setting.
    b.Aktivieren();
    EXPECT_TRUE(tabB.Rechnung->chk_WerkskalibrierscheinZT->isChecked());
    Referenz(tabB, "0", "0");
    Referenz(tabB, "100", "100");
    Referenz(tabB, "200", "200");
    // With the regression limit off, three references are enough for the r2 calculation.
    tabB.Rechnung->chk_RegressionLimit->setChecked(false);
    Klicke(tabB.Rechnung->btn_64_r2);
    // The calculation uses the factory-certificate temperature list: point 2 at -180 °C, point 11
    // at -10 °C.
    EXPECT_EQ(Punkt(tabB, 2)[2], "-180.000") << "the factory-certificate list";
    EXPECT_EQ(Punkt(tabB, 11)[2], "-10.000");
}

TEST_F(Kennlinie64, FactoryCheckBoxesOnlyInTheFactoryEdition) {
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    EXPECT_TRUE(tab.Rechnung->chk_WerkskalibrierscheinZT->isHidden());
    EXPECT_TRUE(tab.Rechnung->chk_CallendarVanDusen->isHidden());
    // The boxes appear only after Aktivieren follows the change of edition.
    ui::SetzeEdition("KVXKonfig", "KVXKonfig_ZT");
    w.Aktivieren();
    EXPECT_FALSE(tab.Rechnung->chk_WerkskalibrierscheinZT->isHidden());
    EXPECT_FALSE(tab.Rechnung->chk_CallendarVanDusen->isHidden());
}

} // namespace

namespace {

// A curve-type switch the instrument does not take is not shown as done:
// the options and the window's state follow what the instrument uses.
struct Typfehler {
    const char *name;
    int teilcode; // 0: the read of parameter 0, 256: its write
    // Result the fault gives.
    int16_t ergebnis;
    int aufruf; // which matching call fails
};

class Kurventyp : public Kennlinie64, public ::testing::WithParamInterface<Typfehler> {};

TEST_P(Kurventyp, RefusedSwitchShowsTheCurveTheInstrumentUses) {
    const Typfehler &f = GetParam();
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    // 0 fails the read of word 0 and 256 its write, on the AbAufruf-th matching call.
    s.Teilcode = f.teilcode;
    s.Ergebnis = f.ergebnis;
    s.AbAufruf = f.aufruf;
    s.Anzahl = 1;
    stand->Stoere(s);
    // Switching to the standard curve, which the fault makes fail.
    Klicke(tab.opt_64User[1]);
    // Bit 4 of word 0 is still set, so the user curve is still in use.
    EXPECT_EQ(Geraet(3).Parameter.Wort(0, 0) & 4, 4) << "the instrument keeps the user curve";
    EXPECT_TRUE(tab.opt_64User[0]->isChecked());
    EXPECT_FALSE(tab.opt_64User[1]->isChecked());
    EXPECT_TRUE(tab.Lin64UserAktiv);
    EXPECT_TRUE(tab.btn_64UserTabOpen->isEnabled());
    EXPECT_EQ(Meldungen(), QStringList({bus::HoleFehlertext(f.ergebnis)}));
}

// -5 and -23 on the read, -5 and -44 on the write; each undoes the switch in the window.
INSTANTIATE_TEST_SUITE_P(Faelle, Kurventyp,
                         ::testing::Values(Typfehler{"ReadRefused", 0, -5, 1},
                                           Typfehler{"ReadSilent", 0, -23, 1},
                                           Typfehler{"WriteRefused", 256, -5, 1},
                                           Typfehler{"WriteClipped", 256, -44, 1}),
                         [](const auto &i) { return std::string(i.param.name); });

TEST_F(Kennlinie64, EntryThatCannotReadTheCurveTypeShowsNoneAndSaysSo) {
    frm_KVX &w = Oeffne();
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    // Reading word 0 fails at entry. With no known curve type neither option is checked, and the
    // user curve is not taken as active.
    s.Teilcode = 0;
    s.Ergebnis = -5;
    stand->Stoere(s);
    TabAnwenderkennlinie &tab = Waehle(w);
    EXPECT_FALSE(tab.opt_64User[0]->isChecked());
    EXPECT_FALSE(tab.opt_64User[1]->isChecked());
    EXPECT_FALSE(tab.Lin64UserAktiv);
    EXPECT_EQ(Meldungen(), QStringList({bus::HoleFehlertext(-5)}));
}

// A grid longer than the stored curve is compared and written whole, and the
// count written is the count sent: reading back gives every point.
TEST_F(Kennlinie64, GridLongerThanTheStoredCurveIsWrittenWhole) {
    Thermometer t;
    t.punkte = 30;
    frm_KVX &w = Oeffne(t);
    TabAnwenderkennlinie &tab = Waehle(w);
    Klicke(tab.btn_64Pt100EN);
    // Rows 31 to 50 have no stored counterpart, so the grid counts as changed.
    EXPECT_TRUE(tab.btn_64CopyEditToKVX->isEnabled());
    dialoge.antworten = {true};
    Klicke(tab.btn_64CopyEditToKVX);
    // The count is 50, and point 50's last word, 4·50+21 = 221, is written once.
    EXPECT_EQ(Geschrieben(20), std::vector<int32_t>({50}));
    EXPECT_EQ(Geschrieben(4 * 50 + 21).size(), 1u);
    EXPECT_EQ(w.Kennlinienpunkte, 50);
    EXPECT_TRUE(RotePunkte(tab).empty());

    // Reopening the user table reads the curve back from the instrument.
    Klicke(tab.btn_64UserTabOpen);
    EXPECT_EQ(tab.grd_64DatenEdit->rowCount(), 50);
    EXPECT_EQ(Punkt(tab, 50), QStringList({"50", "390.48110", "850.000"}));
    EXPECT_TRUE(RotePunkte(tab).empty()) << "the instrument holds all fifty points";
}

// A fault on one word of a point: the write reports it, and the stored copy
// takes what the instrument really holds, so the red cells tell the truth.
struct Wortfehler {
    const char *name;
    // Index of the failing word; 4n+18 and 4n+19 are point n's resistance words.
    int parameter; // the word whose write fails
    int16_t ergebnis;
    ui::Symbol symbol;
    // Whether the points after the failing one were written.
    bool weiter; // the points after it were written
};

class Punktfehler : public Kennlinie64, public ::testing::WithParamInterface<Wortfehler> {};

TEST_P(Punktfehler, StoredCopyShowsWhatTheInstrumentHolds) {
    const Wortfehler &f = GetParam();
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    for (int i = 1; i <= 50; ++i) {
        // Resistances 20+7i, from 27 Ω at point 1 to 370 Ω at point 50: rising, and each unlike
        // the stored curve.
        tab.SetzeZelle(i, 1, tabs::WiderstandText(20.0 + 7.0 * i));
    }
    tab.Lin64Markieren();
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    // 256 + word: the write of that word fails once.
    s.Teilcode = 256 + f.parameter;
    s.Ergebnis = f.ergebnis;
    s.Anzahl = 1;
    stand->Stoere(s);
    dialoge.antworten = {true};
    Klicke(tab.btn_64CopyEditToKVX);

    ASSERT_EQ(dialoge.meldungen.size(), 1) << dialoge.Protokoll().toStdString();
    // The message opens with the error text; more may follow it.
    EXPECT_TRUE(dialoge.meldungen[0].text.startsWith(bus::HoleFehlertext(f.ergebnis)));
    EXPECT_EQ(dialoge.meldungen[0].symbol, f.symbol);
    // Integer division gives the point for either resistance word: (59-18)/4 = 10 and (58-18)/4 =
    // 10.
    const int punkt = (f.parameter - 18) / 4;
    buslib::Geraet &g = Geraet(3);
    if (!f.weiter) {
        // The write stopped at this point: the instrument's curve ends before it.
        EXPECT_EQ(g.Parameter.Wort(0, 20), punkt - 1);
        EXPECT_EQ(tab.Lin64Widerstand.size(), punkt - 1);
        EXPECT_TRUE(Rot(tab, punkt, 1));
        EXPECT_TRUE(Rot(tab, punkt + 1, 1));
        // The cases that stop end here; the remaining case checks the value the instrument holds.
        return;
    }
    float gehalten = 0;
    // The point's first resistance word: 4·10+18 = 58 for point 10.
    const int p = 4 * punkt + 18;
    ASSERT_EQ(buslib::WorteZuFloat(g.Parameter.Wort(0, p), g.Parameter.Wort(0, p + 1), gehalten),
              0);
    EXPECT_EQ(tab.Lin64Widerstand[punkt - 1], gehalten) << "the stored copy is the instrument's";
    EXPECT_NE(gehalten, 20.0f + 7.0f * punkt) << "the instrument did not get the new value";
    EXPECT_TRUE(Rot(tab, punkt, 1));
    // In the remaining case weiter is true, so point 11 was written and is not red.
    EXPECT_EQ(Rot(tab, punkt + 1, 1), !f.weiter);
    EXPECT_TRUE(tab.btn_64CopyEditToKVX->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Punktfehler,
    ::testing::Values(
        // The first word went in, the second not: the instrument holds a value
        // neither old nor new, and the stored copy says so.
        Wortfehler{"SecondWordRefused", 4 * 10 + 19, -5, ui::Symbol::Warnung, false},
        Wortfehler{"FirstWordSilent", 4 * 10 + 18, -23, ui::Symbol::Warnung, false},
        // A changed word is no failure: the write goes on and reports it once.
        Wortfehler{"SecondWordChanged", 4 * 10 + 19, -44, ui::Symbol::Information, true}),
    [](const auto &i) { return std::string(i.param.name); });

// A guard that cannot check stops the write and says why.
struct Wachfehler {
    const char *name;
    // Command whose fault the guard meets: 228, 214 and 216, as named below.
    int befehl;
};

class Schutzfehler : public Kennlinie64, public ::testing::WithParamInterface<Wachfehler> {};

TEST_P(Schutzfehler, FailedCheckWritesNothing) {
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    Klicke(tab.btn_64Pt100EN);
    // Only point 3 differs, so there is one point to write.
    tab.SetzeZelle(3, 1, "30.00000");
    tab.Lin64Markieren();
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = GetParam().befehl;
    // Result -23, with no Anzahl set.
    s.Ergebnis = -23;
    stand->Stoere(s);
    stand->ProtokollLoeschen();
    dialoge.antworten = {true};
    Klicke(tab.btn_64CopyEditToKVX);
    // The check fails before any write, so nothing reaches the instrument.
    EXPECT_EQ(Schreibzugriffe(), 0);
    EXPECT_EQ(Meldungen(), QStringList({bus::HoleFehlertext(-23)}));
    EXPECT_TRUE(Rot(tab, 3, 1));
}

INSTANTIATE_TEST_SUITE_P(Faelle, Schutzfehler,
                         ::testing::Values(Wachfehler{"LoggerCount", 228},
                                           Wachfehler{"ScaleRead", 214},
                                           Wachfehler{"OffsetRead", 216}),
                         [](const auto &i) { return std::string(i.param.name); });

TEST_F(Kennlinie64, CellsOutsideTheEditorsBoundsAreNotWritten) {
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    Klicke(tab.btn_64Pt100EN);
    // -3 Ω at point 7 is outside the editor's bounds. The write is refused with 714 and 741, the
    // text the editor gives for 0 Ω, and the cursor goes to row 6, column 1: point 7's resistance.
    tab.SetzeZelle(7, 1, "-3.00000");
    tab.Lin64Markieren();
    stand->ProtokollLoeschen();
    dialoge.antworten = {true};
    Klicke(tab.btn_64CopyEditToKVX);
    EXPECT_EQ(Schreibzugriffe(), 0);
    EXPECT_EQ(Meldungen(), QStringList({HoleText(714) + "\n" + HoleText(741)}));
    EXPECT_EQ(tab.grd_64DatenEdit->currentRow(), 6);
    EXPECT_EQ(tab.grd_64DatenEdit->currentColumn(), 1);
}

TEST_F(Kennlinie64, SetTemperatureOutsideTheStandardCurveIsRefused) {
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    // 2147483648 is one past the largest 32-bit int, and -273.15 lies below -200. Both are refused
    // with the messages below and no reference is added, so R() stays 1.
    for (const char *soll : {"2147483648", "-273.15"}) {
        Referenz(tab, "0", soll);
        EXPECT_EQ(tab.Abgleich->R(), 1) << soll;
    }
    EXPECT_EQ(Meldungen(), QStringList({"geht nicht, max 850", "geht nicht, min -200"}));
    // With no reference the one-point calculation cannot start.
    EXPECT_FALSE(tab.Rechnung->btn_64_1pt->isEnabled());
    // 850 °C is the upper end and is taken.
    Referenz(tab, "0", "850");
    EXPECT_EQ(tab.Abgleich->R(), 2);
}

TEST_F(Kennlinie64, AddingAReferenceLeavesNothingToWrite) {
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    Referenz(tab, "0", "0.1");
    // A reference leaves the grid unchanged, so there is nothing to write, and deleting it changes
    // nothing either.
    EXPECT_FALSE(tab.btn_64CopyEditToKVX->isEnabled());
    // setCurrentCell selects the reference row to delete.
    tab.Abgleich->grd_64Regression->setCurrentCell(0, 0);
    Klicke(tab.Abgleich->btn_64DelSel);
    EXPECT_FALSE(tab.btn_64CopyEditToKVX->isEnabled());
}

TEST_F(Kennlinie64, PointEditorKeepsTheTypedDecimals) {
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    DrueckePunkt(tab, 27);
    Tippe(tab.txb_64Widerstand, "138.50549");
    // Five typed decimals are kept as typed.
    EXPECT_EQ(Punkt(tab, 27)[1], "138.50549");
    Tippe(tab.txb_64Widerstand, "138.505495");
    EXPECT_EQ(Punkt(tab, 27)[1], "138.50550") << "rounded once, half away from zero";
}

// The curve tab's writes are refused for an instrument without a user curve,
// however they are reached.
TEST_F(Kennlinie64, InstrumentOfAnotherFamilyGetsNoCurve) {
    // A bus whose only instrument, at address 3, has a type code of another family and a single
    // channel.
    Bank(R"({"Schnittstellen": [2], "Busschnittstelle": 2, "Geraete": [{"Adresse": 3,
            "Typkennung": "0x31210007", "Kanaele": [{"Messart": 1, "Einheit": 1}]}]})");
    // Logging is on so that Schreibzugriffe can count writes.
    stand->Protokollieren(true);
    frm_KVX &w = OeffneAdresse(3);
    // The page is not even built: no button of it exists to be reached.
    EXPECT_EQ(w.Seite<TabAnwenderkennlinie>(), nullptr);
    EXPECT_FALSE(w.TabSichtbar(instrument::TabAnwenderkennlinie));
    stand->ProtokollLoeschen();
    // The tab index is set even though the tab is hidden, then Right is pressed on the tab bar;
    // neither leads to a write or a message.
    w.Register->setCurrentIndex(instrument::TabAnwenderkennlinie);
    QTest::keyClick(w.Register->tabBar(), Qt::Key_Right);
    EXPECT_EQ(Schreibzugriffe(), 0);
    EXPECT_TRUE(Meldungen().isEmpty());
}

} // namespace

namespace {

// The file commands of a thermometer window: save as, load back, the
// unsaved mark, a failed save, a gone recent file, Save without a file.
TEST_F(Kennlinie64, CurveFileRoundTripAndItsFailures) {
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    // Unsaved mark of the window's instrument in the shared table, indexed by MyIndex.
    auto geaendert = [&w] {
        return bus::GeraeteTabelle[static_cast<std::size_t>(w.MyIndex)].Geaendert;
    };
    DrueckePunkt(tab, 17);
    Tippe(tab.txb_64Widerstand, "100.1");
    EXPECT_TRUE(geaendert()) << "an edit not yet saved";
    // A reference, so that the saved file has its reference section.
    Referenz(tab, "0", "0.1");

    QTemporaryDir ordner;
    const QString datei = ordner.filePath("kurve.lin");
    // dialoge.dateinamen answers the next file dialog.
    dialoge.dateinamen = {datei};
    Klicke(tab.btn_64save);
    ASSERT_TRUE(QFile::exists(datei)) << dialoge.Protokoll().toStdString();
    // The save dialog offers the *.lin filter.
    EXPECT_TRUE(dialoge.dateidialoge.back().contains("*.lin"));
    EXPECT_FALSE(geaendert());
    EXPECT_EQ(w.Filename, datei);
    EXPECT_TRUE(settings::LetzteDateien().contains(datei));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray gespeichert = f.readAll();
    f.close();
    // Lines are split on '\n', so each keeps the '\r' of its CRLF ending.
    const QList<QByteArray> zeilen = gespeichert.split('\n');
    EXPECT_EQ(zeilen[3], "KVX6428 Linearisierungstabelle\r");
    EXPECT_EQ(zeilen[4], " 50 \r");
    // Point n sits at line index n+4: point 17 at index 21, point 50 at 54, and index 55 starts
    // the references.
    EXPECT_EQ(zeilen[21], "17            100.10000     0.000\r");
    EXPECT_EQ(zeilen[55], "Abgleichpunkte\r");

    // Loaded back over other values: the grid takes the file, the red cells
    // show what differs from the instrument, the references stay on No.
    Klicke(tab.btn_64Pt100EN);
    // No to question 769 keeps the window's references.
    dialoge.antworten = {false};
    dialoge.dateinamen = {datei};
    Klicke(tab.btn_64load);
    EXPECT_EQ(Punkt(tab, 17)[1], "100.10000");
    // After the load only point 17 differs from the instrument.
    EXPECT_EQ(RotePunkte(tab), std::vector<int>({17}));
    EXPECT_EQ(dialoge.fragen.back().text, HoleText(769));
    EXPECT_EQ(tab.Abgleich->R(), 2);

    // A cell that holds no number stops the save; the old file stays whole.
    tab.SetzeZelle(3, 1, "---");
    // A cell that is no number, marked as an edit.
    tab.Bearbeitet();
    dialoge.meldungen.clear();
    dialoge.dateinamen = {datei};
    Klicke(tab.btn_64save);
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    // The refused save gives one box titled with text 6 and keeps both the unsaved mark and the
    // file's bytes.
    EXPECT_EQ(dialoge.meldungen[0].titel, HoleText(6));
    EXPECT_TRUE(geaendert());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), gespeichert);
    f.close();

    // Save in a window with an instrument has no file of its own to write.
    dialoge.dateidialoge.clear();
    // Save, with no file dialog shown.
    w.mnu_DSpeichern->trigger();
    EXPECT_TRUE(dialoge.dateidialoge.isEmpty());

    dialoge.meldungen.clear();
    // DateiOeffnen returns -1 for a file that does not exist and shows text 719, titled 310.
    EXPECT_EQ(w.DateiOeffnen(ordner.filePath("weg.lin")), -1);
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].text, HoleText(719));
    EXPECT_EQ(dialoge.meldungen[0].titel, HoleText(310));
}

} // namespace

namespace {

QByteArray Dateiinhalt(const QString &pfad) {
    QFile f(pfad);
    // A marker text for a file that cannot be opened, so that a missing file fails comparisons
    // with real contents instead of matching an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A save on a full disk and damaged files through the load button: the
// window keeps its edit, its file and its unsaved mark, the file stays whole.
TEST_F(Kennlinie64, FullDiskAndDamagedFilesChangeNothing) {
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    auto geaendert = [&w] {
        return bus::GeraeteTabelle[static_cast<std::size_t>(w.MyIndex)].Geaendert;
    };
    QTemporaryDir ordner;
    const QString erste = ordner.filePath("erste.lin");
    const QString zweite = ordner.filePath("zweite.lin");
    DrueckePunkt(tab, 17);
    Tippe(tab.txb_64Widerstand, "100.1");
    dialoge.dateinamen = {erste};
    // Two saves, erste and then zweite, which becomes the window's file.
    Klicke(tab.btn_64save);
    dialoge.dateinamen = {zweite};
    Klicke(tab.btn_64save);
    const QByteArray gut = Dateiinhalt(zweite);
    ASSERT_TRUE(gut.startsWith("KVXKonfig")) << gut.left(40).toStdString();

    DrueckePunkt(tab, 18);
    Tippe(tab.txb_64Widerstand, "101.5");
    ASSERT_TRUE(geaendert());
    dialoge.meldungen.clear();
    {
        // platte lives only inside the block, so the save inside fails and the checks below run
        // after it is gone.
        testhilfe::VolleFestplatte platte(1000);
        dialoge.dateinamen = {zweite};
        Klicke(tab.btn_64save);
    }
    ASSERT_EQ(dialoge.meldungen.size(), 1) << dialoge.Protokoll().toStdString();
    EXPECT_EQ(dialoge.meldungen[0].titel, HoleText(6));
    EXPECT_TRUE(dialoge.meldungen[0].text.contains(" 57: ")) << dialoge.Protokoll().toStdString();
    EXPECT_EQ(Dateiinhalt(zweite), gut) << "the old file is whole";
    EXPECT_TRUE(geaendert()) << "the edit is not saved";
    // Filename keeps the file of the last good save.
    EXPECT_EQ(w.Filename, zweite) << "the file of the last good save";

    // Damaged copies of the good file, loaded over the edited grid.
    const QString text = QString::fromLatin1(gut);
    // Adding 2 skips the "\r\n", so left(punkt26) ends right after point 25's line.
    const qsizetype punkt26 = text.indexOf(QStringLiteral("\r\n26 ")) + 2;
    // Adding 5 cuts "18.52008" after "18.52", inside the first value.
    const qsizetype wert = text.indexOf(QStringLiteral("18.52008")) + 5;
    // A well-formed file of another curve kind, with 20 humidity points.
    files::Feuchtekurve feuchte;
    for (int j = 1; j <= 20; ++j) {
        feuchte.punkte.push_back({QString::number(j), j * 1.0, j * 2.0});
    }
    // Cut files and a missing count give a critical box; a count of 51 and the humidity file give
    // a warning.
    const std::pair<QString, ui::Symbol> kaputt[] = {
        {text.left(punkt26), ui::Symbol::Kritisch}, // cut after point 25
        {QString(text).remove(QStringLiteral(" 50 \r\n")), ui::Symbol::Kritisch}, // no count
        {text.left(wert), ui::Symbol::Kritisch}, // cut inside a value
        {QString(text).replace(QStringLiteral(" 50 \r\n"), QStringLiteral(" 51 \r\n")),
         ui::Symbol::Warnung}, // a count no curve holds
        {files::FeuchtekurveText(files::Kopf("a", "b", "c"), feuchte), ui::Symbol::Warnung},
    };
    const QStringList vorher = Punkt(tab, 18);
    const int zeilen = tab.grd_64DatenEdit->rowCount();
    for (const auto &[k, symbol] : kaputt) {
        // One path for every case; Truncate removes the previous case's contents.
        const QString datei = ordner.filePath("kaputt.lin");
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(k.toLatin1());
        f.close();
        dialoge.meldungen.clear();
        dialoge.dateinamen = {datei};
        Klicke(tab.btn_64load);
        // The last 30 characters name the case in failure output.
        const std::string fall = k.right(30).toStdString();
        ASSERT_EQ(dialoge.meldungen.size(), 1) << fall;
        EXPECT_TRUE(dialoge.meldungen[0].text.contains(HoleText(724))) << fall;
        EXPECT_EQ(dialoge.meldungen[0].symbol, symbol) << fall;
        // Each load leaves the rows, the point count, point 18, the unsaved mark and Save As as
        // they were.
        EXPECT_EQ(tab.grd_64DatenEdit->rowCount(), zeilen) << fall;
        EXPECT_EQ(w.Kontext.Kennlinienpunkte, 50) << fall;
        EXPECT_EQ(Punkt(tab, 18), vorher) << fall;
        EXPECT_TRUE(geaendert()) << fall;
        EXPECT_TRUE(w.mnu_DSpeichernUnter->isEnabled()) << fall;
    }
}

// Each kind of data keeps its unsaved mark until that data is saved.
TEST_F(Kennlinie64, SavingIdentifiersKeepsTheCurveUnsaved) {
    Thermometer t;
    // A logger with two identifier texts, which makes the logger-IDs tab visible.
    t.weitere = R"(, "Logger": {"Zyklisch": false},
        "LoggerIds": {"Anzahl": 2, "Laenge": 8, "Texte": ["Halle", "Keller"]})";
    frm_KVX &w = Oeffne(t);
    ASSERT_TRUE(w.TabSichtbar(instrument::TabLoggerIds));
    TabAnwenderkennlinie &tab = Waehle(w);
    DrueckePunkt(tab, 17);
    Tippe(tab.txb_64Widerstand, "100.1");
    ASSERT_TRUE(bus::GeraeteTabelle[static_cast<std::size_t>(w.MyIndex)].Geaendert);

    w.Register->setCurrentIndex(instrument::TabLoggerIds);
    auto &ids = *w.Seite<tabs::TabLoggerIds>();
    // Loading the identifiers keeps the curve's unsaved mark.
    ids.btn_LID_Laden->click();
    ASSERT_EQ(ids.lst_LID_Strings->count(), 2) << dialoge.Protokoll().toStdString();
    ASSERT_TRUE(bus::GeraeteTabelle[static_cast<std::size_t>(w.MyIndex)].Geaendert);
    QTemporaryDir ordner;
    const QString lid = ordner.filePath("ids.lid");
    dialoge.dateinamen = {lid};
    // Saving the identifiers file neither clears the curve's mark nor sets the window's file.
    ids.btn_LIDsaveFile->click();
    ASSERT_TRUE(QFile::exists(lid));
    EXPECT_TRUE(bus::GeraeteTabelle[static_cast<std::size_t>(w.MyIndex)].Geaendert);
    EXPECT_TRUE(w.Filename.isEmpty()) << "the identifiers are not the window's file";

    // No to the close question; Entladen asks once, starting with text 722 and naming the curve
    // tab.
    dialoge.antworten = {false};
    w.Entladen();
    ASSERT_EQ(dialoge.fragen.size(), 1);
    EXPECT_TRUE(dialoge.fragen[0].text.startsWith(HoleText(722)));
    // remove('&') drops the mnemonic marker from the tab text.
    EXPECT_TRUE(dialoge.fragen[0].text.contains(tab.Reitertext().remove('&')))
        << dialoge.fragen[0].text.toStdString();
}

} // namespace
