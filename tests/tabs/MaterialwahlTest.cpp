// The material tab on a bench meter at address 3: what it reads, and every
// write with its guard and its refusal.
#include "bus/Zugriff.h"
#include "instrument/Tabregeln.h"
#include "tabs/TabMaterialwahl.h"
#include "texts/Texte.h"
#include "window/Fensterumgebung.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

using tabs::TabMaterialwahl;

// Fixture that opens the material tab of a simulated bench meter at address 3 and reads back what
// the meter holds and which message boxes appeared.
class Materialwahl : public testhilfe::Fensterumgebung {
protected:
    // Counts 10/5/3/2 and 2 user curves (materials 0 .. 22); `weitere` adds
    // parameters and instrument keys.
    TabMaterialwahl &Oeffne(const QByteArray &parameter, const QByteArray &weitere = {}) {
        // Both byte arrays are spliced into the JSON text, so each must begin with a comma.
        // `parameter` lands after word 16 inside the parameter object, and `weitere` lands after
        // the channel array. Parametergrenzen caps word 27 in set 0 at 0..22, which gives the 23
        // entries of the material box.
        window::frm_KVX &w = Mit(
            R"("Typkennung": "0x92810002", "Firmware": 21, "Parameter": {"12": 10, "13": 5,
            "14": 3, "15": 2, "16": 2)" +
            parameter +
            R"(}, "Parametergrenzen": [{"Satz": 0, "Parameter": 27, "Min": 0, "Max": 22}],
            "Kanaele": [{"Messart": 16, "Einheit": 4, "Dezimalstellen": 1, "Min": 0, "Max": 100}])" +
            weitere);
        // A real click on the tab's rectangle opens the tab as a user would. The tab's first read
        // happens here, which is why the read-fault suite arms its fault before this step.
        QTabBar *leiste = w.Register->tabBar();
        QTest::mouseClick(leiste, Qt::LeftButton, {},
                          leiste->tabRect(instrument::TabMaterialwahl).center());
        // EXPECT and not ASSERT, since gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_EQ(w.Register->currentIndex(), instrument::TabMaterialwahl);
        return *w.Seite<TabMaterialwahl>();
    }
    // The meter's own word p of set 0, so tests check what was written rather than what the tab
    // shows.
    int32_t Wort(int p) { return Geraet(3).Parameter.Wort(0, p); }
    // setCurrentIndex alone does not emit activated, which QComboBox only sends on user input.
    // Emitting it by hand drives the tab's handler the way a user pick would.
    static void Waehle(QComboBox *c, int index) {
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    // Joins title and text as "title | text", so a whole sequence of boxes compares in one EXPECT.
    QStringList Meldungen() const {
        QStringList texte;
        for (const auto &m : dialoge.meldungen) {
            texte << m.titel + " | " + m.text;
        }
        return texte;
    }
};

// Word 17 = 0 selects free choice, and word 27 = 21 is the current material, shown as "usr. 1".
TEST_F(Materialwahl, FreeChoiceShowsAndWritesTheCurrentMaterial) {
    TabMaterialwahl &tab = Oeffne(R"(, "17": 0, "27": 21)");
    EXPECT_TRUE(tab.opt_52Materialwahl[0]->isChecked());
    EXPECT_FALSE(tab.cmb_52Favoritenzahl->isEnabled());
    EXPECT_FALSE(tab.cmb_52Favorit[0]->isVisibleTo(&tab));
    ASSERT_TRUE(tab.cmb_52MaterialAktuell->isVisibleTo(&tab));
    EXPECT_EQ(tab.cmb_52MaterialAktuell->count(), 23);
    EXPECT_EQ(tab.cmb_52MaterialAktuell->currentText(), "usr. 1");
    const QStringList namen = {
        tab.cmb_52MaterialAktuell->itemText(5), tab.cmb_52MaterialAktuell->itemText(10),
        tab.cmb_52MaterialAktuell->itemText(20), tab.cmb_52MaterialAktuell->itemText(22)};
    EXPECT_EQ(namen, QStringList({"h. 1", "b. 1", ".ref", "usr. 2"}));

    // In free choice the box index is the material number itself: index 7 writes 7 to word 27.
    Waehle(tab.cmb_52MaterialAktuell, 7);
    EXPECT_EQ(Wort(27), 7);
    EXPECT_TRUE(Meldungen().isEmpty());
}

// Three favourites sit in words 18..20 (5, 10, 21). Word 26 = 2 picks the third of them, material
// 21, hence "usr. 1" in the favourite box.
TEST_F(Materialwahl, ThreeFavouritesLeaveTheOtherBoxesVisibleButDisabled) {
    TabMaterialwahl &tab = Oeffne(R"(, "17": 3, "18": 5, "19": 10, "20": 21, "26": 2)");
    EXPECT_TRUE(tab.opt_52Materialwahl[1]->isChecked());
    EXPECT_EQ(tab.cmb_52Favoritenzahl->currentText(), "3");
    for (int k = 0; k < TabMaterialwahl::Favoriten; ++k) {
        EXPECT_TRUE(tab.cmb_52Favorit[k]->isVisibleTo(&tab)) << k;
        EXPECT_EQ(tab.cmb_52Favorit[k]->isEnabled(), k < 3) << k;
    }
    EXPECT_FALSE(tab.cmb_52MaterialAktuell->isVisibleTo(&tab));
    ASSERT_EQ(tab.cmb_52FavoritAktuell->count(), 3);
    EXPECT_EQ(tab.cmb_52FavoritAktuell->currentText(), "usr. 1");

    // Favourite box k writes word 18 + k, so box 1 writes 12 to word 19. The list of current
    // favourites is then read again and shows the new name.
    Waehle(tab.cmb_52Favorit[1], 12);
    EXPECT_EQ(Wort(19), 12);
    EXPECT_EQ(tab.cmb_52FavoritAktuell->itemText(1), "b. 3") << "read again";
    // The current favourite is stored as its position among the favourites, not as a material
    // number.
    Waehle(tab.cmb_52FavoritAktuell, 0);
    EXPECT_EQ(Wort(26), 0);
    // The count box is zero-based: index 4 writes a count of 5 and enables the fifth favourite
    // box.
    Waehle(tab.cmb_52Favoritenzahl, 4);
    EXPECT_EQ(Wort(17), 5);
    EXPECT_TRUE(tab.cmb_52Favorit[4]->isEnabled());
}

// Word 17 = 0 means free choice, and any count from 1 up means favourites, so switching modes
// means writing word 17.
TEST_F(Materialwahl, SwitchingModesWritesTheFavouriteCount) {
    TabMaterialwahl &tab = Oeffne(R"(, "17": 0, "18": 4)");
    tab.opt_52Materialwahl[1]->click();
    EXPECT_EQ(Wort(17), 1) << "the preselection starts with one favourite";
    EXPECT_TRUE(tab.cmb_52Favorit[0]->isEnabled());
    EXPECT_FALSE(tab.cmb_52Favorit[1]->isEnabled());
    EXPECT_EQ(tab.cmb_52FavoritAktuell->count(), 1);

    Waehle(tab.cmb_52Favoritenzahl, 2);
    ASSERT_EQ(Wort(17), 3);
    tab.opt_52Materialwahl[1]->click();
    EXPECT_EQ(Wort(17), 3) << "the mode it already has changes nothing";
    tab.opt_52Materialwahl[0]->click();
    EXPECT_EQ(Wort(17), 0);
    EXPECT_TRUE(tab.cmb_52MaterialAktuell->isVisibleTo(&tab));
}

// With four records in the logger, both attempted changes are refused. Each one brings up text 748
// once and leaves words 17 and 26 as they were.
TEST_F(Materialwahl, LoggerRecordsPutTheOptionsBackAndWriteNothing) {
    TabMaterialwahl &tab = Oeffne(R"(, "17": 2, "26": 0)", R"(, "Logger": {"Datensaetze": 4})");
    tab.opt_52Materialwahl[0]->click();
    EXPECT_TRUE(tab.opt_52Materialwahl[1]->isChecked());
    EXPECT_FALSE(tab.opt_52Materialwahl[0]->isChecked());
    EXPECT_EQ(Wort(17), 2);
    Waehle(tab.cmb_52FavoritAktuell, 1);
    EXPECT_EQ(Wort(26), 0);
    const QString warnung = "KVXKonfig | " + texts::HoleText(748);
    EXPECT_EQ(Meldungen(), QStringList({warnung, warnung}));
}

// `ergebnis` is the bus result the faulted write returns, and `daten` is the data it comes back
// with.
struct Materialfehler {
    const char *name;
    int16_t ergebnis;
    int32_t daten;
};

class Materialablehnung : public Materialwahl,
                          public ::testing::WithParamInterface<Materialfehler> {};

TEST_P(Materialablehnung, ErrorBoxUnderTheHandlerAndTheBoxShowsWhatTheInstrumentKept) {
    const Materialfehler &f = GetParam();
    TabMaterialwahl &tab = Oeffne(R"(, "17": 0, "27": 3)");
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    // 256 + 27 addresses the write of word 27, whereas the read faults below use the bare word
    // number.
    s.Teilcode = 256 + 27;
    s.Ergebnis = f.ergebnis;
    s.Daten = f.daten;
    s.Anzahl = 1;
    stand->Stoere(s);
    // In every case the box is titled with the handler's name, word 27 stays 3, and the box
    // returns to index 3.
    Waehle(tab.cmb_52MaterialAktuell, 9);
    EXPECT_EQ(Meldungen(),
              QStringList{"cmb_52MaterialAktuell_Click | " + bus::HoleFehlertext(f.ergebnis)});
    EXPECT_EQ(Wort(27), 3);
    EXPECT_EQ(tab.cmb_52MaterialAktuell->currentIndex(), 3);
}

// The lambda turns each case's `name` into the test name's suffix.
INSTANTIATE_TEST_SUITE_P(Faelle, Materialablehnung,
                         ::testing::Values(Materialfehler{"Refused", -13, 0},
                                           Materialfehler{"KeptAnother", -44, 3},
                                           Materialfehler{"Silent", -23, 0}),
                         [](const auto &i) { return std::string(i.param.name); });

// A favourite count of 9 is more than the tab can show. It reports this and hides all three
// material boxes.
TEST_F(Materialwahl, ImpossibleOrUnreadableFavouriteCount) {
    TabMaterialwahl &tab = Oeffne(R"(, "17": 9)");
    EXPECT_EQ(Meldungen(), QStringList{"KVXKonfig | Falsche Favoritenzahl im Gerät!"});
    EXPECT_FALSE(tab.cmb_52MaterialAktuell->isVisibleTo(&tab));
    EXPECT_FALSE(tab.cmb_52FavoritAktuell->isVisibleTo(&tab));
    EXPECT_FALSE(tab.cmb_52Favorit[0]->isVisibleTo(&tab));

    // A failed read of word 17 on the next read hides the whole frame, not just the boxes.
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    s.Teilcode = 17;
    stand->Stoere(s);
    tab.MaterialTabLesen();
    EXPECT_FALSE(tab.frm_52Materialwahl->isVisibleTo(&tab));
}

} // namespace

namespace {

struct Lesefehler {
    const char *name;
    const char *parameter; // the instrument's words
    int teilcode;          // the read that fails
};

class MaterialLesefehler : public Materialwahl, public ::testing::WithParamInterface<Lesefehler> {};

// A read that fails shows nothing where it would have shown a value, never
// material 0 or a list whose names moved by a group; the tab says so once.
TEST_P(MaterialLesefehler, ShowsNothingForWhatWasNotRead) {
    const Lesefehler &f = GetParam();
    // The window is built by hand, not through Oeffne, because the fault has to be armed before
    // the click that starts the tab's first read.
    window::frm_KVX &w = Mit(
        R"("Typkennung": "0x92810002", "Firmware": 21, "Parameter": {"12": 10, "13": 5,
        "14": 3, "15": 2, "16": 2)" +
        QByteArray(f.parameter) +
        R"(}, "Kanaele": [{"Messart": 16, "Einheit": 4, "Dezimalstellen": 1, "Min": 0, "Max": 100}])");
    // The fault acts from the tab's first read on.
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    s.Teilcode = f.teilcode;
    s.Ergebnis = -22;
    stand->Stoere(s);
    QTabBar *leiste = w.Register->tabBar();
    QTest::mouseClick(leiste, Qt::LeftButton, {},
                      leiste->tabRect(instrument::TabMaterialwahl).center());
    TabMaterialwahl *tab = w.Seite<TabMaterialwahl>();
    // Exactly one box, whichever value failed and however many values depend on it.
    ASSERT_EQ(dialoge.meldungen.size(), 1) << Meldungen().join('\n').toStdString();
    EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(810));
    // Favourite box 0 shows in favourite mode and the material box in free choice. Only the
    // visible one is checked.
    for (QComboBox *c : {tab->cmb_52Favorit[0], tab->cmb_52MaterialAktuell}) {
        if (c->isVisibleTo(tab)) {
            EXPECT_TRUE(c->currentText().isEmpty())
                << c->objectName().toStdString() << ": " << c->currentText().toStdString();
        }
    }
}

// Each case fails one read: favourite word 18, the group count in word 13 while favourites are
// shown, the group count in word 12 in free choice, or the current material in word 27.
INSTANTIATE_TEST_SUITE_P(
    Faelle, MaterialLesefehler,
    ::testing::Values(Lesefehler{"Favourite", R"(, "17": 2, "18": 5, "19": 6, "26": 0)", 18},
                      Lesefehler{"GroupCountOfFavourites", R"(, "17": 2, "18": 5, "19": 6)", 13},
                      Lesefehler{"GroupCountOfTheMaterial", R"(, "17": 0, "27": 12)", 12},
                      Lesefehler{"CurrentMaterial", R"(, "17": 0, "27": 12)", 27}),
    [](const auto &i) { return std::string(i.param.name); });

} // namespace
