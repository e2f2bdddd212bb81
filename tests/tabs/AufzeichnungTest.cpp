// The record of live values in an instrument window: what each read adds,
// what the poll sends for it, how a failing read shows, and the CSV export
// and clearing from the measurements tab.
#include "tabs/TabMessungen.h"
#include "texts/Laufzeitfehler.h"
#include "texts/Texte.h"
#include "window/Fensterumgebung.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

namespace {

using window::frm_KVX;

class Aufzeichnung : public testhilfe::Fensterumgebung {
protected:
    tabs::TabMessungen &Tab(frm_KVX &w) { return *w.Seite<tabs::TabMessungen>(); }
};

TEST_F(Aufzeichnung, OpeningAndEveryPollTickAddOneRecordWithTheValuesAsRead) {
    frm_KVX &w = Mit(ZweiKanaele);
    ASSERT_EQ(w.Datensaetze(), 1); // the read when the window opened
    const QDateTime offen = uhr.Jetzt();
    Ticks(3);
    ASSERT_EQ(w.Datensaetze(), 4);
    ASSERT_EQ(w.DatenKanalzahl(), 2);
    EXPECT_EQ(w.LoggerdatenStart(), offen);
    EXPECT_EQ(w.LoggerdatenStopp(), offen.addMSecs(3 * 800));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(w.Daten_T(i), offen.addMSecs((i - 1) * 800));
        EXPECT_DOUBLE_EQ(w.Daten_Y(i, 1), 21.25);
        EXPECT_DOUBLE_EQ(w.Daten_Y(i, 2), 100000002.0); // the error code, kept
    }
    EXPECT_EQ(w.DezimalFormat(1), "0.00");
    EXPECT_EQ(w.DezimalFormat(2), "0.0");
    EXPECT_EQ(w.DatenEinheit(1), w.Daten.Einheit[1]);
    EXPECT_TRUE(w.mnu_DDrucken->isEnabled());
    EXPECT_TRUE(mdi->SchaltflaecheAktiv(3));
    EXPECT_TRUE(Tab(w).lbl_Datensaetze->text().startsWith("Records: 4 since "));
    // A tick sends the clock read and one value read per channel, nothing more.
    stand->ProtokollLoeschen();
    Ticks(1);
    EXPECT_EQ(Aufrufe(233), 1);
    EXPECT_EQ(Aufrufe(0), 2);
    EXPECT_EQ(Aufrufe(199) + Aufrufe(202), 0);
}

TEST_F(Aufzeichnung, SwitchedOffThePollReadsOnlyTheClockAndRecordsNothing) {
    frm_KVX &w = Mit(ZweiKanaele);
    Tab(w).chk_Aufzeichnen->click();
    stand->ProtokollLoeschen();
    Ticks(2);
    EXPECT_EQ(Aufrufe(0), 0);
    EXPECT_EQ(Aufrufe(233), 2);
    EXPECT_EQ(w.Datensaetze(), 1);
    // A read on demand still records.
    Tab(w).btn_Aktualisieren->click();
    EXPECT_EQ(w.Datensaetze(), 2);
}

TEST_F(Aufzeichnung, AFailingChannelIsRecordedAsNoValueAndShownWithItsCode) {
    frm_KVX &w = Mit(ZweiKanaele);
    Stoere(3, 0, -5);
    Ticks(1);
    ASSERT_EQ(w.Datensaetze(), 2);
    EXPECT_TRUE(std::isnan(w.Daten_Y(2, 1)));
    EXPECT_EQ(Tab(w).grd_Messungen->item(0, 2)->text(), bus::Fehlerpraefix + "-5");
    EXPECT_TRUE(dialoge.meldungen.isEmpty());
}

TEST_F(Aufzeichnung, AnInstrumentSilentToTheValueReadIsLostOnceAndItsWindowCloses) {
    frm_KVX &w = Mit(ZweiKanaele);
    Stoere(3, 0, -23);
    Ticks(1);
    ASSERT_EQ(dialoge.meldungen.size(), 1) << dialoge.Protokoll().toStdString();
    EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(703));
    EXPECT_EQ(Offene(), 0);
    (void)w;
}

TEST_F(Aufzeichnung, AFullRecordSaysSoAndKeepsItsSize) {
    frm_KVX &w = Mit(ZweiKanaele);
    w.Kontext.Aufzeichnung = instrument::Messaufzeichnung(3);
    Ticks(3);
    EXPECT_FALSE(Tab(w).lbl_Datensaetze->text().contains(texts::HoleText(504)));
    Ticks(2);
    EXPECT_EQ(w.Datensaetze(), 3);
    EXPECT_TRUE(Tab(w).lbl_Datensaetze->text().contains(texts::HoleText(504)));
    EXPECT_TRUE(dialoge.meldungen.isEmpty()); // no box that would stop the poll
}

TEST_F(Aufzeichnung, SavedAsCsvThroughTheFileDialogAndAFailedSaveIsReported) {
    frm_KVX &w = Mit(ZweiKanaele);
    Ticks(1);
    const QString datei = ordner.filePath("werte.csv");
    dialoge.dateinamen = {datei};
    Tab(w).btn_AufzeichnungSpeichern->click();
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    ASSERT_EQ(zeilen.size(), 4); // heading, two records, the last line end
    EXPECT_TRUE(zeilen[1].endsWith(",21.25,Sensor break\r"));
    EXPECT_TRUE(dialoge.meldungen.isEmpty());

    dialoge.dateinamen = {ordner.filePath("fehlt/werte.csv")};
    Tab(w).btn_AufzeichnungSpeichern->click();
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_TRUE(dialoge.meldungen[0].text.startsWith(texts::HoleText(702)));
    EXPECT_FALSE(QFile::exists(ordner.filePath("fehlt/werte.csv")));
}

TEST_F(Aufzeichnung, ClearingAsksFirstAndThenTheReportHasNothingToPrint) {
    frm_KVX &w = Mit(ZweiKanaele);
    dialoge.antworten = {false, true};
    Tab(w).btn_AufzeichnungLoeschen->click();
    EXPECT_EQ(w.Datensaetze(), 1);
    Tab(w).btn_AufzeichnungLoeschen->click();
    EXPECT_EQ(w.Datensaetze(), 0);
    EXPECT_EQ(dialoge.fragen.size(), 2);
    EXPECT_FALSE(w.mnu_DDrucken->isEnabled());
    EXPECT_FALSE(mdi->SchaltflaecheAktiv(3));
    EXPECT_FALSE(Tab(w).btn_AufzeichnungSpeichern->isEnabled());
    // The print command of a window without records opens nothing.
    mdi->Toolbar_ButtonClick("print");
    EXPECT_TRUE(dialoge.modale.isEmpty());
}

} // namespace
