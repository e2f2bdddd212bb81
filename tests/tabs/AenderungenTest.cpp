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
    // A 30-point curve whose point 4 the curve tab wrote as 31.4; `alt`
    // is the point's resistance before.
    tabs::TabAnwenderkennlinie &PunktVierGeschrieben(window::frm_KVX *&fenster, float &alt) {
        Thermometer t;
        t.punkte = 30;
        fenster = &Oeffne(t);
        tabs::TabAnwenderkennlinie &tab = Waehle(*fenster);
        alt = Widerstand(4);
        DrueckePunkt(tab, 4);
        Tippe(tab.txb_64Widerstand, "31.4");
        stand->ProtokollLoeschen();
        dialoge.antworten = {true};
        Klicke(tab.btn_64CopyEditToKVX);
        return tab;
    }
    int ausfaelle = 0;
};

TEST_F(Aenderungen, AWrittenCurveIsAnEntryAndRestoringItBringsTheOldCurveBack) {
    float alt = 0;
    window::frm_KVX *w = nullptr;
    PunktVierGeschrieben(w, alt);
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
    float alt = 0;
    window::frm_KVX *w = nullptr;
    PunktVierGeschrieben(w, alt);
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

TEST_F(Aenderungen, AfterARestoreTheWindowJournalsWhatTheInstrumentHoldsNotItsOldCopy) {
    float alt = 0;
    window::frm_KVX *fenster = nullptr;
    tabs::TabAnwenderkennlinie &tab = PunktVierGeschrieben(fenster, alt);
    window::frm_KVX &w = *fenster;
    ASSERT_FLOAT_EQ(Widerstand(4), 31.4f);

    // Instrument › Change history…, as the technician opens it, and restore.
    w.mnu_MAenderungen->trigger();
    auto *verlauf = mdi->findChild<window::frm_Aenderungen *>();
    ASSERT_NE(verlauf, nullptr);
    dialoge.antworten = {true};
    Klicke(verlauf->btn_Wiederherstellen);
    ASSERT_FLOAT_EQ(Widerstand(4), alt);

    // The next write from the window: its state before is the restored
    // curve, not the window's copy from before the restore.
    DrueckePunkt(tab, 5);
    Tippe(tab.txb_64Widerstand, QString::number(Widerstand(5) + 0.05, 'f', 4));
    dialoge.antworten = {true};
    Klicke(tab.btn_64CopyEditToKVX);
    const journal::Eintrag neu = journal::Aktuell()->Eintraege(3, 1).front();
    ASSERT_EQ(journal::Aktuell()->Eintraege(3).size(), 3u) << dialoge.Protokoll().toStdString();
    ASSERT_EQ(neu.art, "curve");
    EXPECT_EQ(neu.posten.at(7).vorher, dienste::Journalwert(alt));
    delete verlauf;
}

TEST_F(Aenderungen, AnInstrumentsHistoryHoldsTheWritesOfItsChannels) {
    // Channel 2's alarm is journalled under the address after the instrument's own.
    for (const int16_t adresse : {2, 3, 4, 5}) {
        dienste::Journaleintrag e;
        e.art = QStringLiteral("alarm limits");
        e.adresse = adresse;
        journal::Aktuell()->Schliesse(journal::Aktuell()->Beginne(e), e);
    }
    window::frm_Aenderungen zwei(3, nullptr, 2);
    ASSERT_EQ(zwei.grd_Eintraege->rowCount(), 2);
    EXPECT_EQ(zwei.grd_Eintraege->item(0, 1)->text(), "4");
    EXPECT_EQ(zwei.grd_Eintraege->item(1, 1)->text(), "3");
    window::frm_Aenderungen alle(0);
    EXPECT_EQ(alle.grd_Eintraege->rowCount(), 4);
}

} // namespace
