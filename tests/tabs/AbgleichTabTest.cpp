// The adjustment frame of tab 1: measuring the sensor, the reference table
// and the six calculations, on the window as a technician works it; and the
// whole adjustment on the default bench, from the first click to the curve
// read back from the instrument.
#include "bus/Zugriff.h"
#include "tabs/Kurventext.h"
#include "texts/Texte.h"
#include "ui/Edition.h"

#include "Kurventab.h"

#include <QApplication>
#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using tabs::TabAnwenderkennlinie;
using testhilfe::Thermometer;
using texts::HoleText;
using window::frm_KVX;

namespace {

// The fixture keeps the window it opened, so tests can check its measuring flag after a click.
class Abgleich : public testhilfe::Kurventab {
protected:
    // The window on the thermometer with tab 1 selected and its curve read.
    TabAnwenderkennlinie &Tab(const Thermometer &t = {}) {
        frm_KVX &w = Oeffne(t);
        fenster = &w;
        return Waehle(w);
    }
    int Referenzen(const TabAnwenderkennlinie &tab) const {
        // Counted as rows of the regression grid, so a row deleted there lowers the count.
        return tab.Abgleich->grd_64Regression->rowCount();
    }
    // Null until Tab is called.
    frm_KVX *fenster = nullptr;
};

// One measurement case: the thermometer's temperature and deviation, and the expected resistance
// label, T ist field and single message, where an empty message means none.
struct Messfall {
    const char *name;
    double temperatur;
    double abweichung;
    const char *widerstand;
    const char *tIst;
    const char *meldung;
};

class Messung : public Abgleich, public ::testing::WithParamInterface<Messfall> {};

TEST_P(Messung, WaitsNineSecondsAndTurnsTheResistanceIntoTIst) {
    const Messfall &f = GetParam();
    Thermometer t;
    t.temperatur = f.temperatur;
    t.abweichung = f.abweichung;
    TabAnwenderkennlinie &tab = Tab(t);
    const qint64 vorher = uhr.GewartetMs();
    Klicke(tab.Abgleich->btn_64ReadR);
    // Measured against the reading before the click, so waits while opening the window do not
    // count.
    EXPECT_EQ(uhr.GewartetMs() - vorher, 9000);
    EXPECT_EQ(Geschrieben(12), std::vector<int32_t>({0x4D52}));
    EXPECT_EQ(tab.Abgleich->lbl_64Res->text(), f.widerstand);
    EXPECT_EQ(tab.Abgleich->txb_64akt_Tist->text(), f.tIst);
    // An empty message in the case means no message at all.
    EXPECT_EQ(Meldungen(), *f.meldung ? QStringList({f.meldung}) : QStringList());
    for (const auto &m : dialoge.meldungen) {
        EXPECT_EQ(m.symbol, ui::Symbol::Keins) << "a plain box";
    }
    // The measuring flag is cleared again, also when the value is below the curve.
    EXPECT_FALSE(fenster->KVX64_ReadR_Active);
}

// AboveTheIcePoint: 0 °C with deviation 0.1 reads 100 + 0.1 = 100.10000 ohm, which the curve turns
// into 0.25606. BelowTheCurve: 18.52008 - 0.1 = 18.42008 lies below the first point, so T ist gets
// the sentinel and the message names that minimum.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Messung,
    ::testing::Values(Messfall{"AboveTheIcePoint", 0, 0.1, "100.10000", "0.25606", ""},
                      Messfall{"FirstPointOfTheCurve", -200, 0, "18.52008", "-200.00000", ""},
                      Messfall{"BelowTheCurve", -200, -0.1, "18.42008", "-99999999.00000",
                               "geht nicht, min 18.52008"}),
    [](const auto &i) { return std::string(i.param.name); });

// Paints of the progress window's bar, with the text the bar showed.
class Malbeobachter : public QObject {
public:
    // Bar texts of each paint, in order and with repeats.
    QStringList texte;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override {
        // Matched by object name alone, so only the progress window's bar is counted.
        if (ereignis->type() == QEvent::Paint && objekt->objectName() == "pgb_Fortschritt") {
            texte << static_cast<QProgressBar *>(objekt)->text();
        }
        // Returns false so every event still reaches its widget.
        return false;
    }
};

TEST_F(Abgleich, MeasurementCountsDownInTheProgressWindowWhileThePaintingGoesOn) {
    TabAnwenderkennlinie &tab = Tab();
    auto *fortschritt = mdi->findChild<QWidget *>("frm_WaitProgress");
    Malbeobachter beobachter;
    // Installed on the application, the filter sees the paints of every widget, the bar in the
    // progress window among them.
    qApp->installEventFilter(&beobachter);
    Klicke(tab.Abgleich->btn_64ReadR);
    qApp->removeEventFilter(&beobachter);
    // Several paints show the same text; dropping repeats leaves one entry per second counted
    // down.
    beobachter.texte.removeDuplicates();
    EXPECT_EQ(beobachter.texte,
              QStringList({"9 s", "8 s", "7 s", "6 s", "5 s", "4 s", "3 s", "2 s", "1 s"}));
    EXPECT_EQ(fortschritt->windowTitle(), HoleText(939));
    EXPECT_FALSE(fortschritt->isVisible()) << "closed when the measurement is done";
    EXPECT_NE(tab.Abgleich->lbl_64Res->text(), "---");
}

// After the measurement the set value takes what is typed, not "---" and it.
TEST_F(Abgleich, AfterTheMeasurementTypingReplacesTheSetValue) {
    TabAnwenderkennlinie &tab = Tab();
    // Made active so that the typed keys reach a line edit in an active window.
    QApplication::setActiveWindow(tab.window());
    Klicke(tab.Abgleich->btn_64ReadR);
    QLineEdit *soll = tab.Abgleich->txb_64akt_Tsoll;
    ASSERT_EQ(soll->text(), "---");
    QTest::keyClicks(soll, "21.60");
    EXPECT_EQ(soll->text(), "21.60");
}

TEST_F(Abgleich, TabReachesEveryCommandAndLeavesEachGridAtOnce) {
    TabAnwenderkennlinie &tab = Tab();
    // A reference, a pressed point and an edited resistance enable the copy button, so every
    // control in the list below can take focus.
    Referenz(tab, "0", "0");
    DrueckePunkt(tab, 4);
    Tippe(tab.txb_64Widerstand, "31.4");
    ASSERT_TRUE(tab.btn_64CopyEditToKVX->isEnabled());
    QApplication::setActiveWindow(tab.window());
    tab.Abgleich->txb_64akt_Tist->setFocus();
    QList<QWidget *> reihe;
    // Sixty presses, with the focus recorded before each, walk far enough round the chain to pass
    // every listed control.
    for (int i = 0; i < 60; ++i) {
        reihe << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const tabs::Abgleichtabelle &a = *tab.Abgleich;
    for (QWidget *w : std::initializer_list<QWidget *>{
             a.btn_64ReadR, a.btn_64GetRef, a.grd_64Regression, a.btn_64DelSel,
             tab.Rechnung->btn_64_1pt, tab.btn_64Pt100EN, tab.btn_64UserTabOpen,
             tab.txb_64Widerstand, tab.txb_64Temperatur, tab.grd_64DatenEdit,
             tab.btn_64CopyEditToKVX}) {
        EXPECT_TRUE(reihe.contains(w)) << w->objectName().toStdString();
    }
    // Two equal neighbours would mean a Tab press kept the focus in the same widget, as a grid
    // swallowing the key would.
    for (int i = 1; i < reihe.size(); ++i) {
        EXPECT_NE(reihe[i], reihe[i - 1])
            << "Tab stays in " << reihe[i]->objectName().toStdString();
    }
    const auto tabelle = reihe.indexOf(a.grd_64Regression);
    ASSERT_GE(tabelle, 0);
    // value() returns null past the end, so a grid last in the chain also fails here.
    EXPECT_EQ(reihe.value(tabelle + 1), a.btn_64DelSel) << "the table before its delete button";
}

TEST_F(Abgleich, MeasurementWithoutValueOrAnswer) {
    TabAnwenderkennlinie &tab = Tab();
    // With this error value on the channel of instrument 3, the measurement gives T ist -999999
    // and no resistance.
    Geraet(3).Kanaele[0].Fehlerwert = 100000002;
    Klicke(tab.Abgleich->btn_64ReadR);
    EXPECT_EQ(tab.Abgleich->txb_64akt_Tist->text(), "-999999");
    EXPECT_EQ(tab.Abgleich->lbl_64Res->text(), "---");

    // A scripted failure: instrument 3 answers command 248 with sub-code 256 + 12.
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    s.Teilcode = 256 + 12;
    stand->Stoere(s);
    const qint64 vorher = uhr.GewartetMs();
    Klicke(tab.Abgleich->btn_64ReadR);
    // The failure comes before the trigger, so the 9 s wait is skipped.
    EXPECT_EQ(uhr.GewartetMs(), vorher) << "no wait without a trigger";
    // Shown as the text of error -23.
    EXPECT_EQ(Meldungen(), QStringList({bus::HoleFehlertext(-23)}));
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Keins);
    EXPECT_FALSE(fenster->KVX64_ReadR_Active);
}

TEST_F(Abgleich, ReferencesComeSortedWithTheirResistance) {
    Thermometer t;
    t.abweichung = 0.1;
    TabAnwenderkennlinie &tab = Tab(t);
    // A typed reference (T ist 100, T soll 100.5) and then a measured one at the ice point; the
    // grid orders them by T ist, so the measured one comes first.
    Referenz(tab, "100", "100.5");
    Klicke(tab.Abgleich->btn_64ReadR);
    Tippe(tab.Abgleich->txb_64akt_Tsoll, "0", false);
    Klicke(tab.Abgleich->btn_64GetRef);
    QTableWidget *g = tab.Abgleich->grd_64Regression;
    ASSERT_EQ(g->rowCount(), 2);
    // The residual is taken against the grid, which still holds the curve
    // that made each T ist: so it is T soll - T ist, before any calculation.
    EXPECT_EQ(Zeile(g, 0), QStringList({"0.25606", "100.10000", "0.000", "-0.256"})) << "measured";
    EXPECT_EQ(Zeile(g, 1), QStringList({"100.00000", "138.50550", "100.500", "0.500"}))
        << "from the curve";

    // A typed T ist has no measured resistance.
    Klicke(tab.Abgleich->btn_64ReadR);
    // Typing into T ist after a measurement drops the measured resistance.
    Tippe(tab.Abgleich->txb_64akt_Tist, "5", false);
    EXPECT_EQ(tab.Abgleich->lbl_64Res->text(), "---");

    // Outside the curve nothing is added.
    Referenz(tab, "-250", "-250");
    EXPECT_EQ(Meldungen(), QStringList({"geht nicht, min -200"}));
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Keins);
    Referenz(tab, "x", "3");
    EXPECT_EQ(Meldungen().last(), HoleText(714));
    EXPECT_EQ(g->rowCount(), 2);

    // Entering a row takes it back into the capture fields; deleting drops it.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(1, 1)).center());
    EXPECT_EQ(tab.Abgleich->txb_64akt_Tsoll->text(), "100.500");
    EXPECT_EQ(tab.Abgleich->lbl_64Res->text(), "138.50550");
    Klicke(tab.Abgleich->btn_64DelSel);
    ASSERT_EQ(g->rowCount(), 1);
    // The measured row is left, with T soll 0.
    EXPECT_EQ(Zeile(g, 0)[2], "0.000");
}

TEST_F(Abgleich, CommandsFollowTheNumberOfReferences) {
    TabAnwenderkennlinie &tab = Tab();
    const tabs::Abgleichrechnung &r = *tab.Rechnung;
    // The enabled state expected for each calculation control.
    struct Stand {
        bool einPunkt, zweiPunkt, r2, r3, koeffizienten, r4;
    };
    // Row n is for n references: 1 enables one point, 2 two points, 3 order 2 with its limit box,
    // 4 adds order 3 and the coefficients, 5 has order 4 in place of the coefficients.
    const Stand erwartet[] = {
        {false, false, false, false, false, false}, {true, false, false, false, false, false},
        {false, true, false, false, false, false},  {false, false, true, false, false, false},
        {false, false, true, true, true, false},    {false, false, true, true, false, true}};
    for (int n = 0; n <= 5; ++n) {
        if (n > 0) {
            // References at 50, 100, ... 250, each at its own temperature.
            Referenz(tab, QString::number(50 * n), QString::number(50 * n));
        }
        SCOPED_TRACE(n);
        ASSERT_EQ(Referenzen(tab), n);
        const Stand &e = erwartet[n];
        EXPECT_EQ(r.btn_64_1pt->isEnabled(), e.einPunkt);
        EXPECT_EQ(r.btn_64_2pt->isEnabled(), e.zweiPunkt);
        EXPECT_EQ(r.btn_64_r2->isEnabled(), e.r2);
        EXPECT_EQ(r.chk_RegressionLimit->isEnabled(), e.r2);
        EXPECT_EQ(r.btn_64_r3->isEnabled(), e.r3);
        EXPECT_EQ(r.btn_64_CvD_Coeff->isEnabled(), e.koeffizienten);
        EXPECT_EQ(r.btn_64_r4->isEnabled(), e.r4);
    }
    // Order 4 needs five references; started with four it is refused.
    tab.Abgleich->grd_64Regression->setCurrentCell(0, 0);
    Klicke(tab.Abgleich->btn_64DelSel);
    tab.Rechnung->Regression(4);
    EXPECT_EQ(Meldungen(), QStringList({"at least 5 reference values are necessary"}));
    EXPECT_TRUE(RotePunkte(tab).empty()) << "the grid is left alone";
}

TEST_F(Abgleich, OnePointShiftsThePt100TableByTheMeasuredOffset) {
    Thermometer t;
    t.abweichung = 0.1;
    TabAnwenderkennlinie &tab = Tab(t);
    Klicke(tab.Abgleich->btn_64ReadR);
    Tippe(tab.Abgleich->txb_64akt_Tsoll, "0", false);
    Klicke(tab.Abgleich->btn_64GetRef);
    Klicke(tab.Rechnung->btn_64_1pt);
    // The 0.1 ohm offset is added to every point: 18.52008 becomes 18.62008 at -200, 100 becomes
    // 100.10000 at 0 and 138.50550 becomes 138.60550 at 100.
    EXPECT_EQ(Punkt(tab, 1), QStringList({"1", "18.62008", "-200.000"}));
    EXPECT_EQ(Punkt(tab, 17), QStringList({"17", "100.10000", "0.000"}));
    EXPECT_EQ(Punkt(tab, 23), QStringList({"23", "138.60550", "100.000"}));
    // All 50 points are listed, as the shift changes each of them.
    EXPECT_EQ(RotePunkte(tab).size(), 50u);
    EXPECT_TRUE(tab.btn_64CopyEditToKVX->isEnabled());
    EXPECT_EQ(tab.txb_64Widerstand->text(), "18.62008") << "the point editor follows the grid";
}

TEST_F(Abgleich, TwoPointsOnTheStandardGiveTheStandardBack) {
    TabAnwenderkennlinie &tab = Tab();
    Referenz(tab, "100", "100");
    Referenz(tab, "0", "0");
    Klicke(tab.Rechnung->btn_64_2pt);
    // References lying on the table change no point, so none is listed and the copy button stays
    // off.
    EXPECT_TRUE(RotePunkte(tab).empty());
    EXPECT_FALSE(tab.btn_64CopyEditToKVX->isEnabled());
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
}

TEST_F(Abgleich, TwoPointsAtOneTemperatureAreARunTimeError) {
    TabAnwenderkennlinie &tab = Tab();
    tab.SetzeZelle(3, 2, "-175.000"); // the Pt100 table comes first and puts it right
    Referenz(tab, "0", "0");
    // Both references have T soll 0, with T ist 0 and 5.
    Referenz(tab, "5", "0");
    Klicke(tab.Rechnung->btn_64_2pt);
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Warnung);
    // Reported as a warning with the run-time error's number and text.
    EXPECT_EQ(dialoge.meldungen[0].text, "Error 11: Division by zero");
    EXPECT_TRUE(RotePunkte(tab).empty()) << "the grid keeps the Pt100 table";
}

TEST_F(Abgleich, LimitedRegressionIsFlatBeyondTheWidenedRange) {
    TabAnwenderkennlinie &tab = Tab();
    Referenz(tab, "0", "0");
    Referenz(tab, "100", "100");
    Referenz(tab, "200", "200");
    // The limit box starts checked.
    ASSERT_TRUE(tab.Rechnung->chk_RegressionLimit->isChecked());
    Klicke(tab.Rechnung->btn_64_r2);
    // The references span 0 to 200; widened by 20 on each side that gives -20 and 220, and every
    // point beyond takes the edge temperature and one shared resistance.
    for (int i = 1; i <= 15; ++i) {
        EXPECT_EQ(Punkt(tab, i)[2], "-20.000") << i;
        EXPECT_EQ(Punkt(tab, i)[1], Punkt(tab, 15)[1]) << i;
    }
    EXPECT_EQ(Punkt(tab, 16)[2], "-5.000");
    EXPECT_EQ(Punkt(tab, 28)[2], "200.000");
    for (int i = 29; i <= 50; ++i) {
        EXPECT_EQ(Punkt(tab, i)[2], "220.000") << i;
        EXPECT_EQ(Punkt(tab, i)[1], Punkt(tab, 29)[1]) << i;
    }
    // Point 17, at 0 °C, keeps 100 ohm, since the references lie on the standard curve.
    EXPECT_EQ(Punkt(tab, 17)[1], "100.00000");
}

TEST_F(Abgleich, RegressionOnTooNarrowASpanIsRefusedAndLeavesTheGrid) {
    TabAnwenderkennlinie &tab = Tab();
    // Five distinct temperatures from 300 to 304 span only 4 K, less than the 5 K order 3 asks
    // for.
    for (const char *t : {"300", "301", "302", "303", "304"}) {
        Referenz(tab, t, t);
    }
    Klicke(tab.Rechnung->btn_64_r3);
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Information);
    EXPECT_EQ(dialoge.meldungen[0].text,
              "Regression of order 3 refused: the references lie at 5 distinct temperatures "
              "spanning 4.000 K. It needs at least 4 distinct temperatures spanning at least 5 K, "
              "or the curve swings between and beside the references.");
    EXPECT_TRUE(RotePunkte(tab).empty()) << "the grid keeps its curve";
}

struct Eisfall {
    const char *name;
    const char *tEis;
    bool besteht;
};

class Eispunktpruefung : public Abgleich, public ::testing::WithParamInterface<Eisfall> {};

TEST_P(Eispunktpruefung, CallendarVanDusenNeedsTheIcePointSecond) {
    // Set before the window opens; the Callendar-Van Dusen controls start hidden until the box is
    // ticked.
    ui::SetzeEdition("KVXKonfig", "KVXKonfig_ZT");
    TabAnwenderkennlinie &tab = Tab();
    tabs::Abgleichrechnung &r = *tab.Rechnung;
    ASSERT_TRUE(r.btn_64_CvD->isHidden());
    // Ticking the box shows the Callendar-Van Dusen button in place of the order-2 regression.
    Klicke(r.chk_CallendarVanDusen);
    EXPECT_FALSE(r.btn_64_CvD->isHidden());
    EXPECT_TRUE(r.btn_64_r2->isHidden());
    EXPECT_EQ(r.txb_64_CvD_A->text(), "3.90800E-03") << "the user's separator";
    Referenz(tab, "-100", "-100");
    // The ice-point reference's T soll: 0.005 still counts as 0 °C, 0.01 no longer does.
    Referenz(tab, "0", GetParam().tEis);
    Referenz(tab, "100", "100");
    Referenz(tab, "200", "200");
    Klicke(r.btn_64_CvD_Coeff);
    if (!GetParam().besteht) {
        EXPECT_EQ(Meldungen(), QStringList({"der zweit tiefste Messwert muß 0°C sein"}));
        EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Keins);
        // A refused fit leaves the coefficient A as it was.
        EXPECT_EQ(r.txb_64_CvD_A->text(), "3.90800E-03");
        return;
    }
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    EXPECT_EQ(r.txb_64_CvD_R0->text(), "100");
    // On the standard curve the fit returns A 3.9083e-3 and B -5.775e-7 within the tolerances.
    EXPECT_NEAR(r.txb_64_CvD_A->text().toDouble(), 3.9083e-3, 1e-6);
    EXPECT_NEAR(r.txb_64_CvD_B->text().toDouble(), -5.775e-7, 1e-8);
    Klicke(r.btn_64_CvD);
    EXPECT_EQ(Punkt(tab, 17)[1], "100.00000");
    // Point 23 lies at 100 °C, where the standard table has 138.5055 ohm.
    EXPECT_NEAR(Punkt(tab, 23)[1].toDouble(), 138.5055, 2e-3);
    EXPECT_EQ(Punkt(tab, 23)[2], "100.000") << "the temperatures stay";
}

INSTANTIATE_TEST_SUITE_P(Faelle, Eispunktpruefung,
                         ::testing::Values(Eisfall{"HalfAHundredth", "0.005", true},
                                           Eisfall{"AHundredth", "0.01", false}),
                         [](const auto &i) { return std::string(i.param.name); });

// One calculation run end to end: the temperatures measured as references and the clicks that
// compute and apply the curve.
struct Verfahren {
    const char *name;
    std::vector<double> temperaturen;
    void (*rechnen)(tabs::Abgleichrechnung &);
};

class AmStandardstand : public Abgleich, public ::testing::WithParamInterface<Verfahren> {};

TEST_P(AmStandardstand, FromTheFirstClickToTheCurveInTheInstrument) {
    ui::SetzeEdition("KVXKonfig", "KVXKonfig_ZT");
    // The default bench, whose thermometer sits at address 1.
    Bank();
    frm_KVX &w = OeffneAdresse(1);
    TabAnwenderkennlinie &tab = Waehle(w);
    // The thermometer starts on the standard curve; choosing the user curve loads its 50 points
    // unchanged.
    ASSERT_TRUE(tab.opt_64User[1]->isChecked()) << "the thermometer uses the standard curve";
    Klicke(tab.opt_64User[0]);
    ASSERT_EQ(w.Kennlinienpunkte, 50);
    ASSERT_TRUE(RotePunkte(tab).empty());
    const QString altesDatum = tab.lbl_64LastChange->text();

    for (double t : GetParam().temperaturen) {
        // The simulated channel is set to each reference temperature before it is measured.
        Geraet(1).Kanaele[0].Nennwert = t;
        const qint64 vorher = uhr.GewartetMs();
        Klicke(tab.Abgleich->btn_64ReadR);
        EXPECT_EQ(uhr.GewartetMs() - vorher, 9000) << "the measurement blocks";
        EXPECT_NE(tab.Abgleich->lbl_64Res->text(), "---");
        // T soll is typed as the same temperature.
        Tippe(tab.Abgleich->txb_64akt_Tsoll, QString::number(t), false);
        Klicke(tab.Abgleich->btn_64GetRef);
    }
    ASSERT_EQ(Referenzen(tab), static_cast<int>(GetParam().temperaturen.size()));
    GetParam().rechnen(*tab.Rechnung);
    EXPECT_FALSE(RotePunkte(tab).empty());
    // The computed points, kept to compare with what is read back.
    QList<QStringList> neu;
    for (int i = 1; i <= 50; ++i) {
        neu << Punkt(tab, i);
    }

    // One day later on the test clock, so the change date must differ from the old one.
    uhr.Vorruecken(86400 * 1000);
    // Answers yes to the question the copy asks.
    dialoge.antworten = {true};
    Klicke(tab.btn_64CopyEditToKVX);
    EXPECT_TRUE(RotePunkte(tab).empty());
    // Reading the curve back from the instrument.
    Klicke(tab.btn_64UserTabOpen);
    for (int i = 1; i <= 50; ++i) {
        EXPECT_EQ(Punkt(tab, i), neu[i - 1]) << "point " << i;
    }
    EXPECT_TRUE(RotePunkte(tab).empty());
    EXPECT_NE(tab.lbl_64LastChange->text(), altesDatum);
    EXPECT_EQ(tab.lbl_64LastChange->text(),
              QLocale().toString(uhr.Jetzt().date(), QLocale::ShortFormat));
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Verfahren, AmStandardstand,
    ::testing::Values(Verfahren{"TwoPoint",
                                {0, 100},
                                [](tabs::Abgleichrechnung &r) {
                                    // Two references, 0 and 100.
                                    QTest::mouseClick(r.btn_64_2pt, Qt::LeftButton);
                                }},
                      Verfahren{"Regression",
                                {0, 100, 200},
                                [](tabs::Abgleichrechnung &r) {
                                    // Three references, order 2, with the limit box as it starts.
                                    QTest::mouseClick(r.btn_64_r2, Qt::LeftButton);
                                }},
                      Verfahren{"CallendarVanDusen",
                                {-100, 0, 100, 200},
                                [](tabs::Abgleichrechnung &r) {
                                    // The coefficients must be computed before the curve is
                                    // applied.
                                    r.chk_CallendarVanDusen->click();
                                    QTest::mouseClick(r.btn_64_CvD_Coeff, Qt::LeftButton);
                                    QTest::mouseClick(r.btn_64_CvD, Qt::LeftButton);
                                }}),
    [](const auto &i) { return std::string(i.param.name); });

} // namespace
