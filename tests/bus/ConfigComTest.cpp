/*
 * Tests for the COM port dialog: which port it proposes, how port names are shown and stored, and
 * when OK or Escape may close it. The fixture's Ports loads a bench and then replaces the port
 * lists the dialog reads. Each test sets settings::ErstStart and bus::ComPort before building the
 * dialog, because the constructor takes its proposal from them. Messages the dialog raises are
 * collected in dialoge.meldungen for the tests to check, and settings::LesePort returning 0 means
 * that no port was stored.
 */
#include "bus/Zustand.h"
#include "bus/frm_ConfigCom.h"
#include "settings/Einstellungen.h"
#include "support/Pruefumgebung.h"
#include "texts/Texte.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The dialog reads its ports from the bench state in stand.
class Schnittstellendialog : public testhilfe::Pruefumgebung {
protected:
    // The ports the machine lists; an empty list is a machine without any.
    void Ports(std::vector<int16_t> liste, std::vector<int16_t> belegt = {}) {
        // Bank runs first, and the lists are replaced afterwards so that the test's lists, not the
        // JSON's, are what the dialog sees.
        Bank(R"({"Schnittstellen": [2], "Busschnittstelle": 2, "Geraete": []})");
        stand->Schnittstellen = std::move(liste);
        // A port listed here fails the dialog's test opening.
        stand->BelegteSchnittstellen = std::move(belegt);
    }
};

TEST_F(Schnittstellendialog, FirstStartProposesCom2OrTheFirstPort) {
    struct Fall {
        std::vector<int16_t> ports;
        const char *gewaehlt;
    };
    // With COM2 present it is proposed; without it the first listed port is. The proposal only
    // applies on a first start with no port chosen, ComPort 0.
    for (const Fall &f : {Fall{{1, 2, 5}, "COM2: "}, Fall{{3, 5}, "COM3: "}}) {
        Ports(f.ports);
        settings::ErstStart = true;
        bus::ComPort = 0;
        bus::frm_ConfigCom dialog;
        EXPECT_TRUE(dialog.cmb_ComPorts->currentText().startsWith(f.gewaehlt)) << f.gewaehlt;
    }
}

TEST_F(Schnittstellendialog, UnnamedPortsShowTheInvitationText) {
    Ports({1, 2});
    // Port 1 gets a stored name and port 2 none, so port 2 shows invitation text 8, and so does
    // the name box, since port 2 is selected.
    settings::SchreibePortName(1, "Labor");
    bus::ComPort = 2;
    bus::frm_ConfigCom dialog;
    EXPECT_EQ(dialog.cmb_ComPorts->itemText(0), "COM1: Labor");
    EXPECT_EQ(dialog.cmb_ComPorts->itemText(1), "COM2: " + texts::HoleText(8));
    EXPECT_EQ(dialog.txb_PortBezeichnung->text(), texts::HoleText(8));
    dialog.cmb_ComPorts->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the signal is raised by hand to make the name
    // box follow the selection.
    emit dialog.cmb_ComPorts->activated(0);
    EXPECT_EQ(dialog.txb_PortBezeichnung->text(), "Labor");
}

TEST_F(Schnittstellendialog, OkStoresPortAndTrimmedName) {
    Ports({1, 2});
    bus::ComPort = 2;
    settings::ErstStart = true;
    bus::frm_ConfigCom dialog;
    // Leading spaces must be trimmed, and the non-ASCII name must come back unchanged.
    dialog.txb_PortBezeichnung->setText("   Prüfplatz 3");
    dialog.btn_Ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(settings::LesePort(), 2);
    EXPECT_EQ(settings::LesePortName(2, {}), QString::fromUtf8("Prüfplatz 3"));
    EXPECT_FALSE(settings::ErstStart);
    EXPECT_FALSE(stand->PortOffen()) << "the test opening is closed again";
}

TEST_F(Schnittstellendialog, InvitationTextIsNotStoredAsAName) {
    // The only port is selected, and its name box still holds the invitation text when OK is
    // pressed.
    Ports({2});
    bus::frm_ConfigCom dialog;
    dialog.btn_Ok->click();
    EXPECT_EQ(settings::LesePort(), 2);
    EXPECT_FALSE(settings::Vorhanden("ZT_COMPorts", "Interface", "2PortName"));
}

TEST_F(Schnittstellendialog, PortThatFailsTheTestIsNotStored) {
    // Port 2 is selected but occupied, so OK shows a critical message and stores nothing.
    Ports({1, 2}, {2});
    bus::ComPort = 2;
    bus::frm_ConfigCom dialog;
    // The dialog is shown so that isVisible can tell whether OK closed it.
    dialog.show();
    dialog.btn_Ok->click();
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Kritisch);
    EXPECT_EQ(dialoge.meldungen[0].titel, "KVXKonfig");
    EXPECT_TRUE(dialoge.meldungen[0].text.startsWith(texts::HoleText(718) + ": Error -15: "));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(settings::LesePort(), 0);
}

TEST_F(Schnittstellendialog, EscapeCancelsOnlyWhenItIsNotTheFirstStart) {
    Ports({1, 2});
    // On a first start Escape must leave the dialog open, because a port has to be chosen;
    // otherwise it closes. Neither path stores a port.
    for (const bool erstStart : {true, false}) {
        SCOPED_TRACE(erstStart);
        settings::ErstStart = erstStart;
        bus::frm_ConfigCom dialog;
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.isVisible(), erstStart);
        EXPECT_EQ(settings::LesePort(), 0);
    }
}

TEST_F(Schnittstellendialog, EmptyPortListRefusesOk) {
    // With no ports OK gives text 718 followed by text 706, and the dialog stays open.
    Ports({});
    bus::frm_ConfigCom dialog;
    dialog.show();
    dialog.btn_Ok->click();
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(718) + ": " + texts::HoleText(706));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(settings::LesePort(), 0);
}

} // namespace
