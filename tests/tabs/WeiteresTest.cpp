// The Others tab on a bench (power-off, offset, scale, display correction)
// and the correction guard of the curve writes.
#include "bus/Zugriff.h"
#include "instrument/Korrektur.h"
#include "instrument/Tabregeln.h"
#include "tabs/TabAlarm.h"
#include "tabs/TabWeiteres.h"
#include "texts/Texte.h"
#include "window/Fensterumgebung.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using window::frm_KVX;

namespace {

// Fixture shared by the tests here; its helpers open an instrument, find its widgets by object
// name, type as a user does and read back what stand's protocol recorded.
class Weiteres : public testhilfe::Fensterumgebung {
protected:
    // Opens the instrument and selects the Others tab as the user does.
    frm_KVX &Zeige(const QByteArray &felder) {
        frm_KVX &w = Mit(felder);
        // The window is made active first so that the simulated click and the later focus changes
        // reach it as they would for a user.
        QApplication::setActiveWindow(w.window());
        QTabBar *leiste = w.Register->tabBar();
        // The click goes through the tab bar at the centre of the tab, so the tab's own selection
        // handling runs rather than a bare index change.
        QTest::mouseClick(leiste, Qt::LeftButton, {},
                          leiste->tabRect(instrument::TabWeiteres).center());
        EXPECT_EQ(w.Register->currentIndex(), instrument::TabWeiteres);
        return w;
    }
    // Finds a child by object name; a missing one fails the test with its name and comes back as
    // nullptr.
    template <typename T> T *Teil(frm_KVX &w, const QString &name) {
        auto *t = w.findChild<T *>(name);
        EXPECT_NE(t, nullptr) << name.toStdString();
        return t;
    }
    // isVisibleTo asks whether the widget would show while the window shows, so a hidden row
    // counts as hidden regardless of whether the window itself is on screen.
    bool Sichtbar(frm_KVX &w, const QString &name) {
        auto *t = w.findChild<QWidget *>(name);
        return t && t->isVisibleTo(&w);
    }
    // Gives the box focus and selects all of it so that the typed keys replace the old text
    // instead of adding to it.
    void Tippe(QLineEdit *box, const QString &text) {
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // Collects, in order, the value of every recorded access with the given command number; daten
    // picks DatenEin instead of WertEin. Clear the protocol before the step under test so earlier
    // accesses do not count.
    std::vector<double> Gesendet(int befehl, bool daten = false) {
        std::vector<double> l;
        for (const auto &a : stand->Protokoll()) {
            if (a.Befehl == befehl) {
                l.push_back(daten ? a.DatenEin : a.WertEin);
            }
        }
        return l;
    }
};

// One power-off case: autoAus is a field fragment appended after the channel list, sichtbar and
// frei give the expected state of txb_Poff, and einheitText is the text number expected on
// lbl_Poffminute.
struct PoffFall {
    const char *name;
    const char *autoAus;
    bool sichtbar;
    bool frei;
    int einheitText;
};

class Ausschaltzeit : public Weiteres, public ::testing::WithParamInterface<PoffFall> {};

TEST_P(Ausschaltzeit, ZeileNachDemGeraet) {
    const auto &f = GetParam();
    // A present fragment starts with a comma, so it continues the field list; the "Ohne" case
    // appends nothing.
    frm_KVX &w = Zeige(QByteArray(R"("Typkennung": "0x31210007", "Kanaele": [{}])") + f.autoAus);
    EXPECT_EQ(Teil<QLabel>(w, "lbl_Poff")->text(), texts::HoleText(981));
    EXPECT_EQ(Sichtbar(w, "txb_Poff"), f.sichtbar);
    EXPECT_EQ(Teil<QLineEdit>(w, "txb_Poff")->isEnabled(), f.frei);
    EXPECT_EQ(Teil<QLabel>(w, "lbl_Poffminute")->text(), texts::HoleText(f.einheitText));
    if (f.sichtbar) {
        // The value is checked only when the box shows; 20 is the AutoAus value in both fragments.
        EXPECT_EQ(Teil<QLineEdit>(w, "txb_Poff")->text(), "20");
    }
}

// Without AutoAus the box is hidden but stays enabled and the unit label shows text 739. With
// AutoAus the label shows 986, and the box is disabled only when the value is marked not writable.
INSTANTIATE_TEST_SUITE_P(Faelle, Ausschaltzeit,
                         ::testing::Values(PoffFall{"Ohne", "", false, true, 739},
                                           PoffFall{"Schreibbar", R"(, "AutoAus": 20)", true, true,
                                                    986},
                                           PoffFall{"NurLesbar",
                                                    R"(, "AutoAus": {"Wert": 20,
                                                         "Schreibbar": false})",
                                                    true, false, 986}),
                         [](const auto &i) { return std::string(i.param.name); });

// Channel 1 sets offset, scale and display correction with their own decimals; channel 2 sets
// measure type and unit and has only an offset.
TEST_F(Weiteres, ChannelRowsShowWhatEachChannelOffers) {
    frm_KVX &w = Zeige(R"("Typkennung": "0x31210007", "Kanaele": [
        {"Dezimalstellen": 1, "Offset": {"Wert": 0.25, "Schreibbar": false, "Dezimalstellen": 2},
         "Steigung": 0.5, "Anzeigekorrektur": 1},
        {"Messart": 2, "Einheit": 5, "Offset": 1.5}])");
    EXPECT_EQ(w.Seite<tabs::SeiteWeiteres>()->KonfigKanalAnzahl, 2);
    // The second channel's label joins text 915, " 4: " and the name of measure type 2.
    EXPECT_EQ(Teil<QLabel>(w, "lbl_KonfigKanal(2)")->text(),
              texts::HoleText(915) + " 4: " + bus::HoleMessart(2));

    auto *offset = Teil<QLineEdit>(w, "txb_Offset(1)");
    EXPECT_TRUE(offset->isVisibleTo(&w));
    // The offset's own Dezimalstellen 2 gives "0.25", although the channel itself asks for 1
    // decimal.
    EXPECT_EQ(offset->text(), "0.25");
    EXPECT_FALSE(offset->isEnabled()) << "the write-back fails";
    EXPECT_EQ(Teil<QLabel>(w, "lbl_Unit3(1)")->text(), bus::HoleEinheit(1));
    // Scale 0.5 shows with three decimals, and display correction 1 shows as "1.000".
    EXPECT_EQ(Teil<QLineEdit>(w, "txb_Scale(1)")->text(), "0.500");
    EXPECT_TRUE(Teil<QLineEdit>(w, "txb_Scale(1)")->isEnabled());
    EXPECT_TRUE(Sichtbar(w, "lbl_Surface(1)"));
    EXPECT_EQ(Teil<QLineEdit>(w, "txb_Surface(1)")->text(), "1.000");
    EXPECT_TRUE(Teil<QLineEdit>(w, "txb_Surface(1)")->isReadOnly())
        << "nothing typed there would be written";

    EXPECT_EQ(Teil<QLineEdit>(w, "txb_Offset(2)")->text(), "1.5");
    // Without Steigung the scale label reads text 974 plus text 739, the same text the power-off
    // unit label shows when there is no power-off, and the scale and display correction rows are
    // hidden.
    EXPECT_EQ(Teil<QLabel>(w, "lbl_Scale(2)")->text(),
              texts::HoleText(974) + " " + texts::HoleText(739));
    EXPECT_FALSE(Sichtbar(w, "txb_Scale(2)"));
    EXPECT_FALSE(Sichtbar(w, "lbl_Surface(2)"));
    EXPECT_FALSE(Sichtbar(w, "txb_Surface(2)"));
    EXPECT_TRUE(dialoge.meldungen.isEmpty());

    // Selecting the tab again builds the rows anew, not twice.
    w.Register_Click(instrument::TabWeiteres);
    // Exactly one box of that name after the second selection shows that the old row widgets are
    // removed before the new ones are made.
    EXPECT_EQ(w.findChildren<QLineEdit *>("txb_Offset(2)").size(), 1);
}

// The first read shows the display correction; after Stoere makes a later read fail, selecting the
// tab again must hide the row instead of keeping the value read before.
TEST_F(Weiteres, AFailedDisplayCorrectionReadLeavesNoOldValue) {
    frm_KVX &w = Zeige(R"("Typkennung": "0x31210007", "Kanaele": [{"Anzeigekorrektur": 1}])");
    ASSERT_TRUE(Sichtbar(w, "txb_Surface(1)"));
    Stoere(3, 218, -5);
    w.Register_Click(instrument::TabWeiteres);
    EXPECT_FALSE(Sichtbar(w, "lbl_Surface(1)"));
    EXPECT_FALSE(Sichtbar(w, "txb_Surface(1)"));
}

TEST_F(Weiteres, OffsetEnterWritesAndShowsTheValueReadBackLeavingWritesAgain) {
    // The German locale makes ',' the decimal separator, so "0,255" is read as 0.255 and the box
    // shows its values with a comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    frm_KVX &w = Zeige(R"("Typkennung": "0x31210007", "Kanaele": [
        {"Dezimalstellen": 2, "Offset": {"Wert": 0, "Min": -5, "Max": 5}, "Steigung": 0}])");
    auto *offset = Teil<QLineEdit>(w, "txb_Offset(1)");
    stand->ProtokollLoeschen();
    Tippe(offset, "0,255");
    QTest::keyClick(offset, Qt::Key_Return);
    EXPECT_EQ(Gesendet(217), std::vector<double>{0.255});
    // 0.255 is sent as typed, and the value read back is shown with the offset's two decimals as
    // "0,26".
    EXPECT_EQ(offset->text(), "0,26") << "as read back, with the decimals it comes with";
    Teil<QLineEdit>(w, "txb_Scale(1)")->setFocus(Qt::TabFocusReason);
    // Moving the focus away sends command 217 a second time, so leaving the box writes just as
    // Enter does.
    EXPECT_EQ(Gesendet(217).size(), 2u);
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();

    Tippe(offset, "9");
    QTest::keyClick(offset, Qt::Key_Return);
    // 9 lies above Max 5: the box shows 5,00 as read back, keeps the focus, and one information
    // message shows the error text of -44.
    EXPECT_EQ(offset->text(), "5,00");
    EXPECT_TRUE(offset->hasFocus());
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Information);
    EXPECT_EQ(dialoge.meldungen[0].text, bus::HoleFehlertext(-44));
}

// One write case: text is typed into box, gesendet lists the values expected for command befehl,
// and gezeigt is what the box shows afterwards.
struct SchreibFall {
    const char *name;
    const char *box;
    const char *text;
    int befehl;
    std::vector<double> gesendet;
    ui::Symbol symbol; // of the one message, Frage for none
    int meldung;       // text number, or a negative bus code shown with its error text
    const char *gezeigt;
};

class Schreiben : public Weiteres, public ::testing::WithParamInterface<SchreibFall> {};

TEST_P(Schreiben, PrueftSendetUndMeldet) {
    const auto &f = GetParam();
    frm_KVX &w = Zeige(R"("Typkennung": "0x31210007", "AutoAus": 20,
                          "Kanaele": [{"Offset": 0, "Steigung": 0}, {"Steigung": 0}])");
    // Stoere is given 215 and -5, the command and the code that the Steigung case expects in its
    // warning.
    Stoere(4, 215, -5);
    auto *box = Teil<QLineEdit>(w, f.box);
    stand->ProtokollLoeschen();
    Tippe(box, f.text);
    QTest::keyClick(box, Qt::Key_Return);
    // Power-off writes are compared by DatenEin and the others by WertEin; for example "12.5" in
    // txb_Poff is sent as 12 and shown as "12".
    EXPECT_EQ(Gesendet(f.befehl, f.befehl == 223), f.gesendet);
    if (f.symbol == ui::Symbol::Frage) {
        EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    } else {
        ASSERT_EQ(dialoge.meldungen.size(), 1);
        EXPECT_EQ(dialoge.meldungen[0].symbol, f.symbol);
        EXPECT_EQ(dialoge.meldungen[0].text,
                  f.meldung < 0 ? bus::HoleFehlertext(f.meldung) : texts::HoleText(f.meldung));
    }
    // Refused text stays in the box as typed. After a write that was sent, the box shows what was
    // read back: "500" is sent, the text of -44 appears, and the box shows "120".
    EXPECT_EQ(box->text(), f.gezeigt);
}

// Text 714 answers every refused input here: a non-number, 1e308 and "1,500" with its group
// separator. None of them is sent, and the box keeps the typed text.
INSTANTIATE_TEST_SUITE_P(Faelle, Schreiben,
                         ::testing::Values(SchreibFall{"AusschaltzeitHalbZurGeraden",
                                                       "txb_Poff",
                                                       "12.5",
                                                       223,
                                                       {12},
                                                       ui::Symbol::Frage,
                                                       0,
                                                       "12"},
                                           SchreibFall{"AusschaltzeitGekappt",
                                                       "txb_Poff",
                                                       "500",
                                                       223,
                                                       {500},
                                                       ui::Symbol::Information,
                                                       -44,
                                                       "120"},
                                           SchreibFall{"AusschaltzeitKeineZahl",
                                                       "txb_Poff",
                                                       "bald",
                                                       223,
                                                       {},
                                                       ui::Symbol::Information,
                                                       714,
                                                       "bald"},
                                           SchreibFall{"OffsetKeineZahl",
                                                       "txb_Offset(1)",
                                                       "1.2.3",
                                                       217,
                                                       {},
                                                       ui::Symbol::Information,
                                                       714,
                                                       "1.2.3"},
                                           // What the instrument cannot keep is refused.
                                           SchreibFall{"OffsetBeyondASingle",
                                                       "txb_Offset(1)",
                                                       "1e308",
                                                       217,
                                                       {},
                                                       ui::Symbol::Information,
                                                       714,
                                                       "1e308"},
                                           SchreibFall{"OffsetWithGroupSeparator",
                                                       "txb_Offset(1)",
                                                       "1,500",
                                                       217,
                                                       {},
                                                       ui::Symbol::Information,
                                                       714,
                                                       "1,500"},
                                           // After a refusal the box shows what the
                                           // instrument holds, read again.
                                           SchreibFall{"SteigungFehlerZeigtDasGehaltene",
                                                       "txb_Scale(2)",
                                                       "0.5",
                                                       215,
                                                       {0.5},
                                                       ui::Symbol::Warnung,
                                                       -5,
                                                       "0.0"}),
                         [](const auto &i) { return std::string(i.param.name); });

// The alarm page's AlarmLesenAktiv flag stops PoffSchreiben from sending anything; once the flag
// is cleared, the same call writes the typed 30, which Geraet(3) then holds.
TEST_F(Weiteres, PowerOffIsNotWrittenWhileAnAlarmRowIsRead) {
    frm_KVX &w = Zeige(R"("Typkennung": "0x31210007", "AutoAus": 20, "Kanaele": [{}])");
    Tippe(w.Seite<tabs::SeiteWeiteres>()->txb_Poff, "30");
    // The protocol is cleared after typing, so only accesses made by the PoffSchreiben call count.
    stand->ProtokollLoeschen();
    w.Seite<tabs::SeiteAlarm>()->AlarmLesenAktiv = true;
    w.Seite<tabs::SeiteWeiteres>()->PoffSchreiben();
    w.Seite<tabs::SeiteAlarm>()->AlarmLesenAktiv = false;
    EXPECT_TRUE(Gesendet(223).empty());
    w.Seite<tabs::SeiteWeiteres>()->PoffSchreiben();
    EXPECT_EQ(Geraet(3).AutoAus.Wert, 30);
}

// kanal holds one channel's fields, and antworten holds the scripted yes/no answers, taken one per
// question. fragen is the expected number of questions, and offsetGeschrieben lists the values
// sent with command 217.
struct KorrFall {
    const char *name;
    const char *kanal;
    std::deque<bool> antworten;
    bool ergebnis;
    int fragen;
    std::vector<double> offsetGeschrieben;
};

class CheckKorr : public Weiteres, public ::testing::WithParamInterface<KorrFall> {};

TEST_P(CheckKorr, FragtUndLoescht) {
    const auto &f = GetParam();
    // The window is opened without selecting a tab because CheckKorr works on w.Daten directly.
    frm_KVX &w = Mit(QByteArray(R"("Typkennung": "0x32510001", "Firmware": 15, "Kanaele": [)") +
                     f.kanal + "]");
    stand->ProtokollLoeschen();
    dialoge.antworten = f.antworten;
    EXPECT_EQ(instrument::CheckKorr(w.Daten), f.ergebnis);
    EXPECT_EQ(dialoge.fragen.size(), f.fragen);
    for (const auto &frage : dialoge.fragen) {
        EXPECT_EQ(frage.text, texts::HoleText(773));
    }
    EXPECT_EQ(Gesendet(217), f.offsetGeschrieben);
    EXPECT_TRUE(dialoge.antworten.empty()) << "every scripted answer was asked for";
    // A refused reset is a true result although the last answer was yes. OffsetNein returns true
    // after a no and expects no message; RefusedResetIsReportedOnce returns true after a yes and
    // expects one. This reads f.antworten, because dialoge.antworten has been emptied by now.
    const bool verweigert = f.ergebnis && !f.antworten.empty() && f.antworten.back();
    ASSERT_EQ(dialoge.meldungen.size(), verweigert ? 1 : 0) << dialoge.Protokoll().toStdString();
    if (verweigert) {
        EXPECT_EQ(dialoge.meldungen[0].text, bus::HoleFehlertext(bus::ErgNichtVorhanden));
    }
}

// An offset of 0.1 or a scale of 1.02 raises the one question: yes sends offset 0 and returns
// false, no sends nothing and returns true, and with neither set nothing is asked.
INSTANTIATE_TEST_SUITE_P(
    Faelle, CheckKorr,
    ::testing::Values(
        KorrFall{"KeineKorrektur", R"({"Offset": 0, "Steigung": 0})", {}, false, 0, {}},
        KorrFall{"OffsetJa", R"({"Offset": 0.1, "Steigung": 0})", {true}, false, 1, {0}},
        KorrFall{"OffsetNein", R"({"Offset": 0.1, "Steigung": 0})", {false}, true, 1, {}},
        KorrFall{"SteigungJa", R"({"Offset": 0, "Steigung": 1.02})", {true}, false, 1, {0}},
        // A refused reset is reported once and stops the caller; asking
        // again would only send the same refused write.
        KorrFall{"RefusedResetIsReportedOnce",
                 R"({"Offset": {"Wert": 0.1, "Schreibbar": false}})",
                 {true},
                 true,
                 1,
                 {0}}),
    [](const auto &i) { return std::string(i.param.name); });

// The scale read fails with -38 while 2 sits in the buffer; the offset of 0.1 alone makes the
// first call ask, and the answer no makes it return true.
TEST_F(Weiteres, CheckKorrWithScaleAnsweringMinus38AndAnOffset) {
    frm_KVX &w = Mit(R"("Typkennung": "0x32510001", "Kanaele": [{"Offset": 0.1, "Steigung": 2}])");
    buslib::Stoerung fehlt; // -38 with a scale in the buffer: only the result may decide
    fehlt.Adresse = 3;
    fehlt.Befehl = 214;
    fehlt.Ergebnis = -38;
    fehlt.Wert = 2;
    stand->Stoere(fehlt);
    dialoge.antworten = {false};
    EXPECT_TRUE(instrument::CheckKorr(w.Daten));
    // With the device offset at 0, only the failed scale read is left, so the second call asks
    // nothing and the question count stays at the 1 of the first call.
    Geraet(3).Einstellungen[0].Offset.Wert = 0;
    EXPECT_FALSE(instrument::CheckKorr(w.Daten)) << "only the offset decides";
    EXPECT_EQ(dialoge.fragen.size(), 1);
}

} // namespace
