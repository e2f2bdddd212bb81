// A tab probes whether a field can be written by writing back what it read.
// A read that answers what the field cannot hold (not finite, beyond the
// channel's range, more minutes than a word holds) must never go back: the
// instrument would clamp its real setting to it.
#include "buslib/Geraet.h"
#include "texts/Texte.h"
#include "window/Fensterumgebung.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <cmath>
#include <limits>
#include <string>

using window::frm_KVX;

namespace {

// Each case loads a bench with one thermometer at address 3 and injects one garbage answer for a
// single read command. It then clicks the tab that issues that read. It checks that the paired
// write command is never called, the stored setting is unchanged, the field is disabled with at
// most twelve characters, and exactly one message, text 804, appears. The bench values are the
// gespeichert column: alarm min 10, max 100, delay 5, offset 0.5, slope 1 and AutoAus 20.
const char *const THERMOMETER =
    R"({"Schnittstellen": [2], "Busschnittstelle": 2, "Geraete": [{"Adresse": 3,
    "Typkennung": "0x31210007", "AutoAus": 20, "Kanaele": [
    {"Dezimalstellen": 2, "Min": -200, "Max": 850, "Offset": 0.5, "Steigung": 1,
     "Alarm": {"Min": 10, "Max": 100, "Verzoegerung": 5}}]}]})";

// One garbage case. gespeichert must equal the bench value that Gespeichert(lesen) returns, or the
// first ASSERT fails before anything is disturbed.
struct Unsinn {
    const char *name;
    int tab;
    int lesen;     // the read that answers garbage
    int schreiben; // the write it must not cause
    const char *box;
    bool inDaten; // the garbage comes in the integer buffer
    double wert;
    double gespeichert; // what the instrument holds throughout
};

class Rueckschreiben : public testhilfe::Fensterumgebung,
                       public ::testing::WithParamInterface<Unsinn> {
protected:
    // Maps a read command to the setting it fills on channel 0 of the instrument at address 3. Any
    // unlisted command, such as 222, falls through to AutoAus.
    double Gespeichert(int befehl) {
        const buslib::Kanaleinstellungen &e = Geraet(3).Einstellungen.at(0);
        switch (befehl) {
        case 22:
            return e.AlarmMin.Wert;
        case 23:
            return e.AlarmMax.Wert;
        case 24:
            return e.AlarmVerzoegerung.Wert;
        case 216:
            return e.Offset.Wert;
        case 214:
            return e.Steigung.Wert;
        default:
            return Geraet(3).AutoAus.Wert;
        }
    }
};

TEST_P(Rueckschreiben, EinUnsinnigerWertGehtNieZurueck) {
    const Unsinn &f = GetParam();
    Bank(THERMOMETER);
    stand->Protokollieren(true);
    frm_KVX &w = Oeffne(3);
    // Proves the value is in place before the fault, so the later equality shows it survived
    // rather than was never set.
    ASSERT_EQ(Gespeichert(f.lesen), f.gespeichert);
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = f.lesen;
    s.Ergebnis = 0;
    // Delay and switch-off time arrive as integers, so their garbage goes into Daten as int32_t.
    // -1, 70000 and 2147483647 all fit.
    if (f.inDaten) {
        s.Daten = static_cast<int32_t>(f.wert);
    } else {
        s.Wert = f.wert;
    }
    stand->Stoere(s);
    // Cleared only after opening, so the count below covers just what the tab click causes.
    dialoge.meldungen.clear();
    QTabBar *leiste = w.Register->tabBar();
    // A real mouse click on the tab's centre goes through the tab bar's own handling, as a user
    // would.
    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(f.tab).center());

    EXPECT_EQ(Aufrufe(f.schreiben), 0) << "the garbage was written back";
    EXPECT_EQ(Gespeichert(f.lesen), f.gespeichert);
    auto *box = w.findChild<QLineEdit *>(QLatin1String(f.box));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isEnabled());
    // Bounds what the disabled field shows, so a value such as 1e300 cannot appear there as a long
    // digit string.
    EXPECT_LE(box->text().size(), 12) << box->text().toStdString();
    ASSERT_EQ(dialoge.meldungen.size(), 1) << dialoge.Protokoll().toStdString();
    EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(804));
}

// NaN and Inf are only used with inDaten false: they travel as double in Wert and are never cast
// to an integer.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// The last lambda turns each row's name into the test name. The switch-off cases read 222 and
// require zero calls of 223 while AutoAus stays 20.
INSTANTIATE_TEST_SUITE_P(Faelle, Rueckschreiben,
                         ::testing::Values(Unsinn{"AlarmMaxRiesig", instrument::TabAlarm, 23, 103,
                                                  "txb_MaxAlarm(1)", false, 1e300, 100},
                                           Unsinn{"AlarmMaxNaN", instrument::TabAlarm, 23, 103,
                                                  "txb_MaxAlarm(1)", false, NaN, 100},
                                           Unsinn{"AlarmMinJenseitsDesBereichs",
                                                  instrument::TabAlarm, 22, 102, "txb_MinAlarm(1)",
                                                  false, -70000, 10},
                                           Unsinn{"VerzoegerungNegativ", instrument::TabAlarm, 24,
                                                  104, "txb_AlarmDelay(1)", true, -1, 5},
                                           Unsinn{"Verzoegerung70000", instrument::TabAlarm, 24,
                                                  104, "txb_AlarmDelay(1)", true, 70000, 5},
                                           Unsinn{"AusschaltzeitNegativ", instrument::TabWeiteres,
                                                  222, 223, "txb_Poff", true, -1, 20},
                                           Unsinn{"Ausschaltzeit32Bit", instrument::TabWeiteres,
                                                  222, 223, "txb_Poff", true, 2147483647, 20},
                                           Unsinn{"OffsetRiesig", instrument::TabWeiteres, 216, 217,
                                                  "txb_Offset(1)", false, -1e300, 0.5},
                                           Unsinn{"SteigungUnendlich", instrument::TabWeiteres, 214,
                                                  215, "txb_Scale(1)", false, Inf, 1}),
                         [](const auto &i) { return std::string(i.param.name); });

} // namespace
