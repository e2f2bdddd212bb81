// The record of live values in an instrument window: what each read adds,
// what the poll sends for it, how a failing read shows, and the CSV export
// and clearing from the measurements tab.
#include "tabs/TabMessungen.h"
#include "tabs/Verlaufsdiagramm.h"
#include "texts/Laufzeitfehler.h"
#include "texts/Texte.h"
#include "window/Fensterumgebung.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cmath>

namespace {

using window::frm_KVX;

class Aufzeichnung : public testhilfe::Fensterumgebung {
protected:
    tabs::TabMessungen &Tab(frm_KVX &w) { return *w.Seite<tabs::TabMessungen>(); }
    static tabs::Verlaufsdiagramm &Verlauf(frm_KVX &w) {
        return *w.findChild<tabs::Verlaufsdiagramm *>("cht_Verlauf");
    }
    // The next value read of the first channel answers as given, once.
    void EinmalStoeren(int16_t ergebnis, double wert) {
        buslib::Stoerung s;
        s.Adresse = 3;
        s.Befehl = 0;
        s.Ergebnis = ergebnis;
        s.Wert = wert;
        s.Anzahl = 1;
        stand->Stoere(s);
    }
    // The line of a steady channel at 21.25 over these ticks since opening.
    QList<QPointF> Linie(std::initializer_list<int> ticks) const {
        QList<QPointF> p;
        for (int t : ticks) {
            p.append({static_cast<double>(m_offen + t * 800), 21.25});
        }
        return p;
    }
    qint64 m_offen = 0;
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

// A lost instrument is said once; its window stays a passive display whose
// record can still be saved, and nothing polls it any more.
TEST_F(Aufzeichnung, AnInstrumentSilentToTheValueReadIsLostOnceAndItsRecordStays) {
    frm_KVX &w = Mit(ZweiKanaele);
    Ticks(2);
    const int saetze = w.Datensaetze();
    ASSERT_GT(saetze, 0);
    Stoere(3, 0, -23);
    Ticks(1);
    ASSERT_EQ(dialoge.meldungen.size(), 1) << dialoge.Protokoll().toStdString();
    EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(703));
    EXPECT_EQ(Offene(), 1);
    EXPECT_EQ(w.Datensaetze(), saetze);
    stand->ProtokollLoeschen();
    Ticks(5);
    EXPECT_EQ(dialoge.meldungen.size(), 1) << "never said again";
    EXPECT_TRUE(stand->Protokoll().empty()) << "a lost window still talks";
    QTemporaryDir ordner;
    const QString datei = ordner.filePath("record.csv");
    dialoge.dateinamen = {datei};
    Tab(w).btn_AufzeichnungSpeichern->click();
    EXPECT_TRUE(QFile::exists(datei)) << dialoge.Protokoll().toStdString();
}

// An unsaved edit and a lost instrument: one message, one question on
// closing, and no box that comes back.
TEST_F(Aufzeichnung, ALostWindowWithAnUnsavedEditAsksOnlyWhenClosed) {
    frm_KVX &w = Mit(ZweiKanaele);
    w.Kontext.Geaendert(0);
    stand->Verstumme(3);
    Ticks(4);
    ASSERT_EQ(dialoge.meldungen.size(), 1) << dialoge.Protokoll().toStdString();
    EXPECT_TRUE(dialoge.fragen.isEmpty());
    dialoge.antworten = {true};
    EXPECT_FALSE(w.Entladen()) << "Yes keeps it open for Save As";
    Ticks(4);
    EXPECT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.fragen.size(), 1);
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

// The trend beside the panels draws each record of a channel with a value;
// a failed read and an error code break the line rather than drawing it to
// a number nobody measured.
TEST_F(Aufzeichnung, TrendGrowsWithThePollAndBreaksWhereAReadingHasNoValue) {
    frm_KVX &w = Mit(ZweiKanaele);
    m_offen = uhr.Jetzt().toMSecsSinceEpoch();
    tabs::Verlaufsdiagramm &v = Verlauf(w);
    Ticks(2);
    ASSERT_EQ(v.Kanaele(), 2);
    EXPECT_EQ(v.Stuecke(1), QList<QList<QPointF>>{Linie({0, 1, 2})});
    EXPECT_TRUE(v.Stuecke(2).isEmpty()) << "an error code on every read: no line";

    EinmalStoeren(-5, 0);
    Ticks(3);
    EinmalStoeren(0, 100000005);
    Ticks(3);
    ASSERT_TRUE(std::isnan(w.Daten_Y(4, 1)));
    ASSERT_DOUBLE_EQ(w.Daten_Y(7, 1), 100000005);
    EXPECT_EQ(v.Stuecke(1),
              (QList<QList<QPointF>>{Linie({0, 1, 2}), Linie({4, 5}), Linie({7, 8})}));

    dialoge.antworten = {true};
    Tab(w).btn_AufzeichnungLoeschen->click();
    EXPECT_EQ(v.Kanaele(), 0);
    Ticks(2);
    EXPECT_EQ(v.Stuecke(1), QList<QList<QPointF>>{Linie({9, 10})});
}

TEST_F(Aufzeichnung, TrendKeepsWhatAFullRecordKeeps) {
    frm_KVX &w = Mit(ZweiKanaele);
    m_offen = uhr.Jetzt().toMSecsSinceEpoch();
    w.Kontext.Aufzeichnung = instrument::Messaufzeichnung(3);
    Ticks(6);
    EXPECT_EQ(Verlauf(w).Stuecke(1), QList<QList<QPointF>>{Linie({4, 5, 6})});
}

// A long record: the plot holds a bounded number of points, every other one
// going each time it is full, and a break survives the thinning.
TEST_F(Aufzeichnung, LongTrendIsThinnedEvenlyAndKeepsItsBreak) {
    frm_KVX &w = Mit(ZweiKanaele);
    m_offen = uhr.Jetzt().toMSecsSinceEpoch();
    Ticks(99);
    EinmalStoeren(-5, 0);
    const int ticks = 3 * tabs::Verlaufsdiagramm::Grenze;
    Ticks(ticks - 99);
    const QList<QList<QPointF>> stuecke = Verlauf(w).Stuecke(1);
    ASSERT_EQ(stuecke.size(), 2);
    const double offen = static_cast<double>(m_offen);
    EXPECT_EQ(stuecke[0].front().x(), offen);
    EXPECT_LT(stuecke[0].back().x(), offen + 100 * 800);
    EXPECT_GT(stuecke[1].front().x(), offen + 100 * 800);
    const qsizetype punkte = stuecke[0].size() + stuecke[1].size();
    EXPECT_LE(punkte, tabs::Verlaufsdiagramm::Grenze);
    EXPECT_GT(punkte, tabs::Verlaufsdiagramm::Grenze / 2);
    // One record in every 2^k, the same step throughout.
    const double schritt = stuecke[0][1].x() - stuecke[0][0].x();
    EXPECT_GE(schritt, 4 * 800);
    for (const QList<QPointF> &s : stuecke) {
        for (qsizetype i = 1; i < s.size(); ++i) {
            EXPECT_EQ(s[i].x() - s[i - 1].x(), schritt) << i;
        }
    }
    EXPECT_EQ(std::fmod(stuecke[1].front().x() - offen, schritt), 0);
}

} // namespace
