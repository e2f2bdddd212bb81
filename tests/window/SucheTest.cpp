#include "bus/Zugriff.h"
#include "bus/frm_KVXOeffnen.h"
#include "texts/Texte.h"
#include "window/Fensterumgebung.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

namespace {

TEST(Handgeraete, FilterByTheTopBitsOfTheId) {
    struct Fall {
        uint32_t id;
        bool handgeraet;
    };
    for (const Fall &f : {Fall{0x32510001, true}, Fall{0x43010008, true}, Fall{0x62500000, true},
                          Fall{0x92810002, true}, Fall{0x18000009, false}, Fall{0x20000000, false},
                          Fall{0x80000000, false}}) {
        EXPECT_EQ(bus::IstHandgeraet(f.id), f.handgeraet) << std::hex << f.id;
    }
}

class Suche : public testhilfe::Fensterumgebung {
protected:
    // Runs the search from the toolbar; the handler sees the dialog with its list.
    void SucheUndOk(std::function<void(bus::frm_KVXOeffnen *)> vorOk = {}) {
        dialoge.BeiModal("frm_KVXOeffnen", [vorOk](QDialog *d) {
            auto *s = static_cast<bus::frm_KVXOeffnen *>(d);
            if (vorOk) {
                vorOk(s);
            }
            s->btn_Ok->click();
        });
        mdi->tbr_Button[5]->trigger();
    }
};

TEST_F(Suche, ListsHandheldsWithAddressAndTypeAndOpensThem) {
    settings::Schreibe("KVXKonfig", "International", "Language", "DEU");
    Starte();
    QStringList liste;
    SucheUndOk([&liste](bus::frm_KVXOeffnen *s) {
        for (int i = 1; i <= bus::Fundanzahl; ++i) {
            liste << s->chk_KVX[i]->text();
            EXPECT_TRUE(s->chk_KVX[i]->isChecked());
        }
    });
    ASSERT_EQ(liste.size(), 8) << "the bus coupler at 30 is not a handheld";
    EXPECT_EQ(liste[2], "Adresse 05 " + bus::HoleTypbezeichnung(0x34110003));
    EXPECT_EQ(Offene(), 8);
    EXPECT_TRUE(bus::PortBelegt);
    EXPECT_FALSE(mdi->tbr_Button[7]->isEnabled());
    auto *aktiv = dynamic_cast<window::frm_KVX *>(mdi->mdi_Flaeche->activeSubWindow()->widget());
    ASSERT_NE(aktiv, nullptr);
    EXPECT_FALSE(aktiv->mnu_KSchnittstelle->isEnabled());
    EXPECT_EQ(aktiv->windowTitle(), liste.last());
    EXPECT_FALSE(bus::SuchdialogOffen);
    ASSERT_NE(mdi->Suchdialog, nullptr) << "kept hidden with its list while instruments are open";
}

TEST_F(Suche, ClosingTheLastWindowClosesThePortAndFreesTheInterfaceCommands) {
    Starte();
    SucheUndOk([](bus::frm_KVXOeffnen *s) {
        for (int i = 2; i <= bus::Fundanzahl; ++i) {
            s->chk_KVX[i]->setChecked(false);
        }
    });
    ASSERT_EQ(Offene(), 1);
    EXPECT_TRUE(stand->PortOffen());
    mdi->mdi_Flaeche->subWindowList().first()->close();
    EXPECT_EQ(Offene(), 0);
    EXPECT_FALSE(stand->PortOffen());
    EXPECT_FALSE(bus::PortBelegt);
    EXPECT_TRUE(mdi->tbr_Button[7]->isEnabled());
    EXPECT_TRUE(mdi->mnu_KSchnittstelle->isEnabled());
}

TEST_F(Suche, FreedSlotIsReusedAndOpenAddressComesToTheFront) {
    auto &erstes = Oeffne(1);
    auto &zweites = Oeffne(2);
    Oeffne(5);
    EXPECT_EQ(zweites.MyIndex, 2);
    zweites.Entladen();
    auto &neues = Oeffne(8);
    EXPECT_EQ(neues.MyIndex, 2);

    // The search lists address 1 again: its window comes to the front, no second one opens.
    SucheUndOk([](bus::frm_KVXOeffnen *s) {
        for (int i = 2; i <= bus::Fundanzahl; ++i) {
            s->chk_KVX[i]->setChecked(false);
        }
    });
    EXPECT_EQ(Offene(), 3);
    EXPECT_EQ(mdi->mdi_Flaeche->activeSubWindow()->widget(), &erstes);
}

TEST_F(Suche, SingleInstrumentThatDoesNotAnswerTheProbe) {
    Bank(R"({"Schnittstellen": [2], "Busschnittstelle": 2, "Geraete": [
        {"Adresse": 4, "Typkennung": "0x32510001", "Kanaele": [{}]}]})");
    Stoere(4, 12, -23);
    Starte();
    SucheUndOk();
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].text,
              texts::HoleText(729) + ": Address 04 " + bus::HoleTypbezeichnung(0x32510001));
    EXPECT_EQ(Offene(), 0);
    EXPECT_FALSE(stand->PortOffen());
    EXPECT_EQ(mdi->Suchdialog, nullptr) << "the dialog closed";
}

TEST_F(Suche, ProbeFailureKeepsThePortOfWindowsAlreadyOpen) {
    auto &offen = Oeffne(1);
    Stoere(2, 12, -23);
    SucheUndOk([](bus::frm_KVXOeffnen *s) {
        for (int i = 3; i <= bus::Fundanzahl; ++i) {
            s->chk_KVX[i]->setChecked(false); // address 1 (open) and 2 (silent)
        }
    });
    EXPECT_EQ(Offene(), 1);
    EXPECT_TRUE(bus::PortBelegt);
    EXPECT_TRUE(stand->PortOffen());
    EXPECT_TRUE(offen.LeseEchtzeit());
}

TEST_F(Suche, NothingFoundClosesPortAndDialog) {
    Bank(R"({"Schnittstellen": [2], "Busschnittstelle": 2, "Geraete": [
        {"Adresse": 30, "Typkennung": "0x18000009", "Kanaele": []}]})");
    Starte();
    mdi->tbr_Button[5]->trigger();
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(710));
    EXPECT_EQ(dialoge.meldungen[0].titel, texts::HoleText(3));
    EXPECT_TRUE(dialoge.modale.isEmpty()) << "never shown modally";
    EXPECT_FALSE(stand->PortOffen());
    EXPECT_FALSE(bus::SuchdialogOffen);
}

TEST_F(Suche, AddressZeroIsWarnedAboutAndNotOpened) {
    // No bench puts an instrument at 0; a list entry from the scan can still carry it.
    Starte();
    bus::Fundliste = {{"Address 00 X", 0}};
    bus::Fundanzahl = 1;
    Stoere(0, 12, 0);
    SucheUndOk();
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Warnung);
    EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(707));
    EXPECT_EQ(Offene(), 0);
}

TEST_F(Suche, MoreThanTenHandheldsListsTheFirstTen) {
    QByteArray json = R"({"Schnittstellen": [2], "Busschnittstelle": 2, "Geraete": [)";
    for (int a = 1; a <= 12; ++a) {
        json += QByteArray(a > 1 ? "," : "") + R"({"Adresse": )" + QByteArray::number(a) +
                R"(, "Typkennung": "0x31210007", "Kanaele": [{}]})";
    }
    json += "]}";
    Bank(json.constData());
    Starte();
    dialoge.BeiModal("frm_KVXOeffnen", [](QDialog *d) {
        static_cast<bus::frm_KVXOeffnen *>(d)->btn_Cancel->click();
    });
    mdi->tbr_Button[5]->trigger();
    EXPECT_EQ(bus::Fundanzahl, 10);
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(708));
    EXPECT_FALSE(stand->PortOffen()) << "cancel closes the port with no window open";
}

} // namespace
