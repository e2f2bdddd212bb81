// Every number box against what a user can type that is no acceptable
// number: the box answers with its message and nothing reaches the
// instrument.
#include "tabs/Abgleichtabelle.h"
#include "tabs/Kurventab.h"
#include "tabs/TabDruck.h"
#include "tabs/TabKalibrierhistorie.h"
#include "texts/Texte.h"

#include <QApplication>
#include <QComboBox>
#include <QLocale>

#include <functional>
#include <set>

using window::frm_KVX;

namespace {

// One thermometer channel with range, correction, alarm limits and delay, and an auto-off value;
// the bench for the alarm and Weiteres boxes.
const QByteArray THERMOMETER =
    R"({"Schnittstellen": [2], "Busschnittstelle": 2, "Geraete": [{"Adresse": 3,
    "Typkennung": "0x31210007", "AutoAus": 20, "Kanaele": [
    {"Dezimalstellen": 2, "Min": -200, "Max": 850, "Offset": 0, "Steigung": 1,
     "Alarm": {"Min": 10, "Max": 100, "Verzoegerung": 5}}]}]})";

// A pressure instrument whose parameters fill the print tab's configuration when it is loaded.
const QByteArray DRUCKGERAET =
    R"({"Schnittstellen": [2], "Busschnittstelle": 2, "Geraete": [{"Adresse": 3,
    "Typkennung": "0x34110003", "Druck": {"Einheiten": [25, 21]},
    "Parameter": {"9": 30, "8": 1, "7": 0, "10": 0, "11": 2, "12": 150, "14": 0, "15": 0,
                  "16": 30, "22": 0, "28": 2, "27": 1000, "21": 8500, "20": 200, "19": 10130,
                  "23": 1, "24": 5},
    "Kanaele": [{"Messart": 4, "Einheit": 25, "Dezimalstellen": 3, "Min": -1, "Max": 10}]}]})";

// An instrument with the parameter and parameter set that the calibration history tab loads.
const QByteArray KALIBRIERGERAET =
    R"({"Schnittstellen": [2], "Busschnittstelle": 2, "Geraete": [{"Adresse": 3,
    "Typkennung": "0x33410004", "Parameter": {"2": 180}, "Parametersaetze": {"2": {"1": 0}},
    "Kanaele": [{}]}]})";

class Eingabe : public testhilfe::Kurventab {
public:
    // Activates the window and clicks the tab header, so the tab is entered as a user would enter
    // it, not through setCurrentIndex.
    void Zeige(frm_KVX &w, int tab) {
        QApplication::setActiveWindow(w.window());
        QTabBar *leiste = w.Register->tabBar();
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(tab).center());
    }
    frm_KVX &Auf(const QByteArray &bank) {
        Bank(bank.constData());
        stand->Protokollieren(true);
        return Fensterumgebung::Oeffne(3);
    }
    // Types the text and ends the box as the box is ended.
    static void EnterIn(QLineEdit *box, const QString &text) {
        // The box gets focus first, so the typed text and the end of input reach it.
        box->setFocus(Qt::MouseFocusReason);
        Tippe(box, text);
    }
    // Write commands (alarm limits, delay and switch, corrections, power-off,
    // clock) and parameter writes (value 256 + p) of command 248.
    QStringList Schreibvorgaenge() const {
        // Codes that change the instrument. Command 248 counts only with a value of 256 or more,
        // the parameter writes.
        static const std::set<int> schreibend = {102, 103, 104, 160, 215, 217, 219, 223, 234};
        QStringList l;
        for (const auto &a : stand->Protokoll()) {
            if (schreibend.count(a.Befehl) || (a.Befehl == 248 && a.WertEin >= 256)) {
                // Each write is shown as code(value, data), so a failing check lists what reached
                // the instrument.
                l << QStringLiteral("%1(%2, %3)").arg(a.Befehl).arg(a.WertEin).arg(a.DatenEin);
            }
        }
        return l;
    }
    testhilfe::SkriptDialoge &Dialoge() { return dialoge; }
    // The tab as the user finds it: entered, and what it shows read.
    void Vorbereiten(frm_KVX &w, int tab) {
        Zeige(w, tab);
        // The print and calibration tabs load their data by button, so their boxes hold real
        // values before the bad text is typed.
        if (tab == instrument::TabDruck) {
            w.Seite<tabs::TabDruck>()->btn_86Konf_laden->click();
        } else if (tab == instrument::TabKalibrierhistorie) {
            w.Seite<tabs::TabKalibrierhistorie>()->btn_KalData_laden->click();
        }
        // Preparing must show no message, or the count after typing would be off.
        ASSERT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    }
};

// A box: how to reach it, how to type into it and end the input, and the
// message a text that is no number gets (0: the box refuses silently and
// its button stays off).
struct Box {
    const char *name;
    QByteArray bank;
    int tab;
    // Types the text into the box and ends the input in the way this box takes it.
    std::function<void(Eingabe &, frm_KVX &, const QString &)> tippe;
    int meldung;
    // Numbers just beyond what the box takes, with the message each gets.
    std::vector<std::pair<const char *, QString>> jenseits;
};

// Finds a box by object name; a missing box fails the test with its name.
QLineEdit *Feld(frm_KVX &w, const char *name) {
    auto *b = w.findChild<QLineEdit *>(QLatin1String(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}

// Two texts on two lines, the form of the curve boxes' range messages.
QString Zeilen(int a, int b) {
    return texts::HoleText(a) + "\n" + texts::HoleText(b);
}

const std::vector<Box> &Boxen() {
    static const std::vector<Box> l = {
        {"AlarmMin",
         THERMOMETER,
         instrument::TabAlarm,
         [](Eingabe &, frm_KVX &w, const QString &t) {
             Eingabe::EnterIn(Feld(w, "txb_MinAlarm(1)"), t);
         },
         737,
         {}},
        {"AlarmMax",
         THERMOMETER,
         instrument::TabAlarm,
         [](Eingabe &, frm_KVX &w, const QString &t) {
             Eingabe::EnterIn(Feld(w, "txb_MaxAlarm(1)"), t);
         },
         737,
         {}},
        {"AlarmVerzoegerung",
         THERMOMETER,
         instrument::TabAlarm,
         [](Eingabe &, frm_KVX &w, const QString &t) {
             // The delay is taken when the box is left.
             Eingabe::EnterIn(Feld(w, "txb_AlarmDelay(1)"), t);
             // Moving focus to another box ends the delay input.
             Feld(w, "txb_MaxAlarm(1)")->setFocus(Qt::TabFocusReason);
         },
         714,
         {{"2147483648", texts::HoleText(714)}, {"-2147483649", texts::HoleText(714)}}},
        {"Offset",
         THERMOMETER,
         instrument::TabWeiteres,
         [](Eingabe &, frm_KVX &w, const QString &t) {
             Eingabe::EnterIn(Feld(w, "txb_Offset(1)"), t);
         },
         714,
         {{"3.5e38", texts::HoleText(714)}, {"-3.5e38", texts::HoleText(714)}}},
        {"Steigung",
         THERMOMETER,
         instrument::TabWeiteres,
         [](Eingabe &, frm_KVX &w, const QString &t) {
             Eingabe::EnterIn(Feld(w, "txb_Scale(1)"), t);
         },
         714,
         {{"3.5e38", texts::HoleText(714)}}},
        {"Ausschaltzeit",
         THERMOMETER,
         instrument::TabWeiteres,
         [](Eingabe &, frm_KVX &w, const QString &t) { Eingabe::EnterIn(Feld(w, "txb_Poff"), t); },
         714,
         {{"2147483648", texts::HoleText(714)}}},
        {"KurveWiderstand",
         testhilfe::Thermometer{}.Json(),
         instrument::TabAnwenderkennlinie,
         [](Eingabe &, frm_KVX &w, const QString &t) {
             Eingabe::EnterIn(w.Seite<tabs::TabAnwenderkennlinie>()->txb_64Widerstand, t);
         },
         714,
         {{"0", Zeilen(714, 741)},
          {"-0", Zeilen(714, 741)},
          {"400", Zeilen(714, 740)},
          {"1e300", Zeilen(714, 740)},
          {"-1e300", Zeilen(714, 741)}}},
        {"KurveTemperatur",
         testhilfe::Thermometer{}.Json(),
         instrument::TabAnwenderkennlinie,
         [](Eingabe &, frm_KVX &w, const QString &t) {
             Eingabe::EnterIn(w.Seite<tabs::TabAnwenderkennlinie>()->txb_64Temperatur, t);
         },
         714,
         {{"-200.1", Zeilen(714, 746)},
          {"1000.1", Zeilen(714, 745)},
          {"1e300", Zeilen(714, 745)},
          {"-1e300", Zeilen(714, 746)}}},
        {"ReferenzTIst",
         testhilfe::Thermometer{}.Json(),
         instrument::TabAnwenderkennlinie,
         [](Eingabe &, frm_KVX &w, const QString &t) {
             // The reference pair is taken by its button. The other field holds a valid number, so
             // only the tested field can raise the message.
             auto *a = w.Seite<tabs::TabAnwenderkennlinie>()->Abgleich;
             a->txb_64akt_Tist->setText(t);
             a->txb_64akt_Tsoll->setText(QStringLiteral("21.4"));
             a->btn_64GetRef->click();
         },
         714,
         {}},
        {"ReferenzTSoll",
         testhilfe::Thermometer{}.Json(),
         instrument::TabAnwenderkennlinie,
         [](Eingabe &, frm_KVX &w, const QString &t) {
             auto *a = w.Seite<tabs::TabAnwenderkennlinie>()->Abgleich;
             a->txb_64akt_Tist->setText(QStringLiteral("21.5"));
             a->txb_64akt_Tsoll->setText(t);
             a->btn_64GetRef->click();
         },
         714,
         {}},
        {"Druckparameter",
         DRUCKGERAET,
         instrument::TabDruck,
         [](Eingabe &, frm_KVX &w, const QString &t) {
             auto *tab = w.Seite<tabs::TabDruck>();
             // Configuration entry 12 is typed into its editable combo and saved by button.
             tab->cmb_86Konfig[12]->setEditText(t);
             tab->btn_86Konf_speichern->click();
         },
         714,
         {}},
        {"Kalibrierintervall",
         KALIBRIERGERAET,
         instrument::TabKalibrierhistorie,
         [](Eingabe &, frm_KVX &w, const QString &t) {
             auto *tab = w.Seite<tabs::TabKalibrierhistorie>();
             // Selecting all and deleting empties the box first, so the text is typed as a user
             // types it.
             tab->txb_CalInterval->selectAll();
             QTest::keyClick(tab->txb_CalInterval, Qt::Key_Delete);
             QTest::keyClicks(tab->txb_CalInterval, t);
             // The button stays off; a click on it does nothing.
             tab->btn_CalInterval_speichern->click();
         },
         0,
         {{"-1", QString()}, {"1e300", QString()}}},
    };
    return l;
}

struct Text {
    const char *name;
    const char *text;
    // Made the default locale before the window opens; most texts use English.
    QLocale::Language sprache = QLocale::English;
};

// Texts no box takes as a number, in the locale given.
const std::vector<Text> &Unzahlen() {
    // Each text fails in its own locale: a comma is no decimal separator in English, nor a point
    // in German. Empty, partial, doubled, infinite, NaN, overflowing and hex forms are included.
    static const std::vector<Text> l = {
        {"Leer", ""},
        {"Blanks", "   "},
        {"Buchstaben", "abc"},
        {"ZahlMitBuchstabe", "12a"},
        {"KommaImEnglischen", "1,5"},
        {"PunktImDeutschen", "1.5", QLocale::German},
        {"ZweiterTrenner", "1.5.0"},
        {"ZweiTrennerHintereinander", "1..5"},
        {"ExponentOhneZiffern", "1e"},
        {"NurExponent", "e5"},
        {"ExponentUeberlauf", "1e999"},
        {"NaN", "NaN"},
        {"Inf", "inf"},
        {"MinusInf", "-inf"},
        {"ZweiVorzeichen", "--1"},
        {"ZweiZahlen", "1 2"},
        {"Hex", "0x10"},
    };
    return l;
}

// The parameter is a (box, text) index pair, and Combine runs every box against every text.
class Unzahl : public Eingabe, public ::testing::WithParamInterface<std::tuple<size_t, size_t>> {};

TEST_P(Unzahl, GibtDieMeldungDerBoxUndSchreibtNichts) {
    const Box &b = Boxen()[std::get<0>(GetParam())];
    const Text &t = Unzahlen()[std::get<1>(GetParam())];
    // The locale is set before opening, so the boxes parse in it from the start.
    QLocale::setDefault(QLocale(t.sprache));
    frm_KVX &w = Auf(b.bank);
    Vorbereiten(w, b.tab);
    // Protocol and messages are cleared after preparing, so only what the typing causes is
    // checked.
    stand->ProtokollLoeschen();
    dialoge.meldungen.clear();
    b.tippe(*this, w, QString::fromUtf8(t.text));
    EXPECT_TRUE(Schreibvorgaenge().isEmpty()) << Schreibvorgaenge().join(' ').toStdString();
    // A message code of 0 means the box refuses silently.
    if (b.meldung == 0) {
        EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    } else {
        ASSERT_EQ(dialoge.meldungen.size(), 1) << dialoge.Protokoll().toStdString();
        EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(b.meldung));
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, Unzahl,
                         ::testing::Combine(::testing::Range<size_t>(0, Boxen().size()),
                                            ::testing::Range<size_t>(0, Unzahlen().size())),
                         [](const auto &i) {
                             // Names each case as box_text, e.g. AlarmMin_Leer.
                             return std::string(Boxen()[std::get<0>(i.param)].name) + "_" +
                                    Unzahlen()[std::get<1>(i.param)].name;
                         });

// Each number just beyond a box's bounds, as (box, case).
std::vector<std::pair<size_t, size_t>> Grenzfaelle() {
    // Flattens each box's bounds into one test per number; boxes without bounds add none.
    std::vector<std::pair<size_t, size_t>> l;
    for (size_t b = 0; b < Boxen().size(); ++b) {
        for (size_t j = 0; j < Boxen()[b].jenseits.size(); ++j) {
            l.emplace_back(b, j);
        }
    }
    return l;
}

class Jenseits : public Eingabe, public ::testing::WithParamInterface<std::pair<size_t, size_t>> {};

TEST_P(Jenseits, DerGrenzenGibtDieMeldungUndSchreibtNichts) {
    const Box &b = Boxen()[GetParam().first];
    const auto &[text, meldung] = b.jenseits[GetParam().second];
    // Bounds are written in English notation.
    QLocale::setDefault(QLocale(QLocale::English));
    frm_KVX &w = Auf(b.bank);
    Vorbereiten(w, b.tab);
    stand->ProtokollLoeschen();
    dialoge.meldungen.clear();
    // Latin-1 suffices because the bound texts are plain ASCII.
    b.tippe(*this, w, QString::fromLatin1(text));
    EXPECT_TRUE(Schreibvorgaenge().isEmpty()) << Schreibvorgaenge().join(' ').toStdString();
    // An empty message is the calibration interval box, which refuses without one.
    if (meldung.isEmpty()) {
        EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    } else {
        ASSERT_EQ(dialoge.meldungen.size(), 1) << dialoge.Protokoll().toStdString();
        EXPECT_EQ(dialoge.meldungen[0].text, meldung);
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, Jenseits, ::testing::ValuesIn(Grenzfaelle()), [](const auto &i) {
    // Named box_index, e.g. Offset_1 for -3.5e38.
    std::string n = std::string(Boxen()[i.param.first].name) + "_" + std::to_string(i.param.second);
    return n;
});

} // namespace
