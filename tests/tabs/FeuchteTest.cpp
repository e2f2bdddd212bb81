// The moisture user-curve tab on a bench meter at address 3: reading, the
// write checks, refused writes, the reference reading and the references.
#include "encoders/Feuchte.h"
#include "bus/Zugriff.h"
#include "instrument/Tabregeln.h"
#include "tabs/Feuchtemesser.h"
#include "tabs/Kurvendiagramm.h"
#include "tabs/TabFeuchtekennlinien.h"
#include "texts/Texte.h"
#include "window/Fensterumgebung.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace encoders;
using tabs::TabFeuchtekennlinien;

using testhilfe::Feuchtemesser;
using testhilfe::Punkte;

// Fixture for the moisture curves tab at address 3, with helpers to open and read it, write the
// curves, and inspect words, messages and cell colours.
class Feuchtekurven : public testhilfe::Fensterumgebung {
protected:
    // Builds the bench with Feuchtemesser for `kurven` user curves plus extra JSON, and switches
    // to the tab by clicking it in the tab bar.
    TabFeuchtekennlinien &Oeffne(int kurven = 2, const QByteArray &weitere = {}) {
        window::frm_KVX &w = Mit(Feuchtemesser(kurven, weitere));
        fenster = &w;
        QTabBar *leiste = w.Register->tabBar();
        QTest::mouseClick(leiste, Qt::LeftButton, {},
                          leiste->tabRect(instrument::TabFeuchtekennlinien).center());
        EXPECT_EQ(w.Register->currentIndex(), instrument::TabFeuchtekennlinien);
        return *w.Seite<TabFeuchtekennlinien>();
    }
    // Opens the tab and reads. Lin529Geladen must be set afterwards, and messages from the read
    // are cleared so each test checks only its own.
    TabFeuchtekennlinien &Gelesen(int kurven = 2, const QByteArray &weitere = {}) {
        TabFeuchtekennlinien &tab = Oeffne(kurven, weitere);
        tab.btn_529UserTabOpen->click();
        EXPECT_TRUE(tab.Lin529Geladen) << dialoge.Protokoll().toStdString();
        dialoge.meldungen.clear();
        return tab;
    }
    void Schreibe(TabFeuchtekennlinien &tab) {
        // Queues one Yes answer, then calls the write slot directly; unlike click(), which does
        // nothing on a disabled button, this runs the write whatever the button's state.
        dialoge.antworten.push_back(true);
        tab.btn_529CopyEditToKVX_Click();
    }
    static void Tippe(QLineEdit *box, const QString &text) {
        // Return makes QLineEdit emit returnPressed and editingFinished, so handlers connected to
        // them run as after typing.
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Word p of set 0 held by the instrument, as a signed 32-bit value.
    int32_t Wort(int p) { return Geraet(3).Parameter.Wort(0, p); }
    window::frm_KVX *fenster = nullptr;
    QStringList Meldungen() const {
        QStringList texte;
        for (const auto &m : dialoge.meldungen) {
            texte << m.text;
        }
        return texte;
    }
    // True if the cell at 1-based point `punkt` (row punkt - 1) and column `spalte` has pure red
    // text, the marking the tests expect for values that differ from the instrument.
    static bool Rot(const QTableWidget *g, int punkt, int spalte) {
        return g->item(punkt - 1, spalte)->foreground().color() == QColor(255, 0, 0);
    }
};

TEST_F(Feuchtekurven, ReadEditWriteAndReadBackEqualWithANewDate) {
    // An English locale formats and parses with a point for decimals, as in the expected texts.
    QLocale::setDefault(QLocale(QLocale::English));
    TabFeuchtekennlinien &tab = Gelesen();
    // With two user curves, page index 1 is visible and index 2 hidden.
    EXPECT_TRUE(tab.reg_529UserTab->isTabVisible(1));
    EXPECT_FALSE(tab.reg_529UserTab->isTabVisible(2));
    EXPECT_EQ(tab.txb_529Name[0]->text(), "USr.1");
    EXPECT_TRUE(tab.chk_529Holz[0]->isChecked());
    EXPECT_EQ(tab.txb_529TK[1]->text(), "100");
    EXPECT_EQ(tab.grd_529DatenEdit[1]->item(0, 1)->text(), "-0.49");
    EXPECT_TRUE(tab.lbl_529LastChange->isVisibleTo(&tab));
    const QString vorher = tab.lbl_529LastChange->text();
    EXPECT_FALSE(tab.btn_529CopyEditToKVX->isEnabled()) << "nothing differs yet";

    // Curve 2 gets an eight-character name, its wood box is toggled, and point 3's column 2 is
    // set. Lin529Markieren then colours only the edited cell.
    Tippe(tab.txb_529Name[1], "Eichen12");
    tab.chk_529Holz[1]->click();
    tab.SetzeZelle(1, 3, 2, "2.70");
    tab.Lin529Markieren();
    EXPECT_TRUE(Rot(tab.grd_529DatenEdit[1], 3, 2));
    EXPECT_FALSE(Rot(tab.grd_529DatenEdit[1], 3, 1));
    EXPECT_TRUE(tab.btn_529CopyEditToKVX->isEnabled());

    // Advancing the bench clock three days makes the change date written now differ from the one
    // read.
    uhr.Vorruecken(3LL * 24 * 3600 * 1000);
    Schreibe(tab);
    EXPECT_TRUE(Meldungen().isEmpty()) << dialoge.Protokoll().toStdString();
    // Three words from FeuchteName(1) take the name. Point 3's 2.70 is stored as 270 hundredths,
    // and point 1's -0.49 as -49, the 16-bit pattern 0xFFCF (65536 - 49).
    EXPECT_EQ(Wort(FeuchteName(1)), 0x6945);
    EXPECT_EQ(Wort(FeuchteName(1) + 2), 0x6E65) << "six of the eight characters";
    EXPECT_EQ(Wort(FeuchteKompensation(1)), HolzKompensation);
    EXPECT_EQ(Wort(FeuchtePunktY(1, 3)), 270);
    EXPECT_EQ(Wort(FeuchtePunktX(1, 1)), 0xFFCF);
    // The tab keeps the full name in Lin529Name, while the instrument keeps fewer characters, as
    // the re-read below shows.
    EXPECT_EQ(tab.Lin529Name[1], "Eichen12") << "the stored name keeps all eight";
    EXPECT_FALSE(Rot(tab.grd_529DatenEdit[1], 3, 2));
    EXPECT_FALSE(tab.btn_529CopyEditToKVX->isEnabled()) << "nothing is left to write";
    EXPECT_NE(tab.lbl_529LastChange->text(), vorher);

    // Reading again shows what the instrument holds: "Eichen", -0.49 at Lin529X[0][1] (point 1,
    // curve 2) and 2.70.
    tab.btn_529UserTabOpen->click();
    EXPECT_EQ(tab.txb_529Name[1]->text(), "Eichen");
    EXPECT_FLOAT_EQ(tab.Lin529X[0][1], -0.49f);
    EXPECT_EQ(tab.grd_529DatenEdit[1]->item(2, 2)->text(), "2.70");
}

// One check case: the field of curve 2, the text typed, whether wood is set first, the message
// text expected, and the word written when accepted.
struct Pruefung {
    const char *name;
    QString feld; // Name, Wet, Dry or TK of curve 2
    QString text;
    bool holz;
    int meldung;  // text number, 0 = written
    int32_t wort; // the field's (first) word once written
};

class Feuchtepruefung : public Feuchtekurven, public ::testing::WithParamInterface<Pruefung> {};

TEST_P(Feuchtepruefung, RefusesWithItsTextOrWrites) {
    const Pruefung &f = GetParam();
    TabFeuchtekennlinien &tab = Gelesen();
    // Picks the box and the word of curve 2 the case names; anything other than Name, Wet or Dry
    // means TK.
    QLineEdit *box = f.feld == "Name"  ? tab.txb_529Name[1]
                     : f.feld == "Wet" ? tab.txb_529Wet[1]
                     : f.feld == "Dry" ? tab.txb_529Dry[1]
                                       : tab.txb_529TK[1];
    const int p = f.feld == "Name"  ? FeuchteName(1)
                  : f.feld == "Wet" ? FeuchteNass(1)
                  : f.feld == "Dry" ? FeuchteTrocken(1)
                                    : FeuchteKompensation(1);
    // Checking wood first makes the compensation box's text irrelevant, as the WoodSkipsTheBox
    // case shows.
    if (f.holz) {
        tab.chk_529Holz[1]->click();
    }
    box->setText(f.text);
    const int32_t alt = Wort(p);
    Schreibe(tab);
    // A refusal shows one message with the case's text and leaves the field's word as it was.
    // Curve 1's point 1 still reads 0xFFCF, and page index 1, the refused field's page, is
    // current.
    if (f.meldung) {
        EXPECT_EQ(Meldungen(), QStringList{texts::HoleText(f.meldung)});
        EXPECT_EQ(Wort(p), alt) << "nothing written";
        EXPECT_EQ(Wort(FeuchtePunktX(0, 1)), 0xFFCF);
        EXPECT_EQ(tab.reg_529UserTab->currentIndex(), 1);
    } else {
        EXPECT_TRUE(Meldungen().isEmpty()) << dialoge.Protokoll().toStdString();
        EXPECT_EQ(Wort(p), f.wort);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Feuchtepruefung,
    ::testing::Values(Pruefung{"LowerHDot", "Name", "h.Test", false, 770, 0},
                      Pruefung{"LowerBDot", "Name", "b.1", false, 770, 0},
                      Pruefung{"CapitalHDot", "Name", "H.Test", false, 0, 0x2E48},
                      Pruefung{"WetHundred", "Wet", "100", false, 0, 10000},
                      Pruefung{"WetAboveHundred", "Wet", "100.01", false, 714, 0},
                      Pruefung{"DryNegative", "Dry", "-1", false, 714, 0},
                      Pruefung{"CompensationLowest", "TK", "-500", false, 0, 0x10000 - 500},
                      Pruefung{"CompensationHighest", "TK", "500", false, 0, 500},
                      Pruefung{"CompensationBelow", "TK", "-501", false, 714, 0},
                      Pruefung{"WoodSkipsTheBox", "TK", "kein", true, 0, HolzKompensation}),
    [](const auto &i) { return std::string(i.param.name); });

TEST_F(Feuchtekurven, OrderOfTheInternalValues) {
    QLocale::setDefault(QLocale(QLocale::English));
    TabFeuchtekennlinien &tab = Gelesen();
    // Points 3 and 2 get equal X values in column 1; equal neighbours pass the order check, and
    // point 2's 2.67 becomes 267.
    tab.SetzeZelle(1, 3, 1, "2.67");
    tab.SetzeZelle(1, 2, 1, "2.67");
    Schreibe(tab);
    EXPECT_TRUE(Meldungen().isEmpty()) << "equal neighbours pass";
    EXPECT_EQ(Wort(FeuchtePunktX(1, 2)), 267);

    // 4.00 at point 5 breaks the ascending order: text 738 is shown, the cursor goes to row 4,
    // column 1, and the word stays 651.
    tab.SetzeZelle(1, 5, 1, "4.00");
    Schreibe(tab);
    EXPECT_EQ(Meldungen(), QStringList{texts::HoleText(738)});
    EXPECT_EQ(tab.grd_529DatenEdit[1]->currentRow(), 4);
    EXPECT_EQ(tab.grd_529DatenEdit[1]->currentColumn(), 1);
    EXPECT_EQ(Wort(FeuchtePunktX(1, 5)), 651);

    dialoge.meldungen.clear();
    // An empty cell is refused with text 714.
    tab.SetzeZelle(1, 5, 1, "");
    Schreibe(tab);
    EXPECT_EQ(Meldungen(), QStringList{texts::HoleText(714)}) << "an empty cell";
    dialoge.meldungen.clear();
    // Points 5 and 6 both at 400 keep the order, but 400 × 100 = 40000 lies beyond the word. The
    // message is text 714 followed by a line with the range.
    tab.SetzeZelle(1, 5, 1, "400");
    tab.SetzeZelle(1, 6, 1, "400");
    Schreibe(tab);
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen()[0].startsWith(texts::HoleText(714) + "\n"))
        << "a point beyond its word is refused with the range";
    EXPECT_EQ(Wort(FeuchtePunktX(1, 5)), 651);
}

struct Schreibfehler {
    const char *name;
    // Result the fault gives the write of curve 1's point 4, and the value the instrument reports
    // as kept.
    int16_t ergebnis;
    int32_t daten;
};

class Fehlschreiben : public Feuchtekurven, public ::testing::WithParamInterface<Schreibfehler> {};

TEST_P(Fehlschreiben, ReportedOnceAndTheRefusedFieldStaysRed) {
    QLocale::setDefault(QLocale(QLocale::English));
    const Schreibfehler &f = GetParam();
    TabFeuchtekennlinien &tab = Gelesen();
    // Point 4's column 2 is changed to 5.00 on both curves. The fault hits curve 1's word, which
    // the instrument keeps at 450.
    tab.SetzeZelle(0, 4, 2, "5.00");
    tab.SetzeZelle(1, 4, 2, "5.00");
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    s.Teilcode = 256 + FeuchtePunktY(0, 4);
    s.Ergebnis = f.ergebnis;
    s.Daten = f.daten;
    stand->Stoere(s);
    Schreibe(tab);
    ASSERT_EQ(Meldungen().size(), 1) << dialoge.Protokoll().toStdString();
    EXPECT_TRUE(Meldungen()[0].contains(bus::HoleFehlertext(f.ergebnis)));
    EXPECT_EQ(Wort(FeuchtePunktY(0, 4)), 450) << "the instrument kept its value";
    // The refused cell stays red and the write button enabled.
    EXPECT_TRUE(Rot(tab.grd_529DatenEdit[0], 4, 2));
    EXPECT_TRUE(tab.btn_529CopyEditToKVX->isEnabled());
    // Only the silent case ends the write, leaving curve 2's point at 450 and red; otherwise curve
    // 2 is written 500 and no longer marked.
    const bool stumm = f.ergebnis == bus::ErgKeineAntwort;
    EXPECT_EQ(Wort(FeuchtePunktY(1, 4)), stumm ? 450 : 500)
        << "a silent instrument ends the write, a refusal does not";
    EXPECT_EQ(Rot(tab.grd_529DatenEdit[1], 4, 2), stumm);
    // With ErgGeaendert the stored Y of point 4, curve 1 (Lin529Y[3][0]) becomes daten / 100, so
    // 450 gives 4.5; otherwise it keeps the 4.5 read before.
    if (f.ergebnis == bus::ErgGeaendert) {
        EXPECT_FLOAT_EQ(tab.Lin529Y[3][0], f.daten / 100.0f) << "the echo is what it holds";
    } else {
        EXPECT_FLOAT_EQ(tab.Lin529Y[3][0], 4.5f);
    }
}

// Three results: -13, -44 with a kept 450, and -23 for the case named Silent.
INSTANTIATE_TEST_SUITE_P(Faelle, Fehlschreiben,
                         ::testing::Values(Schreibfehler{"Refused", -13, 0},
                                           Schreibfehler{"KeptAnother", -44, 450},
                                           Schreibfehler{"Silent", -23, 0}),
                         [](const auto &i) { return std::string(i.param.name); });

TEST_F(Feuchtekurven, WriteEnableComesFirstAndWithoutItNothingIsKept) {
    QLocale::setDefault(QLocale(QLocale::English));
    TabFeuchtekennlinien &tab = Gelesen();
    tab.txb_529Wet[0]->setText("21.00");
    // A write-enable code of 1234 is put in the settings before the write. The test expects error
    // text -13, while curve 1's wet word stays 2000 and Lin529Nass[0] stays 20.0.
    settings::Schreibe("KVXKonfig", "Interface", "WriteEnableCode", "1234");
    Schreibe(tab);
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen()[0].contains(bus::HoleFehlertext(-13)));
    EXPECT_EQ(Wort(FeuchteNass(0)), 2000);
    EXPECT_FLOAT_EQ(tab.Lin529Nass[0], 20.0f);
}

struct Referenzfall {
    const char *name;
    qint64 dauerMs; // the bench's measuring time
    int ausstehend; // further reads answering 32762
    int16_t fehler; // result of the reads, 0 = answered
    QString ist;
    // Text number of the expected message, 0 when none is expected from it.
    int meldung;
    // Total bench waiting expected for the read, in milliseconds.
    qint64 gewartetMs;
};

class Referenzlesen : public Feuchtekurven, public ::testing::WithParamInterface<Referenzfall> {};

TEST_P(Referenzlesen, WaitsTwoSecondsPerReadUpToEight) {
    QLocale::setDefault(QLocale(QLocale::English));
    const Referenzfall &f = GetParam();
    TabFeuchtekennlinien &tab = Gelesen();
    // A known text is put in the box before the read, so the case shows whether the box is kept or
    // overwritten.
    tab.txb_529_Ist->setText("7.00");
    Geraet(3).ReferenzDauerMs = f.dauerMs;
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    // Reads of sub-code 8, without the 256 write offset, answer ReferenzAusstehend `ausstehend`
    // times or fail with `fehler`; no fault is set when neither applies.
    s.Teilcode = 8;
    s.Ergebnis = f.fehler;
    s.Daten = ReferenzAusstehend;
    s.Anzahl = f.fehler ? 0 : f.ausstehend;
    if (f.fehler || f.ausstehend) {
        stand->Stoere(s);
    }
    // The bench clock's waiting total before the click, so only the reference read's waiting is
    // measured.
    const qint64 vorher = uhr.GewartetMs();
    tab.btn_529ReadR->click();
    EXPECT_EQ(tab.txb_529_Ist->text(), f.ist);
    EXPECT_EQ(Meldungen(), f.meldung  ? QStringList{texts::HoleText(f.meldung)}
                           : f.fehler ? QStringList{bus::HoleFehlertext(f.fehler)}
                                      : QStringList{});
    EXPECT_EQ(uhr.GewartetMs() - vorher, f.gewartetMs);
    // The window's flag for a running reference read is cleared afterwards in every case.
    EXPECT_FALSE(fenster->KVX529_ReadR_Active);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Referenzlesen,
    ::testing::Values(Referenzfall{"AnsweredAtOnce", 0, 0, 0, "14.20", 0, 2000},
                      Referenzfall{"BenchMeasuresFiveSeconds", 5000, 0, 0, "14.20", 0, 6000},
                      Referenzfall{"EighthReadStillCounts", 0, 7, 0, "14.20", 0, 16000},
                      Referenzfall{"NeverStable", 0, 8, 0, "7.00", 749, 16000},
                      Referenzfall{"Silent", 0, 0, -23, "-999999", 0, 2000}),
    [](const auto &i) { return std::string(i.param.name); });

TEST_F(Feuchtekurven, ReferencesFillTheCurveAndTheLastOneRepeats) {
    QLocale::setDefault(QLocale(QLocale::English));
    TabFeuchtekennlinien &tab = Gelesen();
    // Enters one actual/target pair and adds it as a reference.
    auto referenz = [&tab](double ist, double soll) {
        tab.txb_529_Ist->setText(QString::number(ist));
        tab.txb_529_Soll->setText(QString::number(soll));
        tab.btn_529GetRef->click();
    };
    referenz(9, 12);
    // A single reference leaves interpolation disabled.
    EXPECT_FALSE(tab.btn_529Interpol->isEnabled());
    referenz(3, 4);
    ASSERT_EQ(tab.Referenzen(), 2);
    // References are kept sorted by actual value, so (3, 4) comes before (9, 12).
    EXPECT_EQ(tab.grd_529Regression->item(0, 0)->text(), "3.00") << "sorted ascending";
    tab.reg_529UserTab->setCurrentIndex(1);
    // Interpolating on page index 1 puts the references in points 1 and 2 and repeats the last,
    // (9, 12), through point FeuchtePunkte. Page index 0 is untouched, and point 20 differs from
    // the instrument and is red.
    tab.btn_529Interpol->click();
    const QTableWidget *g = tab.grd_529DatenEdit[1];
    EXPECT_EQ(g->item(0, 1)->text(), "3.00");
    EXPECT_EQ(g->item(1, 2)->text(), "12.00");
    for (int j = 3; j <= FeuchtePunkte; ++j) {
        EXPECT_EQ(g->item(j - 1, 1)->text(), "9.00") << j;
        EXPECT_EQ(g->item(j - 1, 2)->text(), "12.00") << j;
    }
    EXPECT_EQ(tab.grd_529DatenEdit[0]->item(2, 1)->text(), "2.67") << "only the shown page";
    EXPECT_TRUE(Rot(g, 20, 1));
    EXPECT_TRUE(Meldungen().isEmpty());

    // Adds references with actual 10 + i for i = 3 .. 25, 25 in all. Sorted they run 3, 9, 13, 14
    // and onward, so the k-th for k ≥ 3 is 10 + k, and the 20th is 30. Those beyond the grid's
    // points bring the warning.
    for (int i = 3; i <= 25; ++i) {
        referenz(10 + i, 20 + i);
    }
    tab.btn_529Interpol->click();
    EXPECT_EQ(Meldungen(), QStringList{"Es wurden nicht alle Werte zur Interpolation verwendet!"});
    EXPECT_EQ(g->item(19, 1)->text(), "30.00") << "reference 20 of 25";

    // Deleting the selected first row (3.00) leaves 24 references, now starting at 9.00.
    tab.grd_529Regression->setCurrentCell(0, 0);
    tab.btn_529DelSel->click();
    EXPECT_EQ(tab.Referenzen(), 24);
    EXPECT_EQ(tab.grd_529Regression->item(0, 0)->text(), "9.00");
}

TEST_F(Feuchtekurven, UnreadableCompensationKeepsThePageHiddenWithItsOldGrid) {
    QLocale::setDefault(QLocale(QLocale::English));
    // Three curves; page index 2 gets the marker text "alt" before the failed re-read.
    TabFeuchtekennlinien &tab = Gelesen(3);
    tab.SetzeZelle(2, 1, 1, "alt");
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    // The read of curve 3's compensation word fails with -23 during the re-read.
    s.Teilcode = FeuchteKompensation(2);
    s.Ergebnis = -23;
    stand->Stoere(s);
    tab.btn_529UserTabOpen->click();
    // Only the error text is shown. Page index 2 stays hidden with its old grid, Lin529Geladen is
    // cleared and curve controls are disabled, though page index 1 stays visible.
    EXPECT_EQ(Meldungen(), QStringList{bus::HoleFehlertext(-23)});
    EXPECT_FALSE(tab.reg_529UserTab->isTabVisible(2));
    EXPECT_TRUE(tab.reg_529UserTab->isTabVisible(1));
    EXPECT_EQ(tab.grd_529DatenEdit[2]->item(0, 1)->text(), "alt");
    EXPECT_FALSE(tab.Lin529Geladen);
    EXPECT_FALSE(tab.txb_529Name[0]->isEnabled());
}

TEST_F(Feuchtekurven, FactorySettingAndTheMeasurandCheck) {
    QLocale::setDefault(QLocale(QLocale::English));
    TabFeuchtekennlinien &tab = Gelesen();
    // After X is typed into name box 0, the factory button of page index 1 is clicked, and the
    // test expects "USr.1" in name box 0, wet 20.00 and point 20's Y at 33.40 on page index 1.
    tab.txb_529Name[0]->setText("X");
    tab.btn_529Werkseinstellung[1]->click();
    EXPECT_EQ(tab.txb_529Name[0]->text(), "USr.1");
    EXPECT_EQ(tab.txb_529Wet[1]->text(), "20.00");
    EXPECT_EQ(tab.grd_529DatenEdit[1]->item(19, 2)->text(), "33.40");
    // Point 20 is not red because the bench's curves are the factory ones; the write is enabled
    // because page index 1's compensation went from 100 to 0.
    EXPECT_FALSE(Rot(tab.grd_529DatenEdit[1], 20, 2)) << "the bench curves are the factory ones";
    EXPECT_TRUE(tab.btn_529CopyEditToKVX->isEnabled()) << "compensation 100 became 0";

    // A different measurand on the channel makes the next read give one message naming measurand
    // 16 and the measurand read, 1, with no "%u" left unfilled.
    Geraet(3).Kanaele[0].Messart = 1;
    tab.btn_529UserTabOpen->click();
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen()[0].contains(bus::HoleMessart(16)));
    EXPECT_TRUE(Meldungen()[0].contains(bus::HoleMessart(1))) << "the measurand just read";
    EXPECT_FALSE(Meldungen()[0].contains("%u"));
}

// Without user curves there is no curve to edit, save or write.
TEST_F(Feuchtekurven, NoUserCurvesLeaveEveryCurveControlDisabled) {
    TabFeuchtekennlinien &tab = Oeffne(0);
    tab.btn_529UserTabOpen->click();
    // Every curve control of page index 0 and the write button must be disabled.
    for (QWidget *w : std::initializer_list<QWidget *>{
             tab.txb_529Name[0], tab.txb_529Wet[0], tab.txb_529Dry[0], tab.txb_529TK[0],
             tab.btn_529Werkseinstellung[0], tab.btn_529load[0], tab.btn_529save[0],
             tab.btn_529CopyEditToKVX}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
}

// Silence in the middle of a write: nothing more goes out, and the message
// names every curve that was not written, attempted or not.
TEST_F(Feuchtekurven, SilenceStopsTheWriteAndNamesEveryCurveNotWritten) {
    QLocale::setDefault(QLocale(QLocale::English));
    TabFeuchtekennlinien &tab = Gelesen(3);
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    // The write of curve 2's first name word gets no answer, and neither does the later read of
    // sub-code 9.
    s.Teilcode = 256 + FeuchteName(1);
    s.Ergebnis = bus::ErgKeineAntwort;
    stand->Stoere(s);
    s.Teilcode = 9; // the change date read after the write
    stand->Stoere(s);
    stand->ProtokollLoeschen();
    Schreibe(tab);
    // nachher stays -1 until the silent write is seen, then counts each later write (command 248,
    // WertEin ≥ 256); 0 means nothing went out after it.
    int nachher = -1;
    for (const auto &a : stand->Protokoll()) {
        if (nachher >= 0 && a.Befehl == 248 && a.WertEin >= 256) {
            ++nachher;
        }
        if (a.Befehl == 248 && a.WertEin == 256 + FeuchteName(1)) {
            nachher = 0;
        }
    }
    EXPECT_EQ(nachher, 0) << "words sent after the instrument went silent";
    ASSERT_EQ(Meldungen().size(), 1);
    // The single message begins with text 976 and the curves 2 and 3: curve 2 failed and curve 3
    // was never tried.
    EXPECT_TRUE(Meldungen()[0].startsWith(texts::HoleText(976) + " 2, 3: "))
        << Meldungen()[0].toStdString();
    // The change date could not be read, so the label shows "---".
    EXPECT_EQ(tab.lbl_529LastChange->text(), "---") << "the change date could not be read";
}

} // namespace

namespace {

// A moisture curve file: saved from one page, it lands on the page shown.
TEST_F(Feuchtekurven, FileSavedFromOnePageLandsOnThePageShown) {
    TabFeuchtekennlinien &tab = Gelesen(4);
    // Page index 2, curve 3, is set to factory values and saved.
    tab.reg_529UserTab->setCurrentIndex(2);
    tab.btn_529Werkseinstellung[2]->click();
    QTemporaryDir ordner;
    const QString datei = ordner.filePath("kurve3.kdm");
    dialoge.dateinamen = {datei};
    tab.btn_529save[2]->click();
    ASSERT_TRUE(QFile::exists(datei)) << dialoge.Protokoll().toStdString();
    // The last file dialog was offered the *.kdm filter.
    EXPECT_TRUE(dialoge.dateidialoge.back().contains("*.kdm"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    EXPECT_EQ(zeilen[3], "KVX5293 Linearisierungstabelle\r");
    EXPECT_EQ(zeilen[5], " 3 \r") << "the curve number of page 3";
    EXPECT_EQ(zeilen[6], "1             -0.49         -0.49\r");

    tab.reg_529UserTab->setCurrentIndex(0);
    dialoge.dateinamen = {datei};
    // Loading on page index 0 puts curve 3's values there despite the number in the file, and page
    // 1 then differs from the instrument.
    tab.btn_529load[0]->click();
    EXPECT_EQ(tab.Zelle(0, 1, 1), "-0.49");
    EXPECT_EQ(tab.Zelle(0, 20, 2), "33.40");
    EXPECT_TRUE(tab.btn_529CopyEditToKVX->isEnabled()) << "page 1 now differs from the instrument";
}

} // namespace

namespace {

// The plot beside the pages: the page shown, its curve as the instrument
// holds it and as its grid holds it, and the references, through a read, an
// edit, a page switch, a load and a write.
TEST_F(Feuchtekurven, PlotShowsThePageShownAsStoredAndAsInItsGrid) {
    QLocale::setDefault(QLocale(QLocale::English));
    using tabs::Kurvendiagramm;
    TabFeuchtekennlinien &tab = Gelesen();
    // The plot widget is found by its object name.
    auto *d = tab.findChild<Kurvendiagramm *>("cht_529Kennlinie");
    ASSERT_TRUE(d);
    // Factory curves plot as points (p, p) from Punkte, both as stored and in the grid, with no
    // references yet.
    QList<QPointF> werk;
    for (double p : Punkte) {
        werk.append({p, p});
    }
    EXPECT_EQ(d->Punkte(Kurvendiagramm::Gespeichert), werk);
    EXPECT_EQ(d->Punkte(Kurvendiagramm::Gitter), werk);
    EXPECT_TRUE(d->Punkte(Kurvendiagramm::Referenzen).isEmpty());

    // References entered as (9, 12), then (3, 4), are plotted sorted.
    for (auto [ist, soll] : {std::pair{"9", "12"}, {"3", "4"}}) {
        tab.txb_529_Ist->setText(ist);
        tab.txb_529_Soll->setText(soll);
        tab.btn_529GetRef->click();
    }
    const QList<QPointF> refs{{3, 4}, {9, 12}};
    EXPECT_EQ(d->Punkte(Kurvendiagramm::Referenzen), refs);
    // Interpolation changes only the grid series; the stored series stays factory until a write.
    tab.btn_529Interpol->click();
    QList<QPointF> bearbeitet{{3, 4}};
    while (bearbeitet.size() < FeuchtePunkte) {
        bearbeitet.append({9, 12});
    }
    EXPECT_EQ(d->Punkte(Kurvendiagramm::Gitter), bearbeitet);
    EXPECT_EQ(d->Punkte(Kurvendiagramm::Gespeichert), werk);

    // Page 2 was not edited; the references belong to no page.
    tab.reg_529UserTab->setCurrentIndex(1);
    // Page index 1 shows its own unedited grid with the same references.
    EXPECT_EQ(d->Punkte(Kurvendiagramm::Gitter), werk);
    EXPECT_EQ(d->Punkte(Kurvendiagramm::Referenzen), refs);

    // Page 1 saved and loaded into page 2, keeping the references.
    QTemporaryDir ordner;
    const QString datei = ordner.filePath("kurve1.kdm");
    tab.reg_529UserTab->setCurrentIndex(0);
    dialoge.dateinamen = {datei};
    tab.btn_529save[0]->click();
    tab.reg_529UserTab->setCurrentIndex(1);
    dialoge.dateinamen = {datei};
    // The answer queued for the load is No; page 1's saved curve then shows in page index 1's
    // grid, while stored stays factory.
    dialoge.antworten = {false};
    tab.btn_529load[1]->click();
    EXPECT_EQ(d->Punkte(Kurvendiagramm::Gitter), bearbeitet);
    EXPECT_EQ(d->Punkte(Kurvendiagramm::Gespeichert), werk);

    // After the write, the stored series of page index 1 and, after switching back, of page index
    // 0 both equal the edited curve.
    Schreibe(tab);
    EXPECT_TRUE(Meldungen().isEmpty()) << dialoge.Protokoll().toStdString();
    EXPECT_EQ(d->Punkte(Kurvendiagramm::Gespeichert), bearbeitet);
    tab.reg_529UserTab->setCurrentIndex(0);
    EXPECT_EQ(d->Punkte(Kurvendiagramm::Gespeichert), bearbeitet);
}

} // namespace
