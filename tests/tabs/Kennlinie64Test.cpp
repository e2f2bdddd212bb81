// Tab 1 of a thermometer window: reading the user curve, the curve type, the
// point editor, the standard curves and the write with its checks.
#include "bus/Zugriff.h"
#include "buslib/Umrechnung.h"
#include "settings/Einstellungen.h"
#include "settings/Stuetzpunkte.h"
#include "tabs/Kurventext.h"
#include "texts/Texte.h"
#include "ui/Edition.h"

#include "Kurventab.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <set>

using tabs::TabAnwenderkennlinie;
using testhilfe::Thermometer;
using texts::HoleText;
using window::frm_KVX;

namespace {

class Kennlinie64 : public testhilfe::Kurventab {};

TEST_F(Kennlinie64, EntryWhileTheUserCurveIsInUseReadsItIntoBothCopies) {
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    EXPECT_TRUE(tab.opt_64User[0]->isChecked());
    EXPECT_TRUE(tab.Lin64UserAktiv);
    EXPECT_TRUE(tab.Lin64Geladen);
    EXPECT_EQ(w.Kennlinienpunkte, 50);
    EXPECT_EQ(tab.lbl_64DatensaetzeL->text(), "50");
    EXPECT_EQ(Punkt(tab, 1), QStringList({"1", "18.52008", "-200.000"}));
    EXPECT_EQ(Punkt(tab, 50), QStringList({"50", "390.48110", "850.000"}));
    EXPECT_EQ(tab.txb_64Widerstand->text(), "18.52008") << "row 1 stands in the edit boxes";
    EXPECT_TRUE(RotePunkte(tab).empty());
    EXPECT_FALSE(tab.btn_64CopyEditToKVX->isEnabled()) << "nothing to write";
    EXPECT_TRUE(tab.btn_64Pt100EN->isEnabled());
    EXPECT_FALSE(tab.lbl_64LastChange->isHidden());
    EXPECT_EQ(tab.lbl_64LastChange->text(),
              QLocale().toString(QDate(2025, 9, 16), QLocale::ShortFormat));
    EXPECT_FALSE(tab.Lin64Liest);
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
}

// How many points the curve grid showed each time it was painted.
class Zeilenzaehler : public QObject {
public:
    explicit Zeilenzaehler(QTableWidget *g) : m_gitter(g) {
        g->viewport()->installEventFilter(this);
    }
    std::set<int> gezeigt;
    bool eventFilter(QObject *, QEvent *ereignis) override {
        if (ereignis->type() == QEvent::Paint) {
            int n = 0;
            for (int z = 0; z < m_gitter->rowCount(); ++z) {
                const QTableWidgetItem *zelle = m_gitter->item(z, 2);
                n += zelle && !zelle->text().isEmpty() ? 1 : 0;
            }
            gezeigt.insert(n);
        }
        return false;
    }

private:
    QTableWidget *m_gitter;
};

TEST_F(Kennlinie64, GridFillsRowByRowWhileThePointsArrive) {
    frm_KVX &w = Oeffne();
    Zeilenzaehler zaehler(w.Seite<TabAnwenderkennlinie>()->grd_64DatenEdit);
    Waehle(w);
    int zwischenstaende = 0;
    for (int n : zaehler.gezeigt) {
        zwischenstaende += n > 0 && n < 50 ? 1 : 0;
    }
    EXPECT_GE(zwischenstaende, 40) << "the grid was painted while points were still coming";
}

TEST_F(Kennlinie64, CountNeverSetGivesFiftyPoints) {
    frm_KVX &w = Oeffne();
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
    s.Adresse = 3;
    s.Befehl = 248;
    s.Teilcode = 4 * 5 + 18;
    s.Anzahl = 1;
    stand->Stoere(s);
    s.Teilcode = 4 * 7 + 20;
    stand->Stoere(s);
    TabAnwenderkennlinie &tab = Waehle(w);
    EXPECT_EQ(Punkt(tab, 5), QStringList({"5", "---", "---"}));
    EXPECT_EQ(Punkt(tab, 7), QStringList({"7", "43.87642", "---"}));
    EXPECT_EQ(RotePunkte(tab), std::vector<int>({5, 7}));
    EXPECT_TRUE(Rot(tab, 5, 1) && Rot(tab, 5, 2));
    EXPECT_FALSE(Rot(tab, 7, 1));
    EXPECT_TRUE(tab.btn_64CopyEditToKVX->isEnabled());
    EXPECT_EQ(Meldungen(), QStringList({bus::HoleFehlertext(-23)}));
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Keins);
}

TEST_F(Kennlinie64, FailedCountIsShownInTheLabelAndABox) {
    frm_KVX &w = Oeffne();
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    s.Teilcode = 20;
    s.Ergebnis = -5;
    stand->Stoere(s);
    TabAnwenderkennlinie &tab = Waehle(w);
    EXPECT_EQ(tab.lbl_64DatensaetzeL->text(), bus::HoleFehlertext(-5));
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Kritisch);
    EXPECT_EQ(w.Kennlinienpunkte, 0);
    EXPECT_FALSE(tab.Lin64Geladen);
}

TEST_F(Kennlinie64, UnsupportedFirmwareIsNotRead) {
    frm_KVX &w = Oeffne();
    w.Daten.Firmwareversion = 20;
    w.Seite<tabs::TabAnwenderkennlinie>()->Lin64Laden();
    EXPECT_EQ(Meldungen(), QStringList({HoleText(747)}));
    EXPECT_EQ(w.Kennlinienpunkte, 0);
}

TEST_F(Kennlinie64, ChoosingAnOptionWritesTheCurveTypeAndReadsTheCurveOnce) {
    Thermometer t;
    t.kennlinienwahl = 4 | 1;
    frm_KVX &w = Oeffne(t);
    TabAnwenderkennlinie &tab = Waehle(w);
    Klicke(tab.opt_64User[1]);
    EXPECT_EQ(Geschrieben(0), std::vector<int32_t>({1})) << "bit 2 cleared, the others kept";
    EXPECT_FALSE(tab.Lin64UserAktiv);
    EXPECT_FALSE(tab.btn_64UserTabOpen->isEnabled());
    Klicke(tab.opt_64User[0]);
    EXPECT_EQ(Geschrieben(0), std::vector<int32_t>({1, 5}));
    EXPECT_TRUE(tab.btn_64Pt100EN->isEnabled());
    EXPECT_EQ(Geschrieben(20).size(), 0u);
    int lesungen = 0;
    for (const auto &a : stand->Protokoll()) {
        lesungen += a.Befehl == 248 && a.WertEin == 20 ? 1 : 0;
    }
    EXPECT_EQ(lesungen, 1) << "the curve is read once per window";
}

TEST_F(Kennlinie64, StandardCurveInUseStillReadsTheCurveWhenTheUserCurveIsChosen) {
    Thermometer t;
    t.kennlinienwahl = 0;
    frm_KVX &w = Oeffne(t);
    TabAnwenderkennlinie &tab = Waehle(w);
    EXPECT_TRUE(tab.opt_64User[1]->isChecked());
    EXPECT_FALSE(tab.Lin64Geladen);
    EXPECT_FALSE(tab.btn_64UserTabOpen->isEnabled());
    Klicke(tab.opt_64User[0]);
    EXPECT_EQ(Geschrieben(0), std::vector<int32_t>({4}));
    EXPECT_TRUE(tab.Lin64Geladen);
    EXPECT_EQ(w.Kennlinienpunkte, 50);
}

TEST_F(Kennlinie64, LoggerRecordsKeepTheCurveType) {
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    w.Daten.LoggerDatenVorhanden = true;
    Klicke(tab.opt_64User[1]);
    EXPECT_EQ(Meldungen(), QStringList({HoleText(748)}));
    EXPECT_TRUE(tab.opt_64User[0]->isChecked()) << "the option goes back";
    EXPECT_TRUE(Geschrieben(0).empty());
}

struct Editfall {
    const char *name;
    bool widerstand;
    const char *eingabe;
    const char *zelle; // the cell afterwards
    int text;          // the message's second text, 0 for none, -1 for text 714 alone
    bool rot;
    ui::Symbol symbol = ui::Symbol::Information; // of the message
};

class Punkteditor : public Kennlinie64, public ::testing::WithParamInterface<Editfall> {};

TEST_P(Punkteditor, TakesValuesInsideTheBoundsOnly) {
    const Editfall &f = GetParam();
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    DrueckePunkt(tab, 3);
    EXPECT_EQ(tab.Lin64EditZeile, 3);
    EXPECT_EQ(tab.txb_64nr->text(), "3");
    QLineEdit *box = f.widerstand ? tab.txb_64Widerstand : tab.txb_64Temperatur;
    Tippe(box, QString::fromUtf8(f.eingabe));
    EXPECT_EQ(Punkt(tab, 3)[f.widerstand ? 1 : 2], QString::fromUtf8(f.zelle));
    if (f.text == 0) {
        EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    } else {
        const QString text =
            f.text < 0 ? HoleText(714) : HoleText(714) + tabs::Zeilenumbruch() + HoleText(f.text);
        EXPECT_EQ(Meldungen(), QStringList({text}));
        EXPECT_EQ(dialoge.meldungen[0].symbol, f.symbol);
    }
    EXPECT_EQ(Rot(tab, 3, f.widerstand ? 1 : 2), f.rot);
}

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
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Thermometer t;
    t.punkte = 30;
    frm_KVX &w = Oeffne(t);
    TabAnwenderkennlinie &tab = Waehle(w);
    Klicke(tab.btn_64Pt100EN);
    EXPECT_EQ(tab.grd_64DatenEdit->rowCount(), 50);
    EXPECT_EQ(Punkt(tab, 1), QStringList({"1", "18,52008", "-200,000"}));
    EXPECT_EQ(Punkt(tab, 10), QStringList({"10", "56,19300", "-110,000"}));
    EXPECT_EQ(Punkt(tab, 17), QStringList({"17", "100,00000", "0,000"}));
    EXPECT_EQ(Punkt(tab, 50), QStringList({"50", "390,48110", "850,000"}));
    EXPECT_TRUE(RotePunkte(tab).empty()) << "the instrument holds the same points";

    // The nickel curve is kept hidden; its command still fills the grid.
    EXPECT_TRUE(tab.btn_64Ni100->isHidden());
    tab.btn_64Ni100->click();
    EXPECT_EQ(Punkt(tab, 1), QStringList({"1", "69,52045", "-60,000"}));
    EXPECT_EQ(Punkt(tab, 17), QStringList({"17", "100,00000", "0,000"}));
    EXPECT_EQ(Punkt(tab, 50)[1], tabs::RechenWiderstandText(curves::Ni100DIN(340)));
    EXPECT_TRUE(Punkt(tab, 50)[1].endsWith("0"));
    EXPECT_EQ(RotePunkte(tab).size(), 29u)
        << "the instrument's 30 points are compared; at 0 °C both curves agree";
}

// The references of the adjustment frame, set as if captured.
void Erfasst(TabAnwenderkennlinie &tab) {
    tab.Abgleich->txb_64akt_Tist->setText("21.50000");
    tab.Abgleich->txb_64akt_Tsoll->setText("21.400");
    tab.Abgleich->lbl_64Res->setText("108.40000");
}

TEST_F(Kennlinie64, NoToTheQuestionLeavesEverythingAlone) {
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    Klicke(tab.btn_64Pt100EN);
    tab.SetzeZelle(4, 1, "31.40000");
    tab.Lin64Markieren();
    Erfasst(tab);
    stand->ProtokollLoeschen();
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
    Tippe(tab.txb_64Widerstand, "31.4");
    EXPECT_EQ(RotePunkte(tab), std::vector<int>({4}));
    Erfasst(tab);
    uhr.Vorruecken(3600 * 1000);
    stand->ProtokollLoeschen();
    dialoge.antworten = {true};
    Klicke(tab.btn_64CopyEditToKVX);

    EXPECT_EQ(Geschrieben(249), std::vector<int32_t>({4711}));
    EXPECT_EQ(Geschrieben(20), std::vector<int32_t>({50}));
    EXPECT_EQ(Geschrieben(21), std::vector<int32_t>({0}));
    EXPECT_EQ(Geschrieben(4 * 30 + 21).size(), 1u) << "every point of the curve";
    EXPECT_EQ(Geschrieben(4 * 31 + 18).size(), 0u);
    float r = 0;
    buslib::Geraet &g = Geraet(3);
    ASSERT_EQ(buslib::WorteZuFloat(g.Parameter.Wort(0, 34), g.Parameter.Wort(0, 35), r), 0);
    EXPECT_FLOAT_EQ(r, 31.4f);
    EXPECT_FLOAT_EQ(tab.Lin64Widerstand[3], 31.4f);
    EXPECT_TRUE(RotePunkte(tab).empty());
    EXPECT_FALSE(tab.btn_64CopyEditToKVX->isEnabled());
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
    f.vorbereiten(Geraet(3), tab);
    Erfasst(tab);
    stand->ProtokollLoeschen();
    dialoge.antworten = {true};
    tab.btn_64CopyEditToKVX_Click();
    EXPECT_EQ(Meldungen(), f.text ? QStringList({HoleText(f.text)}) : QStringList());
    EXPECT_EQ(!Geschrieben(20).empty(), f.geschrieben);
    if (f.markiertePunkt) {
        EXPECT_EQ(tab.grd_64DatenEdit->currentRow(), f.markiertePunkt - 1);
        EXPECT_EQ(tab.grd_64DatenEdit->currentColumn(), 1);
    }
    EXPECT_EQ(tab.Abgleich->txb_64akt_Tist->text(), "---") << "every outcome but No resets";
}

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
    t.kanal = R"(, "Offset": 0.1)";
    frm_KVX &w = Oeffne(t);
    TabAnwenderkennlinie &tab = Waehle(w);
    tab.SetzeZelle(5, 1, "31.4");
    tab.Lin64Markieren();
    // Capturing a reference offers to clear them too, but goes on either way.
    dialoge.antworten = {false, false, true, false, false};
    Referenz(tab, "0", "0");
    Referenz(tab, "100", "100");
    EXPECT_EQ(tab.Abgleich->grd_64Regression->rowCount(), 2);
    stand->ProtokollLoeschen();
    Klicke(tab.btn_64CopyEditToKVX);
    Klicke(tab.Rechnung->btn_64_2pt);
    ASSERT_EQ(dialoge.fragen.size(), 5);
    EXPECT_EQ(dialoge.fragen[2].text, HoleText(771));
    EXPECT_EQ(dialoge.fragen[3].text, HoleText(773));
    EXPECT_EQ(dialoge.fragen[4].text, HoleText(773));
    EXPECT_EQ(Schreibzugriffe(), 0);
    EXPECT_EQ(Punkt(tab, 5)[1], "31.4") << "no calculation either";
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
}

TEST_F(Kennlinie64, FailedWriteIsReportedAndTheFailedPointsStayRed) {
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    Klicke(tab.btn_64Pt100EN);
    for (int i = 1; i <= 50; ++i) {
        tab.SetzeZelle(i, 2, tabs::TemperaturText(i - 201));
    }
    tab.Lin64Markieren();
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    s.Teilcode = 256 + 4 * 10 + 20;
    s.Anzahl = 1;
    stand->Stoere(s);
    dialoge.antworten = {true};
    Klicke(tab.btn_64CopyEditToKVX);
    EXPECT_EQ(Meldungen(), QStringList({bus::HoleFehlertext(-23)}));
    std::vector<int> rot;
    for (int i = 10; i <= 50; ++i) {
        rot.push_back(i);
    }
    EXPECT_EQ(RotePunkte(tab), rot) << "points 1 to 9 reached the instrument";
    EXPECT_TRUE(tab.btn_64CopyEditToKVX->isEnabled());
    EXPECT_FLOAT_EQ(tab.Lin64Temperatur[8], -192.0f);
    EXPECT_FLOAT_EQ(tab.Lin64Temperatur[9], -110.0f) << "the instrument kept its point 10";

    // Written again, the rest goes in.
    dialoge.antworten = {true};
    Klicke(tab.btn_64CopyEditToKVX);
    EXPECT_TRUE(RotePunkte(tab).empty());
}

TEST_F(Kennlinie64, WriteEnableCodeFromTheSettings) {
    settings::Schreibe(ui::Produktname(), "Interface", "WriteEnableCode", "1234");
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    tab.SetzeZelle(5, 1, "31.4");
    tab.Lin64Markieren();
    dialoge.antworten = {true};
    Klicke(tab.btn_64CopyEditToKVX);
    EXPECT_EQ(Geschrieben(249), std::vector<int32_t>({1234}));
    EXPECT_EQ(Meldungen(), QStringList({bus::HoleFehlertext(-13)})) << "the instrument refuses it";
    EXPECT_EQ(RotePunkte(tab), std::vector<int>({5}));
    EXPECT_EQ(settings::LeseFreigabecode(), 1234);
    settings::Schreibe(ui::Produktname(), "Interface", "WriteEnableCode", "70000");
    EXPECT_EQ(settings::LeseFreigabecode(), settings::STANDARD_FREIGABECODE);
}

class Aenderungsdatum : public Kennlinie64, public ::testing::WithParamInterface<int> {};

TEST_P(Aenderungsdatum, ShownFromFirmwareThirteenAfterReadingAndWriting) {
    Thermometer t;
    t.firmware = GetParam();
    frm_KVX &w = Oeffne(t);
    TabAnwenderkennlinie &tab = Waehle(w);
    const bool datum = GetParam() >= 13;
    EXPECT_EQ(!tab.lbl_64LastChange->isHidden(), datum);
    EXPECT_EQ(!tab.lbl_64cLastChange->isHidden(), datum);
    tab.SetzeZelle(5, 1, "31.4");
    tab.Lin64Markieren();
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
    t.weitere = R"(}, {"Adresse": 4, "Typkennung": "0x32510001", "Firmware": 15,
                  "Anwenderkennlinie": {"Punkte": [[18.52008, -200], [390.4811, 850]]},
                  "Parameter": {"0": 4}, "Kanaele": [{}])";
    frm_KVX &a = Oeffne(t);
    frm_KVX &b = OeffneAdresse(4);
    TabAnwenderkennlinie &tabB = Waehle(b);
    a.Aktivieren();
    TabAnwenderkennlinie &tabA = Waehle(a);
    ASSERT_FALSE(tabA.Rechnung->chk_WerkskalibrierscheinZT->isHidden());
    Klicke(tabA.Rechnung->chk_WerkskalibrierscheinZT);
    EXPECT_TRUE(settings::WerkskalibrierscheinAktiv());

    b.Aktivieren();
    EXPECT_TRUE(tabB.Rechnung->chk_WerkskalibrierscheinZT->isChecked());
    Referenz(tabB, "0", "0");
    Referenz(tabB, "100", "100");
    Referenz(tabB, "200", "200");
    tabB.Rechnung->chk_RegressionLimit->setChecked(false);
    Klicke(tabB.Rechnung->btn_64_r2);
    EXPECT_EQ(Punkt(tabB, 2)[2], "-180.000") << "the factory-certificate list";
    EXPECT_EQ(Punkt(tabB, 11)[2], "-10.000");
}

TEST_F(Kennlinie64, FactoryCheckBoxesOnlyInTheFactoryEdition) {
    frm_KVX &w = Oeffne();
    TabAnwenderkennlinie &tab = Waehle(w);
    EXPECT_TRUE(tab.Rechnung->chk_WerkskalibrierscheinZT->isHidden());
    EXPECT_TRUE(tab.Rechnung->chk_CallendarVanDusen->isHidden());
    ui::SetzeEdition("KVXKonfig", "KVXKonfig_ZT");
    w.Aktivieren();
    EXPECT_FALSE(tab.Rechnung->chk_WerkskalibrierscheinZT->isHidden());
    EXPECT_FALSE(tab.Rechnung->chk_CallendarVanDusen->isHidden());
}

} // namespace
