// The calibration-history tab on a bench: the history of each kind of
// instrument, the interval, the clipboard and the text file.
#include "bus/GeraeteTabelle.h"
#include "bus/Zugriff.h"
#include "instrument/Tabregeln.h"
#include "tabs/TabKalibrierhistorie.h"
#include "texts/Texte.h"
#include "window/Fensterumgebung.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

using tabs::TabKalibrierhistorie;
using window::frm_KVX;

namespace {

// Set 2 of an instrument holding the given records (fields 1 .. 8 each).
QByteArray Historie(const std::vector<std::vector<int>> &records) {
    // Parameter 2 holds the interval of 180 days that the interval tests read back. Key "1" of set
    // 2 holds the record count, so Historie({}) gives an instrument with an empty history.
    QByteArray s = R"("Parameter": {"2": 180}, "Parametersaetze": {"2": {"1": )" +
                   QByteArray::number(static_cast<int>(records.size()));
    // Field k of the record at index i sits at key 8*i + 2 + k. Record index 0 takes keys 3 to 10
    // and index 1 takes keys 11 to 18. The fault tests aim at these keys through Teilcode.
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (int k = 1; k <= 8; ++k) {
            s += ", \"" + QByteArray::number(8 * static_cast<int>(i) + 2 + k) +
                 "\": " + QByteArray::number(records[i][static_cast<std::size_t>(k - 1)]);
        }
    }
    // The first brace closes set 2 and the second closes "Parametersaetze". The caller appends the
    // rest of the instrument description after a comma.
    return s + "}}";
}

// Fixture that opens one instrument window with a given type code and history, brings the
// calibration-history tab forward and loads it. fenster keeps the window for the checks made after
// Lies returns.
class Kalibrierung : public testhilfe::Fensterumgebung {
protected:
    TabKalibrierhistorie &Lies(const char *typ, const QByteArray &historie) {
        // The window is built from the JSON fragment. One empty channel is all the tab is given.
        frm_KVX &w = Mit(R"("Typkennung": ")" + QByteArray(typ) + "\", " + historie +
                         R"(, "Kanaele": [{}])");
        fenster = &w;
        // The tab is chosen by a real mouse click on the tab bar, so the tab-change path a user
        // takes runs. The click needs an active window, and the EXPECT below catches a click that
        // missed.
        QApplication::setActiveWindow(w.window());
        QTabBar *leiste = w.Register->tabBar();
        QTest::mouseClick(leiste, Qt::LeftButton, {},
                          leiste->tabRect(instrument::TabKalibrierhistorie).center());
        EXPECT_EQ(w.Register->currentIndex(), instrument::TabKalibrierhistorie);
        TabKalibrierhistorie &tab = *w.Seite<TabKalibrierhistorie>();
        // The history is only read when this button is clicked, so every test that checks rows
        // goes through here.
        tab.btn_KalData_laden->click();
        return tab;
    }
    // Returns the cells of a 1-based row as text, with an empty string where a cell has no item.
    // That way whole rows compare to a QStringList even where the tab left cells unset.
    static QStringList Zeile(const TabKalibrierhistorie &tab, int zeile) {
        QStringList l;
        for (int s = 0; s < tab.grd_KalData->columnCount(); ++s) {
            const QTableWidgetItem *z = tab.grd_KalData->item(zeile - 1, s);
            l << (z ? z->text() : QString());
        }
        return l;
    }
    frm_KVX *fenster = nullptr;
};

// One display case: typ picks the kind of instrument, record holds the eight fields of a single
// record, and reiter is the expected tab title.
struct Historienfall {
    const char *name;
    const char *typ;
    std::vector<int> record;
    QString reiter;
    QStringList spalten; // columns 2 onwards of row 1
};

class Historienanzeige : public Kalibrierung,
                         public ::testing::WithParamInterface<Historienfall> {};

// For each kind the test expects no message, the kind's tab title and the kind's columns. Column 0
// holds the running number "01". Column 1 holds the time stamp from fields 1 and 2 (18000 and
// 45726 here) in the locale's short format, expected as 10 March 2025, 10:00.
TEST_P(Historienanzeige, ShowsEachKindsFields) {
    const Historienfall &f = GetParam();
    TabKalibrierhistorie &tab = Lies(f.typ, Historie({f.record}));
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    EXPECT_EQ(fenster->Register->tabText(instrument::TabKalibrierhistorie), f.reiter);
    EXPECT_EQ(Zeile(tab, 1).mid(2), f.spalten);
    EXPECT_EQ(Zeile(tab, 1)[0], "01");
    EXPECT_EQ(Zeile(tab, 1)[1], QLocale().toString(QDate(2025, 3, 10), QLocale::ShortFormat) + " " +
                                    QLocale().toString(QTime(10, 0), QLocale::ShortFormat));
    EXPECT_TRUE(tab.btn_KalData_saveFile->isEnabled());
    // The history lives in set 2; after loading, the instrument must report set 0 as active.
    EXPECT_EQ(Geraet(3).Parameter.AktiverSatz(), 0) << "the standard set is selected again";
}

// The two pH cases differ only in field 5 (16100 against 16000), which turns the shown asymmetry
// from -2471.80 mV to 800.00 mV. For conductivity, range field 1 leaves the value empty while 0
// gives µS/cm. Oxygen has a tab title of its own.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Historienanzeige,
    ::testing::Values(Historienfall{"PhNegativeAsymmetry",
                                    "0x33410004",
                                    {18000, 45726, 0, 0, 16100, 59100, 58800, 96},
                                    "Calibration history",
                                    {"-2471.80 mV", "-59.100 mV/pH", "-58.800 mV/pH", "096 %"}},
                      Historienfall{"PhPositiveAsymmetry",
                                    "0x33410004",
                                    {18000, 45726, 0, 0, 16000, 59100, 58800, 100},
                                    "Calibration history",
                                    {"800.00 mV", "-59.100 mV/pH", "-58.800 mV/pH", "100 %"}},
                      Historienfall{"ConductivityUnknownRangeLeavesTheValueEmpty",
                                    "0x34410005",
                                    {18000, 45726, 0, 0, 1, 4750, 1413, 9},
                                    "Calibration history",
                                    {"0.4750 1/cm", ""}},
                      Historienfall{"ConductivityMicroSiemens",
                                    "0x34410005",
                                    {18000, 45726, 0, 0, 0, 475, 1413, 4},
                                    "Calibration history",
                                    {"0.475 1/cm", QString::fromUtf8("1413 µS/cm")}},
                      Historienfall{"Oxygen",
                                    "0x35510006",
                                    {18000, 45726, 0, 0, 65530, 1012, 998, 97},
                                    "Calibration history dO2",
                                    {"-6", "1.012", "0.998", "097 %"}}),
    [](const auto &i) { return std::string(i.param.name); });

// One record loads first. Then the count is set to 0 and the history is loaded again: the grid
// still has one row, and saving is disabled.
TEST_F(Kalibrierung, NoRecordsLeaveTheGridAndDisableSaving) {
    TabKalibrierhistorie &tab = Lies("0x33410004", Historie({{18000, 45726, 0, 0, 60, 1, 1, 1}}));
    ASSERT_EQ(tab.grd_KalData->rowCount(), 1);
    // Word 1 of set 2 is the record count that Historie wrote.
    Geraet(3).Parameter.SetzeWort(2, 1, 0);
    tab.btn_KalData_laden->click();
    EXPECT_EQ(tab.grd_KalData->rowCount(), 1);
    EXPECT_FALSE(tab.btn_KalData_saveFile->isEnabled());
}

// Field 5 of the first record fails with -5. The test expects exactly one message naming record 1
// and "---" in that cell. The second record is still read, and its 80 shows as 4.00 mV.
TEST_F(Kalibrierung, FailedFieldIsReportedAndTheReadGoesOn) {
    frm_KVX &w = Mit(R"("Typkennung": "0x33410004", )" +
                     Historie({{0, 45726, 0, 0, 60, 1, 1, 1}, {0, 45726, 0, 0, 80, 1, 1, 1}}) +
                     R"(, "Kanaele": [{}])");
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    // Key 7 = 8*0 + 2 + 5, which is field 5 of the record at index 0.
    s.Teilcode = 8 * 0 + 2 + 5;
    s.Ergebnis = -5;
    stand->Stoere(s);
    w.Register->setCurrentIndex(instrument::TabKalibrierhistorie);
    TabKalibrierhistorie &tab = *w.Seite<TabKalibrierhistorie>();
    tab.btn_KalData_laden->click();
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].text, "Fehler -5 bei 1");
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Keins);
    EXPECT_EQ(Zeile(tab, 1)[2], "---") << "not an invented 0.00 mV";
    EXPECT_EQ(Zeile(tab, 2)[2], "4.00 mV");
    EXPECT_EQ(Geraet(3).Parameter.AktiverSatz(), 0);
}

// A count that fails clears what an earlier read showed; an instrument that
// goes silent among the fields is reported once, not once per field.
TEST_F(Kalibrierung, FailedCountAndSilenceAreReportedOnce) {
    // Two records load first, so the failed reads that follow show whether earlier values are kept
    // or cleared.
    TabKalibrierhistorie &tab = Lies(
        "0x33410004", Historie({{0, 45726, 0, 0, 60, 1, 1, 1}, {0, 45726, 0, 0, 80, 1, 1, 1}}));
    ASSERT_EQ(tab.grd_KalData->rowCount(), 2);
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    s.AbAufruf = 10; // field 5 of record 1, and every call after it
    s.Ergebnis = -23;
    stand->Stoere(s);
    dialoge.meldungen.clear();
    tab.btn_KalData_laden->click();
    // Every field read from call 10 onwards fails with -23, yet only one message is counted, and
    // both rows show "---" in column 2.
    EXPECT_EQ(dialoge.meldungen.size(), 1) << dialoge.Protokoll().toStdString();
    EXPECT_EQ(Zeile(tab, 1)[2], "---");
    EXPECT_EQ(Zeile(tab, 2)[2], "---");

    // Second phase: the count itself (Teilcode 1) fails from the first call. The grid must drop to
    // 0 rows instead of keeping the two rows from before, and saving must be disabled.
    stand->StoerungenLoeschen();
    s.AbAufruf = 1;
    s.Teilcode = 1; // the record count
    s.Ergebnis = -22;
    stand->Stoere(s);
    dialoge.meldungen.clear();
    tab.btn_KalData_laden->click();
    ASSERT_EQ(dialoge.meldungen.size(), 1) << dialoge.Protokoll().toStdString();
    EXPECT_EQ(tab.grd_KalData->rowCount(), 0) << "no rows of the earlier read";
    EXPECT_FALSE(tab.btn_KalData_saveFile->isEnabled());
}

// Only one set-selection call fails, and only once (Anzahl 1). The message carries the title
// "KalData_laden" and names ErrPoint 2, and the instrument still reports set 0 as active
// afterwards.
TEST_F(Kalibrierung, FailedSetSelectionEndsTheReadInTheStandardSet) {
    frm_KVX &w = Mit(R"("Typkennung": "0x33410004", )" + Historie({{0, 1, 0, 0, 1, 1, 1, 1}}) +
                     R"(, "Kanaele": [{}])");
    buslib::Stoerung wahl;
    wahl.Adresse = 3;
    wahl.Befehl = 248;
    wahl.Teilcode = 256;
    wahl.Ergebnis = -23;
    wahl.AbAufruf = 3; // the return to set 0 after the history
    wahl.Anzahl = 1;
    stand->Stoere(wahl);
    w.Register->setCurrentIndex(instrument::TabKalibrierhistorie);
    w.Seite<TabKalibrierhistorie>()->btn_KalData_laden->click();
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].titel, "KalData_laden");
    EXPECT_EQ(dialoge.meldungen[0].text, "Fehler -23 bei ErrPoint 2");
    EXPECT_EQ(Geraet(3).Parameter.AktiverSatz(), 0);
}

// text is typed into the interval field. angenommen says whether the save button must then be
// enabled.
struct Intervallfall {
    const char *name;
    const char *typ;
    const char *text;
    bool angenommen;
};

class Intervall : public Kalibrierung, public ::testing::WithParamInterface<Intervallfall> {};

// The field starts at the 180 from Historie, and the save button stays disabled until the text
// changes. A value that is taken is written and read back as word 2 of set 0.
TEST_P(Intervall, IsTakenWhenWholeAndWithinTheKindsLimit) {
    const Intervallfall &f = GetParam();
    TabKalibrierhistorie &tab = Lies(f.typ, Historie({}));
    EXPECT_EQ(tab.txb_CalInterval->text(), "180");
    EXPECT_FALSE(tab.btn_CalInterval_speichern->isEnabled());
    tab.txb_CalInterval->selectAll();
    QTest::keyClicks(tab.txb_CalInterval, f.text);
    EXPECT_EQ(tab.btn_CalInterval_speichern->isEnabled(), f.angenommen);
    if (f.angenommen) {
        tab.btn_CalInterval_speichern->click();
        EXPECT_EQ(Geraet(3).Parameter.Wort(0, 2), QString(f.text).toInt());
    }
}

// Conductivity takes 730 days while pH refuses 366, since its limit is 365 as
// AGreyedIntervalButtonSaysWhy shows. A fraction is refused and 0 is taken.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Intervall,
    ::testing::Values(Intervallfall{"ConductivityTwoYears", "0x34410005", "730", true},
                      Intervallfall{"PhBeyondAYear", "0x33410004", "366", false},
                      Intervallfall{"Fraction", "0x33410004", "30.5", false},
                      Intervallfall{"Zero", "0x33410004", "0", true}),
    [](const auto &i) { return std::string(i.param.name); });

// Four records. The selection starts at grid row 2 (the third record) and grows upward by Shift+Up
// twice to row 0. That selects three rows with the current cell at the top.
TEST_F(Kalibrierung, CopySelectedRowsUpwardsGivesHeadingsAndRowsInOrder) {
    TabKalibrierhistorie &tab = Lies("0x34410005", Historie({{0, 45726, 0, 0, 1, 1000, 1, 1},
                                                             {0, 45726, 0, 0, 1, 2000, 2, 1},
                                                             {0, 45726, 0, 0, 1, 3000, 3, 1},
                                                             {0, 45726, 0, 0, 1, 4000, 4, 1}}));
    QTableWidget *g = tab.grd_KalData;
    g->setFocus();
    g->setCurrentCell(2, 0);
    QTest::keyClick(g, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(g, Qt::Key_Up, Qt::ShiftModifier);
    ASSERT_EQ(g->currentRow(), 0);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier);
    // Lines are separated by CRLF and the text ends with one. Rows come in grid order 01 to 03
    // whatever the direction of the selection, and each row ends with a tab.
    const QStringList zeilen = QGuiApplication::clipboard()->text().split("\r\n");
    ASSERT_EQ(zeilen.size(), 5) << "headings, three rows and the empty rest";
    EXPECT_TRUE(zeilen[0].startsWith(texts::HoleText(908) + "\t" + texts::HoleText(909) + "\t"));
    EXPECT_TRUE(zeilen[1].startsWith("01\t"));
    EXPECT_TRUE(zeilen[3].startsWith("03\t"));
    EXPECT_TRUE(zeilen[3].endsWith("\t"));
}

// Geaendert is set before saving to show that exporting the history neither clears the
// unsaved-changes flag nor sets the window's Filename.
TEST_F(Kalibrierung, SavedFileHoldsTheHeaderAndTheRowsAndAFailedSaveKeepsTheOldOne) {
    TabKalibrierhistorie &tab =
        Lies("0x33410004", Historie({{0, 45726, 0, 0, 60, 59100, 58800, 96}}));
    QTemporaryDir ordner;
    const QString datei = ordner.filePath("historie.txt");
    dialoge.dateinamen = {datei};
    bus::GeraeteTabelle[static_cast<std::size_t>(fenster->MyIndex)].Geaendert = true;
    tab.btn_KalData_saveFile->click();
    EXPECT_TRUE(bus::GeraeteTabelle[static_cast<std::size_t>(fenster->MyIndex)].Geaendert)
        << "the history is no edit: what is unsaved stays so";
    EXPECT_TRUE(fenster->Filename.isEmpty());
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each file line ends in CRLF, so splitting on '\n' leaves a '\r' at the end. Heading and cell
    // texts are padded with spaces to a fixed width before each tab.
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    ASSERT_GE(zeilen.size(), 7);
    EXPECT_EQ(zeilen[0], "KVXKonfig\r");
    EXPECT_EQ(zeilen[3], "Calibration history\r");
    EXPECT_EQ(zeilen[4], fenster->lbl_Typ->text().toLatin1() + "\r");
    EXPECT_TRUE(zeilen[5].startsWith(texts::HoleText(908).toLatin1() + "            \t" +
                                     texts::HoleText(909).toLatin1() + "         \t"));
    EXPECT_TRUE(zeilen[6].startsWith("01            \t"));
    EXPECT_TRUE(zeilen[6].endsWith("\t\r"));
    f.close();

    // A folder in the file's place cannot be replaced: the message says so.
    const QString besetzt = ordner.filePath("besetzt");
    // dateinamen answers the next save dialog. A folder at that path makes the save fail, with a
    // nonzero result and one message titled with text 6. An empty list stands for a cancelled
    // dialog, which gives the result 2.
    QDir().mkdir(besetzt);
    dialoge.dateinamen = {besetzt};
    EXPECT_NE(tab.pHHistorieSpeichernUnter(), 0);
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].titel, texts::HoleText(6));
    dialoge.dateinamen = {};
    EXPECT_EQ(tab.pHHistorieSpeichernUnter(), 2) << "cancelled";
}

} // namespace

namespace {

// Each refused code gets a fresh window. The interval write (Teilcode 256 + 2) is refused with one
// "KalData_speichern" message naming ErrPoint 1, and the instrument keeps 180. Entladen closes the
// window before the next pass.
TEST_F(Kalibrierung, RefusedIntervalWriteIsReportedAndTheInstrumentKeepsItsInterval) {
    for (int16_t ergebnis : {int16_t(-5), int16_t(-23)}) {
        TabKalibrierhistorie &tab = Lies("0x33410004", Historie({}));
        buslib::Stoerung s;
        s.Adresse = 3;
        s.Befehl = 248;
        s.Teilcode = 256 + 2;
        s.Ergebnis = ergebnis;
        stand->Stoere(s);
        tab.txb_CalInterval->selectAll();
        QTest::keyClicks(tab.txb_CalInterval, "90");
        dialoge.meldungen.clear();
        tab.btn_CalInterval_speichern->click();
        ASSERT_EQ(dialoge.meldungen.size(), 1);
        EXPECT_EQ(dialoge.meldungen[0].titel, "KalData_speichern");
        EXPECT_EQ(dialoge.meldungen[0].text,
                  "Fehler " + QString::number(ergebnis) + " bei ErrPoint 1");
        EXPECT_EQ(Geraet(3).Parameter.Wort(0, 2), 180);
        fenster->Entladen();
    }
}

// text is the number of the expected text: 813 for due, 815 for due within two weeks, 814 for
// overdue.
struct Faelligkeit {
    const char *name;
    int tag; // the latest record's day (days since 1899-12-30); today is 46095
    int text;
};

class Faellig : public Kalibrierung, public ::testing::WithParamInterface<Faelligkeit> {};

// The latest record plus the 180-day interval: due, due within two weeks
// (said on the window too) or overdue.
TEST_P(Faellig, ZeigtDenTermin) {
    // The later of the two records decides. Due: 46095-100+180 = 46175, 80 days ahead. SoonDue:
    // 46095-170+180 = 46105, 10 days ahead. Overdue: 45726+180 = 45906, 189 days past.
    const Faelligkeit &f = GetParam();
    TabKalibrierhistorie &tab = Lies(
        "0x33410004", Historie({{0, 45000, 0, 0, 60, 1, 1, 1}, {0, f.tag, 0, 0, 60, 1, 1, 1}}));
    const QString datum =
        QLocale().toString(QDate(1899, 12, 30).addDays(f.tag + 180), QLocale::ShortFormat);
    EXPECT_EQ(tab.lbl_KalFaellig->text(), texts::HoleText(f.text).arg(datum));
    // Only texts 815 and 814 are copied to the window's status label and set a window tooltip.
    // With 813 the tooltip stays empty.
    EXPECT_EQ(fenster->lbl_Status->text() == tab.lbl_KalFaellig->text(), f.text != 813);
    EXPECT_EQ(fenster->toolTip().isEmpty(), f.text == 813);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Faellig,
                         ::testing::Values(Faelligkeit{"Due", 46095 - 100, 813},
                                           Faelligkeit{"SoonDue", 46095 - 170, 815},
                                           Faelligkeit{"Overdue", 45726, 814}),
                         [](const auto &i) { return std::string(i.param.name); });

// A refused value sets the button's tooltip to text 812 with the pH limit of 365. A valid value
// clears the tooltip again.
TEST_F(Kalibrierung, AGreyedIntervalButtonSaysWhy) {
    TabKalibrierhistorie &tab = Lies("0x33410004", Historie({}));
    tab.txb_CalInterval->selectAll();
    QTest::keyClicks(tab.txb_CalInterval, "400");
    EXPECT_FALSE(tab.btn_CalInterval_speichern->isEnabled());
    EXPECT_EQ(tab.btn_CalInterval_speichern->toolTip(), texts::HoleText(812).arg(365));
    tab.txb_CalInterval->selectAll();
    QTest::keyClicks(tab.txb_CalInterval, "90");
    EXPECT_TRUE(tab.btn_CalInterval_speichern->toolTip().isEmpty());
}

// The fault carries out the write (Ausfuehren) yet answers -44 with 120 as the stored value. The
// instrument then holds 120, the field shows 120 rather than the typed 90, and the message is the
// bus error text for -44.
TEST_F(Kalibrierung, AClippedIntervalShowsWhatTheInstrumentKept) {
    TabKalibrierhistorie &tab = Lies("0x33410004", Historie({}));
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    s.Teilcode = 256 + 2;
    s.Ergebnis = -44;
    s.Daten = 120;
    s.Ausfuehren = true;
    stand->Stoere(s);
    tab.txb_CalInterval->selectAll();
    QTest::keyClicks(tab.txb_CalInterval, "90");
    dialoge.meldungen.clear();
    tab.btn_CalInterval_speichern->click();
    EXPECT_EQ(Geraet(3).Parameter.Wort(0, 2), 120);
    EXPECT_EQ(tab.txb_CalInterval->text(), "120") << "not the typed 90";
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].text, bus::HoleFehlertext(-44));
}

} // namespace
