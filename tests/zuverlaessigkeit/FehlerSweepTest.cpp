// Every bus command a tab or dialog sends, under every answer the bench can
// give it: the result codes the program tells apart, codes it does not know,
// silence from that call on, and successful answers with values no
// instrument gives. Whatever comes back, the program must not crash or hang,
// must report a failed write once and in the user's language, must not change
// the instrument behind a failure it reported, must never talk to address 0,
// and must leave the window working (or closed).
#include "bus/Zugriff.h"
#include "dienste/Feuchtedienst.h"
#include "dienste/Kennliniendienst.h"
#include "instrument/Tabregeln.h"
#include "tabs/Feuchtemesser.h"
#include "tabs/Kurventab.h"
#include "tabs/TabDruck.h"
#include "tabs/TabFeuchtekennlinien.h"
#include "tabs/TabKalibrierhistorie.h"
#include "tabs/TabLoggerIds.h"
#include "tabs/TabMaterialwahl.h"
#include "tabs/frm_EditValue.h"
#include "texts/Texte.h"
#include "ui/Zahleingabe.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <set>

using window::frm_KVX;

namespace {

// Gives the row steps, which are free functions and lambdas, public access to the fixture's tab
// clicks, child lookup by object name, typing, timer ticks and scripted dialogs, all inherited
// from testhilfe::Kurventab.
class Sweep : public testhilfe::Kurventab {
public:
    using Schritt = std::function<void(Sweep &, frm_KVX &)>;

    // The window is made active first, then the tab is chosen by a mouse click at the centre of
    // its rectangle on the tab bar, so the change takes the same path a user's click takes;
    // Kennungstab alone uses setCurrentIndex instead.
    void Zeige(frm_KVX &w, int tab) {
        QApplication::setActiveWindow(w.window());
        QTabBar *leiste = w.Register->tabBar();
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(tab).center());
    }
    // Looks the child up by its object name. When it is missing, this records a non-fatal failure
    // naming it and returns nullptr, so the caller gets null.
    template <typename T> T *Teil(frm_KVX &w, const char *name) {
        auto *t = w.findChild<T *>(QLatin1String(name));
        EXPECT_NE(t, nullptr) << name;
        return t;
    }
    // Focus is given with a mouse reason before typing, so the box sees the same focus change a
    // user's click would cause, then Tippe sends the text.
    void Eintippen(QLineEdit *box, const QString &text) {
        box->setFocus(Qt::MouseFocusReason);
        Tippe(box, text);
    }
    // The title is the user's name for the instrument, not a program text.
    frm_KVX &OeffneDrei() { return Fensterumgebung::Oeffne(3, QStringLiteral("Bench 3")); }
    // Advances the fixture's timer n ticks; each tick is a chance for the window to poll the bus.
    void Schlaege(int n) { Ticks(n); }
    // Rows reach the scripted dialogs through this: they queue answers in antworten and register
    // handlers for modal dialogs with BeiModal.
    testhilfe::SkriptDialoge &Dialoge() { return dialoge; }
};

// What the instrument holds that a write could change, as text to compare.
QString Inhalt(const buslib::Geraet &g) {
    // Builds one comma-joined text of every value a write could change, so two snapshots compare
    // with a single string equality. Values are printed with 17 significant digits, so any change
    // of a double shows. A missing logger record count prints as -1.
    QStringList t;
    // Each setting is written as "Vorhanden/Wert", so a setting that disappears differs even when
    // its value stays the same.
    auto einst = [&t](const buslib::Einstellung &e) {
        t << QString::number(e.Vorhanden) + "/" + QString::number(e.Wert, 'g', 17);
    };
    // Every channel contributes the same seven settings in a fixed order, so a snapshot's
    // positions line up channel by channel.
    for (const auto &k : g.Einstellungen) {
        for (const auto *e : {&k.AlarmMin, &k.AlarmMax, &k.AlarmVerzoegerung, &k.AlarmAn, &k.Offset,
                              &k.Steigung, &k.Anzeigekorrektur}) {
            einst(*e);
        }
    }
    einst(g.Hupe);
    einst(g.AutoAus);
    t << QString::number(g.LoggerAn) << QString::number(g.LoggerZyklisch)
      << QString::number(g.LoggerIntervallS) << QString::number(g.LoggerZustand)
      << QString::number(g.LoggerDatensaetze.value_or(-1)) << QString::number(g.UhrVersatzMs);
    // An absent ID list and an empty one add nothing, so the snapshot does not tell them apart.
    if (g.LoggerIds) {
        t << g.LoggerIds->Texte;
    }
    if (g.Druck) {
        t << QString::number(g.Druck->TaraPa, 'g', 17);
    }
    for (const auto &k : g.Kanaele) {
        t << QString::number(k.Einheit);
    }
    // Only parameter sets the instrument has are walked, each as 1200 words.
    for (int satz = 0; satz < 4; ++satz) {
        if (!g.Parameter.HatSatz(satz)) {
            continue;
        }
        for (int p = 0; p < 1200; ++p) {
            // The write enable is the guard of a write, not data it leaves.
            if (p != 249) {
                t << QString::number(g.Parameter.Wort(satz, p));
            }
        }
    }
    // A comma inside an ID text (the bench has "Lager, Nord") is not escaped; that is harmless
    // because the two strings are only compared as wholes.
    return t.join(QLatin1Char(','));
}

// Only Schreiben rows face the checks that a write was sent, reported once on failure and left no
// change behind.
enum class Art { Lesen, Schreiben };

// One row of the sweep: the bench, the command the fault is put on and two steps. vorher runs on
// an undisturbed line and sets up the baseline snapshot; aktion runs after the fault is armed.
// Rows with oeffnenGestoert run neither step.
struct Befehlsfall {
    const char *name;
    QByteArray bank; // the whole bench
    int befehl;
    // Passed unchanged into the fault as its Teilcode; the DruckSchreiben, Materialwahl and
    // IntervallSchreiben rows use 256 plus the word number their field shows, as 256+9 pairs with
    // word 9 read by Druckfelder.
    std::optional<int> teilcode;
    // Copied into the fault's Zeichenkette; only the KennungenText row sets it.
    bool zeichenkette;
    Art art;
    bool liefertWert;     // answers a count or value
    bool oeffnenGestoert; // the fault acts while the window opens
    // Its effect is the baseline: Inhalt is taken right after it, and any message it raises stops
    // the cell.
    Sweep::Schritt vorher;
    Sweep::Schritt aktion;
};

// Code answers with a result code, Stille answers nothing, and Wert and Daten answer with success
// while carrying an odd value in the Wert or Daten field.
enum class Fehlerart { Code, Stille, Wert, Daten };

// One column of the sweep. Only the field that matches art is used: ergebnis for Code, wert for
// Wert, daten for Daten.
struct Fehler {
    const char *name;
    Fehlerart art;
    int16_t ergebnis = 0;
    double wert = 0;
    int32_t daten = 0;
    // The instrument carries the command out and the answer says otherwise:
    // -44 as an instrument gives it (it kept another value), or an answer
    // lost after the write was done.
    bool ausgefuehrt = false;
};

// Used both as a fault value and by Feuchtefelder to mean "no wet value was read".
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// Built once; its order gives the second index of each cell, and each name becomes half a test
// name, so names must stay unique and hold only identifier characters.
const std::vector<Fehler> &Fehlerliste() {
    static const std::vector<Fehler> l = {
        {"m22", Fehlerart::Code, -22},
        {"m23", Fehlerart::Code, -23},
        {"m32", Fehlerart::Code, -32},
        {"m38", Fehlerart::Code, -38},
        {"m44", Fehlerart::Code, -44, 0, 0, true},
        {"m23NachAusfuehrung", Fehlerart::Code, -23, 0, 0, true},
        {"unbekanntNegativ", Fehlerart::Code, -99},
        // A positive answer is no refusal: the instrument did the command.
        {"unbekanntPositiv", Fehlerart::Code, 77, 0, 0, true},
        {"Stille", Fehlerart::Stille},
        {"WertNegativ", Fehlerart::Wert, 0, -1},
        {"WertNull", Fehlerart::Wert, 0, 0},
        {"WertRiesig", Fehlerart::Wert, 0, 1e300},
        {"WertNaN", Fehlerart::Wert, 0, NaN},
        {"WertUnendlich", Fehlerart::Wert, 0, Inf},
        {"WertMinusUnendlich", Fehlerart::Wert, 0, -Inf},
        {"DatenNegativ", Fehlerart::Daten, 0, 0, -1},
        {"DatenNull", Fehlerart::Daten, 0, 0, 0},
        {"DatenRiesig", Fehlerart::Daten, 0, 0, std::numeric_limits<int32_t>::max()},
        {"DatenKleinste", Fehlerart::Daten, 0, 0, std::numeric_limits<int32_t>::min()},
    };
    return l;
}

// Tells which faults count as a failed write that must raise exactly one message and leave the
// instrument unchanged. Silence always counts, as does any negative code except ErgGeaendert: -22
// and -99 count, the positive 77 does not, and Wert or Daten faults never do.
bool Misslungen(const Fehler &f) {
    return f.art == Fehlerart::Stille ||
           (f.art == Fehlerart::Code && f.ergebnis < 0 && f.ergebnis != bus::ErgGeaendert);
}

// Puts one instrument at address 3 on interface 2. felder is spliced in right after "Adresse": 3,
// so it must begin with a key and must not carry the object's braces.
QByteArray Bank(const QByteArray &felder) {
    return R"({"Schnittstellen": [2], "Busschnittstelle": 2, "Geraete": [{"Adresse": 3, )" +
           felder + "}]}";
}

// Built during static initialisation from Bank, which only joins byte arrays.
const QByteArray THERMOMETER = Bank(R"("Typkennung": "0x31210007", "Hupe": false, "AutoAus": 20,
    "Logger": {"Datensaetze": 0}, "Kanaele": [
    {"Dezimalstellen": 2, "Min": -200, "Max": 850, "Offset": 0, "Steigung": 1,
     "Alarm": {"Min": 10, "Max": {"Wert": 100, "Max": 150}, "Verzoegerung": 5}}])");

// The 30 in word 9 is what DruckSchreiben overwrites with 40 and what Druckfelder compares the
// combo box with.
QByteArray Druckgeraet() {
    return Bank(R"("Typkennung": "0x34110003", "Druck": {"Einheiten": [25, 21]},
        "Parameter": {"9": 30, "8": 1, "7": 0, "10": 0, "11": 2, "12": 150, "14": 0, "15": 0,
                      "16": 30, "22": 0, "28": 2, "27": 1000, "21": 8500, "20": 200,
                      "19": 10130, "23": 1, "24": 5},
        "Kanaele": [{"Messart": 4, "Einheit": 25, "Dezimalstellen": 3, "Min": -1, "Max": 10}])");
}

// The limit entry bounds word 27 of set 0, the word the Materialwahl row writes through subcode
// 256+27.
QByteArray Materialgeraet() {
    return Bank(R"("Typkennung": "0x92810002", "Firmware": 21, "Parameter": {"12": 10, "13": 5,
        "14": 3, "15": 2, "16": 2, "17": 0, "27": 21},
        "Parametergrenzen": [{"Satz": 0, "Parameter": 27, "Min": 0, "Max": 22}],
        "Kanaele": [{"Messart": 16, "Einheit": 4, "Dezimalstellen": 1, "Min": 0, "Max": 100}])");
}

// Two texts are stored, so the ID at index 2, which KennungBearbeiten edits, starts with no held
// text.
QByteArray Loggerkennungen() {
    return Bank(R"("Typkennung": "0x43010008", "Freigabecode": 4711, "Logger": {},
        "LoggerIds": {"Anzahl": 8, "Laenge": 12, "Texte": ["Kuehlhaus 1", "Lager, Nord"]},
        "Parametersaetze": {"1": {}}, "Kanaele": [{}])");
}

// Word 2 of set 0 holds 180, which IntervallSchreiben replaces with 90 and Intervallfelder reads
// back.
QByteArray Kalibriergeraet() {
    return Bank(R"("Typkennung": "0x33410004", "Parameter": {"2": 180},
        "Parametersaetze": {"2": {"1": 1, "3": 1, "4": 2, "5": 3, "6": 4, "7": 5, "8": 6,
                                  "9": 7, "10": 8}}, "Kanaele": [{}])");
}

// The step of rows that need no setup or whose action is only opening the window.
const Sweep::Schritt nichts = [](Sweep &, frm_KVX &) {};

void Alarmtab(Sweep &s, frm_KVX &w) {
    s.Zeige(w, instrument::TabAlarm);
}
void Weiterestab(Sweep &s, frm_KVX &w) {
    s.Zeige(w, instrument::TabWeiteres);
}
// Each of these helpers clicks to the tab and then dereferences the page Seite returns, with no
// null check.
tabs::TabAnwenderkennlinie &Kurventab(Sweep &s, frm_KVX &w) {
    s.Zeige(w, instrument::TabAnwenderkennlinie);
    return *w.Seite<tabs::TabAnwenderkennlinie>();
}
tabs::TabDruck &Drucktab(Sweep &s, frm_KVX &w) {
    s.Zeige(w, instrument::TabDruck);
    return *w.Seite<tabs::TabDruck>();
}
tabs::TabFeuchtekennlinien &Feuchtetab(Sweep &s, frm_KVX &w) {
    s.Zeige(w, instrument::TabFeuchtekennlinien);
    return *w.Seite<tabs::TabFeuchtekennlinien>();
}
// Unlike the other helpers, this one switches the tab directly and needs no Sweep.
tabs::TabLoggerIds &Kennungstab(frm_KVX &w) {
    w.Register->setCurrentIndex(instrument::TabLoggerIds);
    return *w.Seite<tabs::TabLoggerIds>();
}
tabs::TabKalibrierhistorie &Kalibriertab(Sweep &s, frm_KVX &w) {
    s.Zeige(w, instrument::TabKalibrierhistorie);
    return *w.Seite<tabs::TabKalibrierhistorie>();
}

// Loads the IDs, selects the third entry, and registers the edit dialog's answer before clicking
// edit, so the handler is in place when the modal dialog opens. The handler replaces the whole
// text with "Neu" and confirms with Return.
void KennungBearbeiten(Sweep &s, frm_KVX &w) {
    tabs::TabLoggerIds &tab = Kennungstab(w);
    tab.btn_LID_Laden->click();
    tab.lst_LID_Strings->setCurrentRow(2);
    s.Dialoge().BeiModal("frm_EditValue", [](QDialog *d) {
        auto *e = static_cast<tabs::frm_EditValue *>(d);
        e->txb_edit->selectAll();
        QTest::keyClicks(e->txb_edit, "Neu");
        QTest::keyClick(e->txb_edit, Qt::Key_Return);
    });
    tab.btn_LID_edit->click();
}

// Built once; its order gives the first index of each cell. A row's name is both half the test
// name and the key into Anzeigen.
const std::vector<Befehlsfall> &Befehle() {
    static const std::vector<Befehlsfall> l = {
        {"Kennung", THERMOMETER, 12, {}, false, Art::Lesen, true, true, nichts, nichts},
        {"Kanalzahl", THERMOMETER, 208, {}, false, Art::Lesen, true, true, nichts, nichts},
        {"Firmware", THERMOMETER, 254, {}, false, Art::Lesen, true, true, nichts, nichts},
        {"Loggerzustand", THERMOMETER, 229, {}, false, Art::Lesen, true, true, nichts, nichts},
        {"Messwert",
         THERMOMETER,
         0,
         {},
         false,
         Art::Lesen,
         true,
         false,
         nichts,
         [](Sweep &s, frm_KVX &) { s.Schlaege(2); }},
        {"UhrLesen",
         THERMOMETER,
         233,
         {},
         false,
         Art::Lesen,
         true,
         false,
         nichts,
         [](Sweep &, frm_KVX &w) { w.LeseEchtzeit(); }},
        {"UhrStellen",
         THERMOMETER,
         234,
         {},
         false,
         Art::Schreiben,
         false,
         false,
         [](Sweep &, frm_KVX &w) { w.LeseEchtzeit(); },
         [](Sweep &, frm_KVX &w) { w.Seite<tabs::TabMessungen>()->btn_Gleichsetzen->click(); }},
        {"AlarmLesen", THERMOMETER, 22, {}, false, Art::Lesen, true, false, nichts, Alarmtab},
        {"AlarmSchreiben",
         THERMOMETER,
         103,
         {},
         false,
         Art::Schreiben,
         false,
         false,
         Alarmtab,
         [](Sweep &s, frm_KVX &w) {
             // The action only types. The check on gestoert then demands that command 103 reached
             // address 3 as a result.
             s.Eintippen(s.Teil<QLineEdit>(w, "txb_MaxAlarm(1)"), QStringLiteral("120"));
         }},
        {"WeiteresLesen",
         THERMOMETER,
         216,
         {},
         false,
         Art::Lesen,
         true,
         false,
         nichts,
         Weiterestab},
        {"OffsetSchreiben",
         THERMOMETER,
         217,
         {},
         false,
         Art::Schreiben,
         false,
         false,
         Weiterestab,
         [](Sweep &s, frm_KVX &w) {
             // The offset goes to "0.5" and the write must show up as command 217.
             s.Eintippen(s.Teil<QLineEdit>(w, "txb_Offset(1)"), QStringLiteral("0.5"));
         }},
        {"SteigungSchreiben",
         THERMOMETER,
         215,
         {},
         false,
         Art::Schreiben,
         false,
         false,
         Weiterestab,
         [](Sweep &s, frm_KVX &w) {
             s.Eintippen(s.Teil<QLineEdit>(w, "txb_Scale(1)"), QStringLiteral("1.1"));
         }},
        {"AusschaltzeitSchreiben",
         THERMOMETER,
         223,
         {},
         false,
         Art::Schreiben,
         false,
         false,
         Weiterestab,
         [](Sweep &s, frm_KVX &w) {
             s.Eintippen(s.Teil<QLineEdit>(w, "txb_Poff"), QStringLiteral("30"));
         }},
        {"KurveLesen",
         testhilfe::Thermometer{}.Json(),
         248,
         {},
         false,
         Art::Lesen,
         true,
         false,
         nichts,
         [](Sweep &s, frm_KVX &w) { Kurventab(s, w); }},
        {"KurveSchreiben",
         // Thirty points stored, so that the standard curve's fifty all
         // differ and the tab's own checks let the write go out.
         [] {
             // The standard curve's fifty points are loaded in vorher, so the copy in aktion
             // writes a curve that differs from the stored one.
             testhilfe::Thermometer t;
             t.punkte = 30;
             return t.Json();
         }(),
         248,
         {},
         false,
         Art::Schreiben,
         false,
         false,
         [](Sweep &s, frm_KVX &w) {
             // The standard curve is put into the edit table before the fault, so the action has
             // something to copy.
             auto &tab = Kurventab(s, w);
             tab.btn_64Pt100EN->click();
         },
         [](Sweep &s, frm_KVX &w) {
             // Queues three true answers for the confirmations the copy may raise; if fewer are
             // asked, the rest stay unused.
             s.Dialoge().antworten = {true, true, true};
             w.Seite<tabs::TabAnwenderkennlinie>()->btn_64CopyEditToKVX_Click();
         }},
        {"Widerstandsmessung", testhilfe::Thermometer{}.Json(), 248, 13, false, Art::Lesen, true,
         false, [](Sweep &s, frm_KVX &w) { Kurventab(s, w); },
         [](Sweep &, frm_KVX &w) {
             // Subcode 13 narrows the fault to the one call of command 248 that this button sends.
             w.Seite<tabs::TabAnwenderkennlinie>()->Abgleich->btn_64ReadR->click();
         }},
        {"DruckLesen",
         Druckgeraet(),
         248,
         {},
         false,
         Art::Lesen,
         true,
         false,
         nichts,
         [](Sweep &s, frm_KVX &w) { Drucktab(s, w).btn_86Konf_laden->click(); }},
        {"DruckSchreiben", Druckgeraet(), 248, 256 + 9, false, Art::Schreiben, false, false,
         [](Sweep &s, frm_KVX &w) {
             // The configuration is loaded before the fault, so the combo boxes hold the
             // instrument's values, and the first one is then changed from the held 30 to 40.
             auto &tab = Drucktab(s, w);
             tab.btn_86Konf_laden->click();
             tab.cmb_86Konfig[0]->setEditText(QStringLiteral("40"));
         },
         [](Sweep &, frm_KVX &w) { w.Seite<tabs::TabDruck>()->btn_86Konf_speichern->click(); }},
        {"Materialwahl", Materialgeraet(), 248, 256 + 27, false, Art::Schreiben, false, false,
         [](Sweep &s, frm_KVX &w) { s.Zeige(w, instrument::TabMaterialwahl); },
         [](Sweep &, frm_KVX &w) {
             // setCurrentIndex alone does not emit activated, which Qt sends only for user
             // choices, so the signal is emitted by hand to run the tab's handler.
             QComboBox *c = w.Seite<tabs::TabMaterialwahl>()->cmb_52MaterialAktuell;
             c->setCurrentIndex(7);
             emit c->activated(7);
         }},
        {"FeuchteLesen",
         Bank(testhilfe::Feuchtemesser(2)),
         248,
         {},
         false,
         Art::Lesen,
         true,
         false,
         nichts,
         [](Sweep &s, frm_KVX &w) { Feuchtetab(s, w).btn_529UserTabOpen->click(); }},
        {"FeuchteSchreiben",
         Bank(testhilfe::Feuchtemesser(2)),
         248,
         {},
         false,
         Art::Schreiben,
         false,
         false,
         [](Sweep &s, frm_KVX &w) {
             // The wet value is committed with Return before the fault, so only the copy to the
             // instrument meets it; Feuchtefelder later expects 25 back or a marked box.
             auto &tab = Feuchtetab(s, w);
             tab.btn_529UserTabOpen->click();
             tab.txb_529Wet[0]->setText(QStringLiteral("25"));
             QTest::keyClick(tab.txb_529Wet[0], Qt::Key_Return);
         },
         [](Sweep &s, frm_KVX &w) {
             // Three true answers for the confirmations of the copy, as in KurveSchreiben.
             s.Dialoge().antworten = {true, true, true};
             w.Seite<tabs::TabFeuchtekennlinien>()->btn_529CopyEditToKVX_Click();
         }},
        {"KennungenAnzahl",
         Loggerkennungen(),
         265,
         {},
         false,
         Art::Lesen,
         true,
         false,
         nichts,
         [](Sweep &, frm_KVX &w) { Kennungstab(w).btn_LID_Laden->click(); }},
        {"KennungenText",
         Loggerkennungen(),
         3,
         {},
         true,
         Art::Lesen,
         true,
         false,
         nichts,
         [](Sweep &, frm_KVX &w) { Kennungstab(w).btn_LID_Laden->click(); }},
        {"KennungenSchreiben",
         Loggerkennungen(),
         248,
         {},
         false,
         Art::Schreiben,
         false,
         false,
         KennungBearbeiten,
         [](Sweep &s, frm_KVX &w) {
             // One true answer for the save confirmation.
             s.Dialoge().antworten = {true};
             Kennungstab(w).btn_LID_speichern->click();
         }},
        {"Loggersperre",
         Loggerkennungen(),
         228,
         {},
         false,
         Art::Schreiben,
         true,
         false,
         KennungBearbeiten,
         [](Sweep &s, frm_KVX &w) {
             // Same steps as KennungenSchreiben, but the fault sits on command 228. That command
             // answers a value, so this is the one write row that also meets the Wert and Daten
             // faults.
             s.Dialoge().antworten = {true};
             Kennungstab(w).btn_LID_speichern->click();
         }},
        {"HistorieLesen",
         Kalibriergeraet(),
         248,
         {},
         false,
         Art::Lesen,
         true,
         false,
         nichts,
         [](Sweep &s, frm_KVX &w) { Kalibriertab(s, w).btn_KalData_laden->click(); }},
        {"IntervallSchreiben", Kalibriergeraet(), 248, 256 + 2, false, Art::Schreiben, false, false,
         [](Sweep &s, frm_KVX &w) {
             // The history is loaded first, so the interval box shows the held 180 before its text
             // is replaced with 90.
             auto &tab = Kalibriertab(s, w);
             tab.btn_KalData_laden->click();
             tab.txb_CalInterval->selectAll();
             QTest::keyClicks(tab.txb_CalInterval, "90");
         },
         [](Sweep &, frm_KVX &w) {
             w.Seite<tabs::TabKalibrierhistorie>()->btn_CalInterval_speichern->click();
         }},
    };
    return l;
}

// The texts of the other languages, to tell a message that missed the switch.
std::set<QString> FremdeTexte() {
    // Collects every non-empty text of languages 1000 and 3000 that differs from the text the same
    // number has in the language active at the first call. Texts equal to that language's are left
    // out, so words shared by the languages never count as foreign.
    std::set<QString> fremd;
    std::map<int, QString> englisch;
    for (int n = 0; n < 1000; ++n) {
        // Read before any switch, so this is whatever language the fixture started in.
        englisch[n] = texts::HoleText(n);
    }
    for (const int basis : {1000, 3000}) {
        texts::SprachBasis = basis;
        // The offset is switched together with the base; switching only one would mix the two
        // languages.
        texts::SprachOffset = texts::SprachOffsetFuer(basis);
        for (int n = 0; n < 1000; ++n) {
            const QString t = texts::HoleText(n);
            if (t != englisch[n] && !t.isEmpty()) {
                fremd.insert(t);
            }
        }
    }
    // Leaves base 2000 set with its offset, the language the message checks below treat as
    // English.
    texts::SprachBasis = 2000;
    texts::SprachOffset = texts::SprachOffsetFuer(2000);
    return fremd;
}

// A field of the window beside what the instrument holds for it afterwards.
struct Feld {
    QString name;
    QString gezeigt;
    // Missing: the instrument holds no value there.
    std::optional<double> gehalten;
    // Red, locked, hidden or shown as unknown: the window says it does not
    // know, which counts as shown.
    bool markiert = false;
};

// The shown text means the held value to the decimals it shows.
bool Stimmt(const Feld &f) {
    // A marked field or "---" always passes. With no held value only an empty text passes.
    // Otherwise the shown number must lie within half a unit of its last decimal: "120.0" allows
    // 0.05 plus 2.4e-5, so a held 120.04 passes and 120.06 fails.
    const QString t = f.gezeigt.trimmed();
    if (f.markiert || t == QLatin1String("---")) {
        return true;
    }
    if (!f.gehalten) {
        return t.isEmpty() || t == QLatin1String("---");
    }
    double w = 0;
    // Text that is no number fails unless the field was marked. A NaN held value makes the final
    // comparison false, so such a field passes only when marked or shown as "---".
    if (!ui::LiesZahl(t, w)) {
        return false;
    }
    // Either separator counts and the last one wins: in "1,234.5" the point is taken, giving one
    // decimal.
    const qsizetype punkt =
        std::max(t.lastIndexOf(QLatin1Char('.')), t.lastIndexOf(QLatin1Char(',')));
    // Without a separator there are no decimals, so "30" allows 0.5 plus 6e-6.
    const int stellen = punkt < 0 ? 0 : static_cast<int>(t.size() - punkt - 1);
    // The instrument keeps singles: their last digit is no difference.
    return std::abs(w - *f.gehalten) <= 0.5 * std::pow(10.0, -stellen) + 2e-7 * std::abs(w);
}

// Any style sheet that mentions "red", or a text colour of exactly 255,0,0, counts as red.
bool Rot(const QWidget *w) {
    return w->styleSheet().contains(QLatin1String("red")) ||
           w->palette().color(QPalette::Text) == QColor(255, 0, 0);
}

// A missing box has already failed through EXPECT_NE, so it comes back marked and Stimmt does not
// report it a second time.
Feld Box(frm_KVX &w, const char *name, double gehalten) {
    auto *b = w.findChild<QLineEdit *>(QLatin1String(name));
    EXPECT_NE(b, nullptr) << name;
    if (!b) {
        return {QLatin1String(name), {}, gehalten, true};
    }
    // Visibility is judged against the window, so a box on a tab that is not shown counts as
    // hidden and so as marked.
    return {QLatin1String(name), b->text(), gehalten,
            Rot(b) || !b->isVisibleTo(&w) || !b->isEnabled()};
}

// What the window shows after each row's action, field by field, beside
// what the instrument holds once the line is quiet again.
using Anzeige = std::function<std::vector<Feld>(frm_KVX &, const buslib::Geraet &)>;

// Only the first channel's settings are compared; at() throws when the instrument has no settings.
std::vector<Feld> Alarmfelder(frm_KVX &w, const buslib::Geraet &g) {
    const buslib::Kanaleinstellungen &k = g.Einstellungen.at(0);
    return {Box(w, "txb_MaxAlarm(1)", k.AlarmMax.Wert), Box(w, "txb_MinAlarm(1)", k.AlarmMin.Wert),
            Box(w, "txb_AlarmDelay(1)", k.AlarmVerzoegerung.Wert)};
}

std::vector<Feld> Weiteresfelder(frm_KVX &w, const buslib::Geraet &g) {
    const buslib::Kanaleinstellungen &k = g.Einstellungen.at(0);
    return {Box(w, "txb_Offset(1)", k.Offset.Wert), Box(w, "txb_Scale(1)", k.Steigung.Wert),
            Box(w, "txb_Poff", g.AutoAus.Wert)};
}

// The held curve is read back over the bus at address 3 with a silent progress, not taken from the
// Geraet snapshot. The read runs after the faults are cleared, and its calls land in the protocol
// before it is cleared again. Columns 1 and 2 of each table row are compared; rows beyond the
// stored points hold nothing and must show empty.
std::vector<Feld> Kurvenfelder(frm_KVX &w, const buslib::Geraet &) {
    auto *tab = w.Seite<tabs::TabAnwenderkennlinie>();
    dienste::Fortschritt still;
    const dienste::Kurvenlesen l = dienste::Kennliniendienst(dienste::Zugang(3)).LiesKurve(still);
    std::vector<Feld> felder;
    QTableWidget *g = tab->grd_64DatenEdit;
    const QColor rot(255, 0, 0);
    for (int z = 0; z < g->rowCount(); ++z) {
        for (int spalte = 1; spalte <= 2; ++spalte) {
            const QTableWidgetItem *zelle = g->item(z, spalte);
            std::optional<double> gehalten;
            if (z < static_cast<int>(l.punkte.size())) {
                const dienste::Kurvenpunkt &p = l.punkte[static_cast<size_t>(z)];
                const std::optional<float> v = spalte == 1 ? p.widerstand : p.temperatur;
                if (v) {
                    gehalten = *v;
                }
            }
            // Fields are named R1, T1, R2 and so on, by column and row counted from 1; a red
            // foreground marks a cell.
            felder.push_back({QStringLiteral("%1%2").arg(spalte == 1 ? 'R' : 'T').arg(z + 1),
                              zelle ? zelle->text() : QString(), gehalten,
                              zelle && zelle->foreground().color() == rot});
        }
    }
    return felder;
}

// If the combo box is missing, no fields are returned, but the cell still counts as compared.
std::vector<Feld> Druckfelder(frm_KVX &w, const buslib::Geraet &g) {
    auto *c = w.findChild<QComboBox *>(QStringLiteral("cmb_86Konfig(0)"));
    EXPECT_NE(c, nullptr);
    if (!c) {
        return {};
    }
    return {{QStringLiteral("cmb_86Konfig(0)"), c->currentText(), g.Parameter.Wort(0, 9),
             !c->isVisibleTo(&w) || !c->isEnabled() || Rot(c)}};
}

// The low 16 bits of the read wet value are taken in hundredths: 2500 gives 25.00, which matches
// the "25" FeuchteSchreiben types. When no value comes back, NaN is held.
std::vector<Feld> Feuchtefelder(frm_KVX &w, const buslib::Geraet &) {
    dienste::Fortschritt still;
    const dienste::Feuchtekurvenlesen l =
        dienste::Feuchtedienst(dienste::Zugang(3)).LiesKurve(0, still);
    return {Box(w, "txb_529Wet(0)", l.nass ? (*l.nass & 0xFFFF) / 100.0 : NaN)};
}

// The first five characters of the list entry are dropped before comparing. Equal texts become "1"
// against a held 1.0, so Stimmt passes them; a differing text fails unless it happens to read as a
// number near 1.
std::vector<Feld> Kennungsfelder(frm_KVX &w, const buslib::Geraet &g) {
    auto *tab = w.Seite<tabs::TabLoggerIds>();
    const QListWidgetItem *e = tab->lst_LID_Strings->item(2);
    const QString gehalten = g.LoggerIds && g.LoggerIds->Texte.size() > 2
                                 ? QString(g.LoggerIds->Texte[2]).trimmed()
                                 : QString();
    const QString gezeigt = e ? e->text().mid(5).trimmed() : QString();
    // Texts compare as texts: a number stands for "the same".
    return {
        {QStringLiteral("ID 3"), gezeigt == gehalten ? QStringLiteral("1") : gezeigt, 1.0,
         !e || !tab->lst_LID_Strings->isEnabled() || e->foreground().color() == QColor(255, 0, 0)}};
}

// Word 2 of set 0 is the interval IntervallSchreiben writes.
std::vector<Feld> Intervallfelder(frm_KVX &w, const buslib::Geraet &g) {
    return {Box(w, "txb_CalInterval", g.Parameter.Wort(0, 2))};
}

// Keys must match the row names in Befehle exactly; a row with no entry here gets no comparison
// with the instrument.
const std::map<std::string, Anzeige> &Anzeigen() {
    static const std::map<std::string, Anzeige> a = {
        {"AlarmLesen", Alarmfelder},
        {"AlarmSchreiben", Alarmfelder},
        {"WeiteresLesen", Weiteresfelder},
        {"OffsetSchreiben", Weiteresfelder},
        {"SteigungSchreiben", Weiteresfelder},
        {"AusschaltzeitSchreiben", Weiteresfelder},
        {"KurveLesen", Kurvenfelder},
        {"KurveSchreiben", Kurvenfelder},
        {"DruckLesen", Druckfelder},
        {"DruckSchreiben", Druckfelder},
        {"FeuchteSchreiben", Feuchtefelder},
        {"KennungenSchreiben", Kennungsfelder},
        {"IntervallSchreiben", Intervallfelder},
    };
    return a;
}

// One global tally for all cells. Its destructor prints the summary during static destruction,
// after every test has run.
struct Bilanz {
    int zellen = 0;
    int fehlgeschlagen = 0;
    int stumm = 0;      // a failed write without a message
    int verfehlt = 0;   // the action never sent the command its row names
    int veraendert = 0; // the instrument changed behind a reported failure
    int verglichen = 0; // cells whose window was compared with the instrument
    int anders = 0;     // cells where the window shows what the instrument does not hold
    ~Bilanz() {
        std::printf("[ Sweep ] %zu commands x %zu faults: %d cells run, %d failed "
                    "(%d silent failures, %d changed behind a failure, %d never reached); "
                    "%d compared with the instrument, %d showing what it does not hold\n",
                    Befehle().size(), Fehlerliste().size(), zellen, fehlgeschlagen, stumm,
                    veraendert, verfehlt, verglichen, anders);
    }
};
// A cell that stops at an ASSERT leaves before its failure reaches fehlgeschlagen.
Bilanz bilanz;

// Each parameter is a pair: the index of the row in Befehle, then the index of the fault in
// Fehlerliste.
class Fehlersweep : public Sweep,
                    public ::testing::WithParamInterface<std::tuple<size_t, size_t>> {};

// Sets up the bench, disturbs it around the row's steps, then checks the results in order: hang,
// address 0, messages, the sent command, failure handling and language. It then clears the faults,
// compares the window with the instrument, and checks that the window still works after three
// ticks.
TEST_P(Fehlersweep, HaeltStand) {
    const Befehlsfall &b = Befehle()[std::get<0>(GetParam())];
    const Fehler &f = Fehlerliste()[std::get<1>(GetParam())];
    // Skipped cells are not counted in zellen.
    if ((f.art == Fehlerart::Wert || f.art == Fehlerart::Daten) && !b.liefertWert) {
        GTEST_SKIP() << "the command answers no value";
    }
    ++bilanz.zellen;
    // Static, so the languages are walked once, on the first cell that is not skipped.
    static const std::set<QString> fremd = FremdeTexte();

    // Arms one fault on the row's command at address 3. Ausfuehren lets the instrument carry out
    // the command while the answer still reports the fault.
    auto stoere = [&] {
        buslib::Stoerung s;
        s.Adresse = 3;
        s.Befehl = b.befehl;
        s.Teilcode = b.teilcode;
        s.Zeichenkette = b.zeichenkette;
        s.Ausfuehren = f.ausgefuehrt;
        switch (f.art) {
        case Fehlerart::Code:
            s.Ergebnis = f.ergebnis;
            break;
        case Fehlerart::Stille:
            s.Ergebnis = buslib::ergebnis::KeineAntwort;
            break;
        case Fehlerart::Wert:
            s.Ergebnis = 0;
            s.Wert = f.wert;
            break;
        case Fehlerart::Daten:
            s.Ergebnis = 0;
            s.Daten = f.daten;
            break;
        }
        stand->Stoere(s);
    };
    // Silence: the command and every call of the instrument after it go
    // unanswered; the action is the first thing that meets it.
    auto verstumme = [&] {
        if (f.art != Fehlerart::Stille) {
            return;
        }
        buslib::Stoerung s;
        s.Adresse = 3;
        s.Ergebnis = buslib::ergebnis::KeineAntwort;
        s.AbAufruf = 1;
        s.Befehl = buslib::Stoerung::JEDER_BEFEHL;
        for (const bool z : {false, true}) {
            s.Zeichenkette = z;
            stand->Stoere(s);
        }
    };

    // A QPointer turns null when the window is deleted, which the steps and the later checks rely
    // on.
    QPointer<frm_KVX> w;
    QString vorher;
    // The test clock's waiting time is measured from here, so the hang check covers opening, steps
    // and action.
    const qint64 gewartet = uhr.GewartetMs();
    // When the fault acts during opening, the faults are armed before the window opens, no steps
    // run, no baseline is taken, and the protocol also holds the calls made while opening.
    if (b.oeffnenGestoert) {
        testhilfe::Pruefumgebung::Bank(b.bank.constData());
        stand->Protokollieren(true);
        stoere();
        verstumme();
        w = &OeffneDrei();
    } else {
        testhilfe::Pruefumgebung::Bank(b.bank.constData());
        stand->Protokollieren(true);
        w = &OeffneDrei();
        b.vorher(*this, *w);
        // A message before the fault means the setup itself failed; the cell stops here and the
        // sweep learns nothing from it.
        ASSERT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
        vorher = Inhalt(Geraet(3));
        // Cleared so that gestoert and the address checks see only the calls made after the fault
        // is armed.
        stand->ProtokollLoeschen();
        stoere();
        verstumme();
        // vorher may have closed the window.
        if (w) {
            b.aktion(*this, *w);
        }
    }
    // Only command and address are matched, not the subcode, so any call of the row's command
    // counts as reaching it.
    const bool gestoert = std::any_of(
        stand->Protokoll().begin(), stand->Protokoll().end(),
        [&](const buslib::Aufruf &a) { return a.Befehl == b.befehl && a.Adresse == 3; });
    EXPECT_LT(uhr.GewartetMs() - gewartet, 10 * 60 * 1000) << "waited like a hang";
    for (const auto &a : stand->Protokoll()) {
        EXPECT_NE(a.Adresse, 0) << "command " << a.Befehl << " sent to address 0";
    }
    // This holds for every fault, including the ones that are not failures.
    EXPECT_LE(dialoge.meldungen.size(), 1) << dialoge.Protokoll().toStdString();
    // The logger guard takes "not present" for an instrument without a
    // logger, which locks nothing: the write then rightly goes ahead.
    const bool ohneLogger =
        b.befehl == 228 && f.art == Fehlerart::Code && f.ergebnis == bus::ErgNichtVorhanden;
    // Silence meets the guards' reads first; any other fault must reach the
    // write, or the row tests only what stopped it.
    if (b.art == Art::Schreiben && !b.oeffnenGestoert && f.art != Fehlerart::Stille) {
        EXPECT_TRUE(gestoert) << "the action never sent command " << b.befehl;
        bilanz.verfehlt += gestoert ? 0 : 1;
    }
    // Needs the write to have been sent, so a write stopped earlier by a guard is not held to
    // these rules.
    if (b.art == Art::Schreiben && gestoert && Misslungen(f) && !ohneLogger) {
        EXPECT_EQ(dialoge.meldungen.size(), 1) << "a failed write goes unreported";
        bilanz.stumm += dialoge.meldungen.isEmpty() ? 1 : 0;
        // An answer lost after the write was done: the instrument changed,
        // and the window must show that (below), not hide it.
        if (!f.ausgefuehrt) {
            // The snapshot is taken twice, once for the check and once for the count.
            EXPECT_EQ(Inhalt(Geraet(3)), vorher) << "the instrument changed behind a failure";
            bilanz.veraendert += Inhalt(Geraet(3)) != vorher ? 1 : 0;
        }
    }
    // Each line of a message is checked on its own, so one foreign line among English ones is
    // still found.
    for (const auto &m : dialoge.meldungen) {
        EXPECT_FALSE(m.text.trimmed().isEmpty()) << "an empty message";
        for (const QString &zeile : m.text.split(QLatin1Char('\n'))) {
            EXPECT_EQ(fremd.count(zeile), 0u) << "not in English: " << zeile.toStdString();
        }
        EXPECT_EQ(fremd.count(m.titel), 0u) << "title not in English: " << m.titel.toStdString();
    }

    // With the line quiet again the window works on, unless the fault closed it.
    stand->StoerungenLoeschen();
    // Messages raised from here on are not checked.
    dialoge.meldungen.clear();
    // What the window shows is what the instrument holds, or marked unknown.
    const auto anzeige = Anzeigen().find(b.name);
    // A window the fault closed is not compared.
    if (w && anzeige != Anzeigen().end()) {
        ++bilanz.verglichen;
        bool gleich = true;
        // Geraet(3) is read fresh here, after the faults are cleared.
        for (const Feld &feld : anzeige->second(*w, Geraet(3))) {
            EXPECT_TRUE(Stimmt(feld))
                << feld.name.toStdString() << " shows " << feld.gezeigt.toStdString()
                << ", the instrument holds "
                << (feld.gehalten ? std::to_string(*feld.gehalten) : std::string("nothing"));
            // Stimmt runs twice per field, once for the report and once for the tally.
            gleich = gleich && Stimmt(feld);
        }
        bilanz.anders += gleich ? 0 : 1;
    }
    // Cleared so the polling check counts only calls made during the three ticks.
    stand->ProtokollLoeschen();
    Schlaege(3);
    // A window the timer unloaded is deleted later; let that happen first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (w) {
        EXPECT_TRUE(w->isEnabled());
        // A window that ended without an instrument must stay silent; any other window must still
        // send command 233 during those ticks.
        if (w->Basisadresse == 0) {
            EXPECT_TRUE(stand->Protokoll().empty()) << "a window without instrument still talks";
        } else {
            EXPECT_GT(Aufrufe(233), 0) << "the window polls no more";
        }
    }
    // Repeats the address 0 check for the calls made after the faults were cleared.
    for (const auto &a : stand->Protokoll()) {
        EXPECT_NE(a.Adresse, 0) << "command " << a.Befehl << " sent to address 0";
    }
    if (HasFailure()) {
        ++bilanz.fehlgeschlagen;
    }
}

// Every row is paired with every fault, and each cell is named row_fault, such as
// AlarmSchreiben_m44.
INSTANTIATE_TEST_SUITE_P(Zellen, Fehlersweep,
                         ::testing::Combine(::testing::Range<size_t>(0, Befehle().size()),
                                            ::testing::Range<size_t>(0, Fehlerliste().size())),
                         [](const auto &i) {
                             return std::string(Befehle()[std::get<0>(i.param)].name) + "_" +
                                    Fehlerliste()[std::get<1>(i.param)].name;
                         });

} // namespace
