// The simulated bench in the user's hands: a bench file given on the command
// line, the control panel acting on the bench through the program's own
// windows, and the bus trace of a known operation.
#include "app/Befehlszeile.h"
#include "app/frm_Pruefstand.h"
#include "bus/Busmitschnitt.h"
#include "bus/Zugriff.h"
#include "bus/frm_Busmitschnitt.h"
#include "buslib/PruefstandLaden.h"
#include "instrument/Tabregeln.h"
#include "tabs/TabMessungen.h"
#include "texts/Texte.h"
#include "ui/Zahleingabe.h"
#include "window/Fensterumgebung.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextStream>

namespace {

// One wrong bench file: the case name, its content or nullptr for no file at all, and a piece of
// the message it must give.
struct Dateifall {
    const char *name;
    const char *inhalt; // nullptr: the file does not exist
    const char *fehler; // what the message names
};

class Benchdatei : public testhilfe::Pruefumgebung,
                   public ::testing::WithParamInterface<Dateifall> {};

// Read before QApplication, as a real start does; a bad file makes the line an error with exit
// code 2, the message names the path and the reason, and no bench is handed on in the options.
TEST_P(Benchdatei, AWrongFileEndsTheStartNamingFileFieldAndWhy) {
    const QString pfad = ordner.filePath("bank.json");
    // Only cases with content write the file, so the Unreadable case reads a path that does not
    // exist.
    if (GetParam().inhalt) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(GetParam().inhalt);
    }
    app::Befehlszeile zeile;
    const app::Befehl b = zeile.Lesen({"KVXKonfig", "--bench", pfad}, true);
    ASSERT_EQ(b.art, app::Befehl::Fehler);
    QString aus, fehler;
    QTextStream a(&aus), e(&fehler);
    EXPECT_EQ(app::Beantworten(b, zeile, a, e), 2);
    EXPECT_TRUE(fehler.contains(pfad)) << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(GetParam().fehler)) << fehler.toStdString();
    EXPECT_EQ(b.optionen.pruefstand, nullptr);
}

// Type and range errors name the field by its path, as Geraete[0].Adresse; a missing field, a
// doubled address and an unknown family are described in words. Address 256 lies outside the range
// the loader takes.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Benchdatei,
    ::testing::Values(
        Dateifall{"Unreadable", nullptr, "cannot read"},
        Dateifall{"MissingField", R"({"Geraete": [{"Adresse": 1}]})", "\"Typkennung\" is missing"},
        Dateifall{"WrongType", R"({"Geraete": [{"Adresse": "eins", "Typkennung": "0x31210001"}]})",
                  "Geraete[0].Adresse"},
        Dateifall{"DuplicateAddress",
                  R"({"Geraete": [{"Adresse": 3, "Typkennung": "0x31210001"},
                                  {"Adresse": 3, "Typkennung": "0x31210002"}]})",
                  "address 3 already belongs"},
        Dateifall{"AddressOutOfRange",
                  R"({"Geraete": [{"Adresse": 256, "Typkennung": "0x31210001"}]})",
                  "Geraete[0].Adresse"},
        Dateifall{"UnknownFamily", R"({"Geraete": [{"Adresse": 4, "Typkennung": "0x77710001"}]})",
                  "address 4: 0x77710001 is of no known family"}),
    [](const auto &i) { return std::string(i.param.name); });

// KVX_QUELLORDNER is the source folder given by the build. At least five files are required so an
// emptied or moved folder fails instead of looping over nothing; each file must load with a bench,
// otherwise its error text is printed.
TEST(Benchbeispiele, EveryDocumentedExampleLoads) {
    const QDir ordner(QStringLiteral(KVX_QUELLORDNER "/docs/benches"));
    const QStringList dateien = ordner.entryList({"*.json"});
    ASSERT_GE(dateien.size(), 5);
    for (const QString &d : dateien) {
        const buslib::Ladeergebnis e = buslib::PruefstandAusBenutzerdatei(ordner.filePath(d));
        EXPECT_TRUE(e.Stand) << e.Fehler.toStdString();
    }
}

class Panel : public testhilfe::Fensterumgebung {
protected:
    // Opens the control panel through its menu entry and looks it up by object name below the main
    // window.
    app::frm_Pruefstand &Oeffnen() {
        mdi->mnu_KPruefstand->trigger();
        auto *p = mdi->findChild<app::frm_Pruefstand *>("frm_Pruefstand");
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // Selects the row of the instrument at this address.
    static void Waehle(app::frm_Pruefstand &p, int adresse) {
        // Column 0 holds the address as text; when no row matches, the failure is recorded and
        // nothing is selected.
        for (int r = 0; r < p.grd_Geraete->rowCount(); ++r) {
            if (p.grd_Geraete->item(r, 0)->text().toInt() == adresse) {
                p.grd_Geraete->selectRow(r);
                return;
            }
        }
        ADD_FAILURE() << "no row for address " << adresse;
    }
};

TEST_F(Panel, UnpluggedTheWindowStaysWithItsMessageAndPluggedBackTheSearchFindsIt) {
    window::frm_KVX &w = Mit(ZweiKanaele);
    app::frm_Pruefstand &p = Oeffnen();
    Waehle(p, 3);
    // Unplugging the instrument at address 3 changes its state column to text 544 at once; the
    // window learns of it only on the poll ticks that follow.
    p.btn_Abziehen->click();
    EXPECT_EQ(p.grd_Geraete->item(0, 2)->text(), texts::HoleText(544));
    Ticks(3);
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(703));
    // The window stays open with its message but has lost its base address.
    EXPECT_EQ(Offene(), 1);
    EXPECT_EQ(w.Basisadresse, 0);
    // With the port open, VXSysinit(0) counts the instruments on the bus: none while unplugged,
    // one after the second click plugs it back, found again at address 3.
    bus::OeffnePort();
    EXPECT_EQ(bus::Bus().VXSysinit(0), 0);
    p.btn_Abziehen->click();
    EXPECT_EQ(bus::Bus().VXSysinit(0), 1);
    EXPECT_EQ(bus::Bus().VXReadAddress(0), 3);
}

TEST_F(Panel, LoggerFaultsLineTimeAndResetActOnTheBench) {
    Mit(ZweiKanaele);
    app::frm_Pruefstand &p = Oeffnen();
    Waehle(p, 3);
    p.txb_Datensaetze->setText("250");
    // The logger count goes both to the bench's instrument and to column 3 of the panel's table;
    // emptying sets it back to 0.
    p.btn_LoggerFuellen->click();
    EXPECT_EQ(*Geraet(3).LoggerDatensaetze, 250);
    EXPECT_EQ(p.grd_Geraete->item(0, 3)->text(), "250");
    p.btn_LoggerLeeren->click();
    EXPECT_EQ(*Geraet(3).LoggerDatensaetze, 0);
    // A clip on command 0: every channel address answers -44 from now on.
    p.txb_Befehl->setText("0");
    p.txb_Ergebnis->setText("-44");
    p.btn_Stoerung->click();
    double wert = 0;
    int32_t daten = 0;
    int16_t status = 0;
    EXPECT_EQ(bus::Bus().VXTransmit(3, 0, status, wert, daten), -44);
    EXPECT_EQ(bus::Bus().VXTransmit(4, 0, status, wert, daten), -44);
    p.btn_StoerungenLoeschen->click();
    EXPECT_EQ(bus::Bus().VXTransmit(4, 0, status, wert, daten), 0);
    // Letters are refused with a message and change nothing.
    p.txb_Leitungszeit->setText("schnell");
    // A non-number gives one message and leaves TransaktionMs at 0, while 12 is taken unchanged.
    p.btn_Leitungszeit->click();
    EXPECT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(stand->Zeit.TransaktionMs, 0);
    p.txb_Leitungszeit->setText("12");
    p.btn_Leitungszeit->click();
    EXPECT_EQ(stand->Zeit.TransaktionMs, 12);
    // Reset brings the built-in bench back: its instruments and line time.
    p.btn_Zuruecksetzen->click();
    EXPECT_NE(stand->GeraetBei(1), nullptr);
    EXPECT_EQ(stand->Zeit.TransaktionMs, 3);
    // The table is refilled with one row per instrument of the restored bench.
    EXPECT_EQ(p.grd_Geraete->rowCount(), static_cast<int>(stand->Geraete().size()));
}

// The clip a trainer shows: the instrument takes an alarm limit but keeps
// another value; the tab reports it and shows what the instrument holds.
TEST_F(Panel, AnInjectedClipOnAnAlarmWriteShowsTheKeptValue) {
    window::frm_KVX &w = Mit(R"("Typkennung": "0x31210007", "Kanaele": [
        {"Dezimalstellen": 1, "Min": -200, "Max": 850, "Alarm": {}}])");
    // The tab click and the later focus moves need the instrument's window to be active, so it is
    // activated before and again after the panel opens.
    QApplication::setActiveWindow(w.window());
    QTabBar *leiste = w.Register->tabBar();
    // The alarm tab is chosen by a mouse click on its tab rectangle, as a user would.
    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(instrument::TabAlarm).center());
    app::frm_Pruefstand &p = Oeffnen();
    Waehle(p, 3);
    // The clip applies to command 103 at address 3: it answers -44 and the instrument keeps 400
    // instead of what was written.
    p.txb_Befehl->setText("103");
    p.txb_Ergebnis->setText("-44");
    p.txb_Behaltwert->setText("400");
    p.btn_Stoerung->click();
    QApplication::setActiveWindow(w.window());
    auto *box = w.findChild<QLineEdit *>("txb_MaxAlarm(1)");
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->selectAll();
    // Typing 500 over the selected text and then moving focus on to the alarm checkbox with a tab
    // reason is what makes the tab write the limit.
    QTest::keyClicks(box, "500");
    w.findChild<QWidget *>("chk_AlarmAn(1)")->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(dialoge.meldungen.size(), 1) << dialoge.Protokoll().toStdString();
    EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(735));
    // The message is text 735, the instrument holds 400, and the box shows that value, read back
    // with the program's own number parser.
    EXPECT_EQ(Geraet(3).Einstellungen[0].AlarmMax.Wert, 400.0);
    double gezeigt = 0;
    EXPECT_TRUE(ui::LiesZahl(box->text(), gezeigt)) << box->text().toStdString();
    EXPECT_EQ(gezeigt, 400.0);
}

// The bench as the trainer left it starts the next session; a save that
// fails says so and leaves the old file alone.
TEST_F(Panel, SaveAsBenchFileKeepsTheStateAndAFailedSaveKeepsTheOldFile) {
    Mit(ZweiKanaele);
    app::frm_Pruefstand &p = Oeffnen();
    Waehle(p, 3);
    // Logger count, a clip on command 0 and an unplugged instrument are all set so the saved file
    // must carry each of them.
    p.txb_Datensaetze->setText("250");
    p.btn_LoggerFuellen->click();
    p.txb_Befehl->setText("0");
    p.txb_Ergebnis->setText("-36");
    p.btn_Stoerung->click();
    p.btn_Abziehen->click();
    const QString datei = ordner.filePath("kurs.json");
    // dateinamen supplies the answers of the save dialogs, one per click.
    dialoge.dateinamen = {datei};
    p.btn_Speichern->click();
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    const buslib::Ladeergebnis e = buslib::PruefstandAusBenutzerdatei(datei);
    ASSERT_TRUE(e.Stand) << e.Fehler.toStdString();
    const buslib::Geraet *g = e.Stand->GeraetBei(3);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->LoggerDatensaetze, 250);
    EXPECT_TRUE(g->Abgezogen);
    EXPECT_EQ(g->Kanaele.size(), 2u);
    EXPECT_EQ(e.Stand->Stoerungen().size(), 2u) << "one per channel address";

    // The file's bytes are kept before the two failing saves so they can be compared afterwards.
    QFile alt(datei);
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    const QByteArray vorher = alt.readAll();
    alt.close();
    // A folder that does not exist makes the save fail with one message; the empty name that
    // follows counts as a cancelled dialog and adds none.
    dialoge.dateinamen = {ordner.filePath("fehlt/kurs.json")};
    p.btn_Speichern->click();
    EXPECT_EQ(dialoge.meldungen.size(), 1) << "a failed save is reported";
    dialoge.dateinamen = {QString()};
    p.btn_Speichern->click();
    EXPECT_EQ(dialoge.meldungen.size(), 1) << "a cancelled dialog is silent";
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), vorher);
}

TEST_F(Panel, TheTraceRecordsAKnownOperationAndSavesWhatTheFilterShows) {
    window::frm_KVX &w = Mit(ZweiKanaele);
    mdi->mnu_KBusmitschnitt->trigger();
    auto *t = mdi->findChild<bus::frm_Busmitschnitt *>("frm_Busmitschnitt");
    ASSERT_NE(t, nullptr);
    // The trace is shared by the whole program, so it is emptied before recording and again at the
    // end.
    bus::Mitschnitt().Leeren();
    t->chk_Aufzeichnen->setChecked(true);
    w.Seite<tabs::TabMessungen>()->btn_Aktualisieren->click();
    t->chk_Aufzeichnen->setChecked(false);
    // Recording is off before this tick, so its traffic stays out of the trace.
    Ticks(1); // not recorded
    // Measurand, unit and value of both channels, in order.
    std::vector<std::pair<int, int>> gesehen;
    for (const bus::Transaktion &x : bus::Mitschnitt().Eintraege()) {
        gesehen.emplace_back(x.Adresse, x.Befehl);
    }
    EXPECT_EQ(gesehen, (std::vector<std::pair<int, int>>{
                           {3, 199}, {3, 202}, {3, 0}, {4, 199}, {4, 202}, {4, 0}}));
    // Index 5 is the last transaction, the value read from address 4.
    EXPECT_EQ(bus::Mitschnitt().Eintraege()[5].WertAus, 100000002.0);
    // The filter on address 4 and command 0 takes effect with Anzeigen and leaves one row.
    t->txb_Adresse->setText("4");
    t->txb_Befehl->setText("0");
    t->Anzeigen();
    EXPECT_EQ(t->grd_Mitschnitt->model()->rowCount(), 1);
    const QString datei = ordner.filePath("spur.txt");
    dialoge.dateinamen = {datei};
    t->btn_Speichern->click();
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The saved file holds a header line and the one shown row, its fields separated by tabs.
    const QList<QByteArray> zeilen = f.readAll().trimmed().split('\n');
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_TRUE(zeilen[1].contains("\tVXTransmit\t4\t0\t")) << zeilen[1].toStdString();
    bus::Mitschnitt().Leeren();
}

} // namespace
