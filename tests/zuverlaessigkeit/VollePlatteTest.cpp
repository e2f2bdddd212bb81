// Every save of an instrument window on a full disk: the save says so, the
// file it would replace stays byte for byte, and the window keeps its state.
#include "support/VolleFestplatte.h"
#include "tabs/Feuchtemesser.h"
#include "tabs/Kurventab.h"
#include "tabs/TabDruck.h"
#include "tabs/TabFeuchtekennlinien.h"
#include "tabs/TabKalibrierhistorie.h"
#include "tabs/TabLoggerIds.h"
#include "tabs/TabMessungen.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <string>

using window::frm_KVX;

namespace {

// Runs one test for each save button of an instrument window while a full disk is simulated, and
// one for each file kind loaded after being cut short at many points. Each Speicherort gives an
// instrument JSON fragment and a lambda that brings the window to where its save button can be
// clicked. Dateiart reuses those windows by index into Orte() and adds how to snapshot, edit and
// reload the tab's visible state. The save test expects one message containing " 57: ", an
// unchanged old file, and unchanged Geaendert and Filename. The load test accepts only the edited
// state or the full file's state after each cut.
class VollePlatte : public testhilfe::Kurventab {
public:
    // EinGeraet wraps the instrument keys into the bench that Bank loads; the window opened is
    // always the one at address 3.
    frm_KVX &Auf(const QByteArray &geraet) {
        Bank(EinGeraet(geraet).constData());
        return Fensterumgebung::Oeffne(3);
    }
    void Zeige(frm_KVX &w, int tab) { w.Register->setCurrentIndex(tab); }
    // A single timer step; the Messwerte case takes two before it fetches its save button.
    void Tick() { Ticks(1); }
};

// geraet holds only the instrument's keys, beginning with "Typkennung"; Auf supplies the bench
// around them.
struct Speicherort {
    const char *name;
    std::function<QByteArray()> geraet;
    // Brings the window to where the save can be clicked; returns the button.
    std::function<QPushButton *(VollePlatte &, frm_KVX &)> vorbereiten;
};

// Parameter set 2 gets key 1 set to 1, then keys 3 to 10. For example, k=1 appends "3": 10 and k=8
// appends "10": 80.
QByteArray Historie() {
    QByteArray s = R"("Typkennung": "0x33410004", "Parameter": {"2": 180},
        "Parametersaetze": {"2": {"1": 1)";
    for (int k = 1; k <= 8; ++k) {
        s += ", \"" + QByteArray::number(2 + k) + "\": " + QByteArray::number(k * 10);
    }
    return s + R"(}}, "Kanaele": [{}])";
}

// Built once and returned by reference. The Range in the instantiation, each test's index and each
// Dateiart's ort therefore all refer to the same order.
const std::vector<Speicherort> &Orte() {
    static const std::vector<Speicherort> l = {
        {"Thermometerkurve",
         [] {
             // Only the instrument's keys: the bench around it comes from Auf().
             QByteArray j = testhilfe::Thermometer{}.Json();
             // Keeps the text from the first "Typkennung" up to, but not including, the last
             // "}]}", dropping the bench keys before it and the closing brackets after it.
             return j.mid(j.indexOf("\"Typkennung\""),
                          j.lastIndexOf("}]}") - j.indexOf("\"Typkennung\""));
         },
         [](VollePlatte &p, frm_KVX &w) -> QPushButton * {
             p.Zeige(w, instrument::TabAnwenderkennlinie);
             return w.Seite<tabs::TabAnwenderkennlinie>()->btn_64save;
         }},
        {"Feuchtekurve", [] { return testhilfe::Feuchtemesser(2); },
         [](VollePlatte &p, frm_KVX &w) -> QPushButton * {
             p.Zeige(w, instrument::TabFeuchtekennlinien);
             auto *tab = w.Seite<tabs::TabFeuchtekennlinien>();
             // Opens the user table before handing out the save button of table 0; the test
             // asserts that this button is enabled.
             tab->btn_529UserTabOpen->click();
             return tab->btn_529save[0];
         }},
        {"Druckkonfiguration",
         [] {
             return QByteArray(R"("Typkennung": "0x34110003", "Druck": {"Einheiten": [25, 21]},
                "Parameter": {"9": 30, "8": 1, "7": 0, "10": 0, "11": 2, "12": 150, "14": 0,
                "15": 0, "16": 30, "22": 0, "28": 2, "27": 1000, "21": 8500, "20": 200,
                "19": 10130, "23": 1, "24": 5},
                "Kanaele": [{"Messart": 4, "Einheit": 25, "Dezimalstellen": 3, "Min": -1,
                "Max": 10}])");
         },
         [](VollePlatte &p, frm_KVX &w) -> QPushButton * {
             p.Zeige(w, instrument::TabDruck);
             auto *tab = w.Seite<tabs::TabDruck>();
             // Clicks the load button first, as the history and logger cases do, so that
             // preparation ends with an enabled save button.
             tab->btn_86Konf_laden->click();
             return tab->btn_86Konf_save;
         }},
        {"Loggerkennungen",
         [] {
             return QByteArray(R"("Typkennung": "0x43010008", "Logger": {"Zyklisch": false},
                "LoggerIds": {"Anzahl": 4, "Laenge": 12, "Texte": ["Halle"]},
                "Kanaele": [{}])");
         },
         [](VollePlatte &p, frm_KVX &w) -> QPushButton * {
             p.Zeige(w, instrument::TabLoggerIds);
             auto *tab = w.Seite<tabs::TabLoggerIds>();
             tab->btn_LID_Laden->click();
             return tab->btn_LIDsaveFile;
         }},
        {"Kalibrierhistorie", [] { return Historie(); },
         [](VollePlatte &p, frm_KVX &w) -> QPushButton * {
             p.Zeige(w, instrument::TabKalibrierhistorie);
             auto *tab = w.Seite<tabs::TabKalibrierhistorie>();
             tab->btn_KalData_laden->click();
             return tab->btn_KalData_saveFile;
         }},
        {"Messwerte", [] { return QByteArray(R"("Typkennung": "0x31210007", "Kanaele": [{}])"); },
         [](VollePlatte &p, frm_KVX &w) -> QPushButton * {
             p.Tick();
             p.Tick();
             p.Zeige(w, instrument::TabGeraet);
             return w.Seite<tabs::TabMessungen>()->btn_AufzeichnungSpeichern;
         }},
    };
    return l;
}

class JedeSpeicherung : public VollePlatte, public ::testing::WithParamInterface<size_t> {};

TEST_P(JedeSpeicherung, SagtEsUndLaesstDieAlteDateiGanz) {
    const Speicherort &o = Orte()[GetParam()];
    frm_KVX &w = Auf(o.geraet());
    QPushButton *knopf = o.vorbereiten(*this, w);
    // Preparation must leave the button enabled and raise no message; otherwise a preparation
    // message would be counted as the save's report below.
    ASSERT_TRUE(knopf && knopf->isEnabled()) << dialoge.Protokoll().toStdString();
    ASSERT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    QTemporaryDir ordner;
    const QString datei = ordner.filePath("alt.dat");
    // Written to the normal disk before the full disk is simulated: these 2740 bytes must survive
    // the failed save unchanged.
    const QByteArray alt(2740, 'a');
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(alt);
    }
    // Captured so the checks at the end can show that a failed save neither changes the modified
    // flag nor points the window at the new file.
    const bool geaendert = bus::GeraeteTabelle[static_cast<std::size_t>(w.MyIndex)].Geaendert;
    const QString dateiname = w.Filename;
    {
        // The simulated full disk exists only inside this block. The queued file name makes the
        // save dialog answer with the existing file.
        testhilfe::VolleFestplatte platte(100);
        dialoge.dateinamen = {datei};
        knopf->click();
    }
    ASSERT_EQ(dialoge.meldungen.size(), 1) << "a failed save reported as success";
    // Laufzeitmeldung writes the number followed by ": ", so " 57: " picks out the
    // EinAusgabefehler message.
    EXPECT_TRUE(dialoge.meldungen[0].text.contains(" 57: ")) << dialoge.Protokoll().toStdString();
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), alt) << "the old file lost content";
    EXPECT_EQ(bus::GeraeteTabelle[static_cast<std::size_t>(w.MyIndex)].Geaendert, geaendert);
    EXPECT_EQ(w.Filename, dateiname);
}

// Range is half-open, giving indices 0 to size-1, and each test is named after its Speicherort.
INSTANTIATE_TEST_SUITE_P(Orte, JedeSpeicherung, ::testing::Range<size_t>(0, Orte().size()),
                         [](const auto &i) { return std::string(Orte()[i.param].name); });

// Each kind of file, cut after every line end and inside every line, loaded
// through the window's own open command over an edited window: the window
// takes the whole file or nothing.
QStringList Gitter(const QTableWidget *g) {
    // Flattens the grid row by row, with an empty string for a missing cell, so two lists are
    // equal only when every cell matches.
    QStringList t;
    for (int z = 0; z < g->rowCount(); ++z) {
        for (int c = 0; c < g->columnCount(); ++c) {
            const QTableWidgetItem *i = g->item(z, c);
            t << (i ? i->text() : QString());
        }
    }
    return t;
}

// ort indexes Orte(). bild snapshots the visible state, bearbeiten moves it away from the saved
// file, and oeffnen starts the load whose file name comes from dialoge.dateinamen.
struct Dateiart {
    const char *name;
    size_t ort; // the window of Orte()
    std::function<QStringList(frm_KVX &)> bild;
    std::function<void(frm_KVX &)> bearbeiten;
    std::function<void(frm_KVX &)> oeffnen;
};

const std::vector<Dateiart> &Arten() {
    static const std::vector<Dateiart> l = {
        {"Thermometerkurve", 0,
         [](frm_KVX &w) {
             auto *t = w.Seite<tabs::TabAnwenderkennlinie>();
             // Both the data grid and the regression grid are part of the snapshot, so a load must
             // leave both in an expected state.
             return Gitter(t->grd_64DatenEdit) + Gitter(t->Abgleich->grd_64Regression);
         },
         [](frm_KVX &w) { w.Seite<tabs::TabAnwenderkennlinie>()->SetzeZelle(2, 1, "20.00000"); },
         [](frm_KVX &w) { w.Seite<tabs::TabAnwenderkennlinie>()->btn_64load->click(); }},
        {"Feuchtekurve", 1,
         [](frm_KVX &w) {
             auto *t = w.Seite<tabs::TabFeuchtekennlinien>();
             return Gitter(t->grd_529DatenEdit[0]) + Gitter(t->grd_529Regression);
         },
         [](frm_KVX &w) { w.Seite<tabs::TabFeuchtekennlinien>()->SetzeZelle(0, 2, 1, "0.70"); },
         [](frm_KVX &w) { w.Seite<tabs::TabFeuchtekennlinien>()->btn_529load[0]->click(); }},
        {"Druckkonfiguration", 2,
         [](frm_KVX &w) {
             QStringList t;
             for (QComboBox *c : w.Seite<tabs::TabDruck>()->cmb_86Konfig) {
                 t << c->currentText();
             }
             return t;
         },
         [](frm_KVX &w) {
             w.Seite<tabs::TabDruck>()->cmb_86Konfig[encoders::Testdauer]->setEditText("77");
         },
         [](frm_KVX &w) { w.Seite<tabs::TabDruck>()->btn_86Konf_load->click(); }},
        {"Loggerkennungen", 3,
         [](frm_KVX &w) {
             QStringList t;
             auto *l = w.Seite<tabs::TabLoggerIds>()->lst_LID_Strings;
             for (int i = 0; i < l->count(); ++i) {
                 t << l->item(i)->text();
             }
             return t;
         },
         [](frm_KVX &w) {
             w.Seite<tabs::TabLoggerIds>()->lst_LID_Strings->item(1)->setText(
                 "002: bearbeitet    ");
         },
         [](frm_KVX &w) { w.Seite<tabs::TabLoggerIds>()->btn_LIDloadFile->click(); }},
    };
    return l;
}

// Summed over all JedeDatei tests and printed when the static ausgabe is destroyed at program
// exit.
int falschAngenommen = 0;
struct Ausgabe {
    ~Ausgabe() {
        std::printf("[ Files ] cut files accepted with wrong content: %d\n", falschAngenommen);
    }
} ausgabe;

class JedeDatei : public VollePlatte, public ::testing::WithParamInterface<size_t> {};

TEST_P(JedeDatei, WirdGanzOderGarNichtGenommen) {
    const Dateiart &a = Arten()[GetParam()];
    const Speicherort &o = Orte()[a.ort];
    frm_KVX &w = Auf(o.geraet());
    QPushButton *speichern = o.vorbereiten(*this, w);
    ASSERT_TRUE(speichern && speichern->isEnabled()) << dialoge.Protokoll().toStdString();
    QTemporaryDir ordner;
    const QString ganz = ordner.filePath("ganz.dat");
    dialoge.dateinamen = {ganz};
    // Saves the unedited state. The bytes of ganz.dat become text, the source of every cut below.
    speichern->click();
    QFile f(ganz);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << dialoge.Protokoll().toStdString();
    const QByteArray text = f.readAll();
    f.close();
    // Queues a yes answer for a question the window may ask during the edit or the load.
    dialoge.antworten = {true};
    a.bearbeiten(w);
    const QStringList bearbeitet = a.bild(w);
    dialoge.dateinamen = {ganz};
    a.oeffnen(w);
    const QStringList voll = a.bild(w);
    // Reloading the full file must undo the edit; otherwise matching either state below would
    // prove nothing.
    ASSERT_NE(voll, bearbeitet) << "the edit must differ from the file";

    int schnitte = 0;
    // i is the cut length, from 1 to size-1, so every partial file keeps at least one byte and
    // never the whole text.
    for (qsizetype i = 1; i < text.size(); ++i) {
        const bool zeilenende = text[i - 1] == '\n';
        // A cut falls right after each newline, and also three bytes before a newline when byte i
        // is not '\r'. For example, in "ab12\n" the newline is at 4, so i=1 and the partial file
        // is "a".
        const bool mitte = i + 3 < text.size() && text[i + 3] == '\n' && text[i] != '\r';
        if (!zeilenende && !mitte) {
            continue;
        }
        ++schnitte;
        const QString teil = ordner.filePath("teil.dat");
        QFile t(teil);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
        t.write(text.left(i));
        t.close();
        // The window is edited again before every cut, so a refused load is always recognisable as
        // exactly the edited state, whatever the previous cut did.
        a.bearbeiten(w);
        dialoge.meldungen.clear();
        // Each cut load gets two queued yes answers for questions the window may ask.
        dialoge.antworten = {true, true};
        dialoge.dateinamen = {teil};
        a.oeffnen(w);
        const QStringList danach = a.bild(w);
        // Any state other than the edited one or the full file's counts as partially loaded
        // content.
        const bool richtig = danach == bearbeitet || danach == voll;
        EXPECT_TRUE(richtig) << "cut at " << i << ": " << text.mid(i - 20, 20).toStdString();
        falschAngenommen += richtig ? 0 : 1;
        if (danach == bearbeitet) {
            // A refusal must be reported with exactly one message.
            EXPECT_EQ(dialoge.meldungen.size(), 1) << "refused without a word, cut at " << i;
        }
    }
    // Requires more than ten cut points, so a file too short to exercise the cuts fails the test.
    EXPECT_GT(schnitte, 10);
}

INSTANTIATE_TEST_SUITE_P(Arten, JedeDatei, ::testing::Range<size_t>(0, Arten().size()),
                         [](const auto &i) { return std::string(Arten()[i.param].name); });

} // namespace
