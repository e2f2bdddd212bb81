// The change history in the real program: a curve written from the curve
// tab is an entry with every point before and after, and restoring it puts
// the old curve back as an entry of its own.
#include "Kurventab.h"

#include "buslib/Umrechnung.h"
#include "journal/Journal.h"
#include "window/frm_Aenderungen.h"

#include <QFile>
#include <QPushButton>
#include <QTableWidget>

using testhilfe::Thermometer;

namespace {

class Aenderungen : public testhilfe::Kurventab {
protected:
    void SetUp() override {
        Kurventab::SetUp();
        for (const char *rest : {"", "-wal", "-shm"}) {
            QFile::remove(journal::Standardpfad() + QString::fromLatin1(rest));
        }
        journal::Einrichten({QStringLiteral("tester"), QStringLiteral("KVXKonfig"),
                             QStringLiteral("1.5.0"), QStringLiteral("COM2")},
                            [this](const QString &) { ++ausfaelle; });
    }
    void TearDown() override {
        journal::Beenden();
        Kurventab::TearDown();
    }
    float Widerstand(int punkt) {
        float r = 0;
        const auto &p = Geraet(3).Parameter;
        EXPECT_EQ(buslib::WorteZuFloat(p.Wort(0, 4 * punkt + 18), p.Wort(0, 4 * punkt + 19), r), 0);
        return r;
    }
    int ausfaelle = 0;
};

TEST_F(Aenderungen, AWrittenCurveIsAnEntryAndRestoringItBringsTheOldCurveBack) {
    Thermometer t;
    t.punkte = 30;
    window::frm_KVX &w = Oeffne(t);
    tabs::TabAnwenderkennlinie &tab = Waehle(w);
    const float alt = Widerstand(4);
    DrueckePunkt(tab, 4);
    Tippe(tab.txb_64Widerstand, "31.4");
    stand->ProtokollLoeschen();
    dialoge.antworten = {true};
    Klicke(tab.btn_64CopyEditToKVX);
    ASSERT_FLOAT_EQ(Widerstand(4), 31.4f);
    EXPECT_EQ(Aufrufe(248, 20), 0) << "the window's own read is the state before";

    window::frm_Aenderungen fenster(3);
    ASSERT_EQ(fenster.grd_Eintraege->rowCount(), 1);
    EXPECT_EQ(fenster.grd_Eintraege->item(0, 3)->text(), "curve");
    EXPECT_EQ(fenster.grd_Eintraege->item(0, 4)->text(), "OK");
    // Row 0 is the count, then resistance and temperature of each point.
    QTableWidget *p = fenster.grd_Posten;
    ASSERT_EQ(p->rowCount(), 1 + 2 * 30);
    EXPECT_EQ(p->item(7, 0)->text(), "R4");
    EXPECT_EQ(p->item(7, 1)->text(), dienste::Journalwert(alt));
    EXPECT_EQ(p->item(7, 3)->text(), dienste::Journalwert(31.4f));

    dialoge.antworten = {true};
    Klicke(fenster.btn_Wiederherstellen);
    EXPECT_FLOAT_EQ(Widerstand(4), alt) << "the old curve is back";
    ASSERT_EQ(fenster.grd_Eintraege->rowCount(), 2) << "the restore is an entry of its own";
    EXPECT_EQ(fenster.grd_Posten->item(7, 1)->text(), dienste::Journalwert(31.4f));
    EXPECT_EQ(ausfaelle, 0);
}

TEST_F(Aenderungen, AnotherInstrumentAtTheAddressIsNotRestoredInto) {
    Thermometer t;
    t.punkte = 30;
    window::frm_KVX &w = Oeffne(t);
    tabs::TabAnwenderkennlinie &tab = Waehle(w);
    DrueckePunkt(tab, 4);
    Tippe(tab.txb_64Widerstand, "31.4");
    dialoge.antworten = {true};
    Klicke(tab.btn_64CopyEditToKVX);
    // Another instrument answers at address 3 now.
    Geraet(3).Typkennung += 8;
    window::frm_Aenderungen fenster(3);
    dialoge.meldungen.clear();
    dialoge.antworten = {true};
    Klicke(fenster.btn_Wiederherstellen);
    EXPECT_FLOAT_EQ(Widerstand(4), 31.4f);
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(fenster.grd_Eintraege->rowCount(), 1);
}

} // namespace
