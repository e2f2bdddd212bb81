/*
 * Checks the text table and the language dialog. Every literal HoleText number in the program's
 * sources must exist, and chosen resource texts must come out exactly as stored. Each language
 * base must map to its code offset. Choosing a language stores it, announces it or applies it at
 * once, depending on the first start. The dialog tests read the stored choice back through
 * settings::LeseSprache and the messages through dialoge, which the Umgebung fixture provides.
 */
#include "texts/Texte.h"
#include "settings/Einstellungen.h"
#include "support/Umgebung.h"
#include "texts/frm_ConfigSprache.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <set>

using namespace texts;

namespace {

// Every text number the program's sources ask for, found by reading them.
std::set<int> GenutzteNummern() {
    std::set<int> nummern;
    // Only literal decimal arguments match, so calls such as HoleText(n) or HoleText(900 + i) are
    // not counted.
    const QRegularExpression aufruf(QStringLiteral("HoleText\\((\\d+)\\)"));
    QDirIterator it(QStringLiteral(KVX_QUELLORDNER),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        // Build output and tests are skipped, so numbers that only tests ask for, such as those in
        // this file, do not count.
        if (pfad.contains(QLatin1String("/build")) || pfad.contains(QLatin1String("/tests/"))) {
            continue;
        }
        QFile f(pfad);
        // A file that cannot be opened is skipped without failing the scan.
        if (!f.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QString inhalt = QString::fromUtf8(f.readAll());
        for (auto m = aufruf.globalMatch(inhalt); m.hasNext();) {
            nummern.insert(m.next().captured(1).toInt());
        }
    }
    return nummern;
}

TEST(Texttabelle, EveryNumberTheCodeUsesExistsInAllThreeLanguages) {
    const auto nummern = GenutzteNummern();
    // A scan of the wrong folder would find nothing and pass vacuously; more than 20 numbers shows
    // that the sources were read.
    ASSERT_GT(nummern.size(), 20u) << "the source scan found too little";
    for (int n : nummern) {
        EXPECT_TRUE(TextVorhanden(n)) << "text " << n;
    }
}

// Texts are compared as stored, with leading spaces, doubled ampersands and spelling kept.
TEST(Texttabelle, TakesQuotedTextsExactly) {
    struct Fall {
        int id;
        const char *text;
    };
    const Fall faelle[] = {
        {1000, "KVXKonfig"},
        {3000, "KVXKonfig"},
        {1100, "&Datei"},
        {2106, "E&xit"},
        {1702, "Fehler"},
        {2993, "Configrationsoftware for "},
        {1992, " "},
        {1994, "für Handmessgeräte-Serie WRP && WRN"},
        {0, "deutsch / german / německy"},
        {2, "Česky / czech / tschechisch"},
        {2700, "The changes won't have an effect until the programm will be restarted!"},
    };
    for (const auto &f : faelle) {
        EXPECT_EQ(HoleResourceText(f.id), QString::fromUtf8(f.text)) << f.id;
    }
}

TEST(Texttabelle, CodeOffsetFollowsTheLanguage) {
    EXPECT_EQ(SprachOffsetFuer(1000), 0);
    EXPECT_EQ(SprachOffsetFuer(2000), 4096);
    EXPECT_EQ(SprachOffsetFuer(3000), 8192);
    // Base 0 gets 4096, the same offset as base 2000.
    EXPECT_EQ(SprachOffsetFuer(0), 4096);
}

class Sprachdialog : public testhilfe::Umgebung {
protected:
    // Clicks the button for one language and expects the dialog to close; button 0 stores DEU,
    // button 1 ENG and button 2 CZH.
    void Waehle(int knopf) {
        frm_ConfigSprache dialog;
        dialog.show();
        dialog.findChild<QPushButton *>(QStringLiteral("btn_Language(%1)").arg(knopf))->click();
        EXPECT_FALSE(dialog.isVisible());
    }
};

TEST_F(Sprachdialog, SameLanguageLaterStoresNothingAndSaysNothing) {
    Sprache(1000);
    Waehle(0);
    EXPECT_EQ(settings::LeseSprache(), "NONE");
    EXPECT_TRUE(dialoge.meldungen.isEmpty());
    EXPECT_EQ(SprachBasis, 1000);
}

// With base 2000 running, button 0 stores DEU and shows text 1700 titled KVXKonfig, while
// SprachBasis stays at 2000.
TEST_F(Sprachdialog, OtherLanguageLaterIsStoredAnnouncedInItAndKeepsTheRunningOne) {
    Sprache(2000);
    Waehle(0);
    EXPECT_EQ(settings::LeseSprache(), "DEU");
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].text, HoleResourceText(1700));
    EXPECT_EQ(dialoge.meldungen[0].titel, "KVXKonfig");
    EXPECT_EQ(SprachBasis, 2000);
}

TEST_F(Sprachdialog, FirstStartChoiceAppliesAtOnceWithoutMessage) {
    settings::ErstStart = true;
    Waehle(2);
    EXPECT_EQ(settings::LeseSprache(), "CZH");
    EXPECT_EQ(SprachBasis, 3000);
    EXPECT_FALSE(settings::ErstStart);
    EXPECT_TRUE(dialoge.meldungen.isEmpty());
}

TEST_F(Sprachdialog, EscapeCancelsOnlyWhenItIsNotTheFirstStart) {
    for (const bool erstStart : {true, false}) {
        SCOPED_TRACE(erstStart);
        settings::ErstStart = erstStart;
        frm_ConfigSprache dialog;
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        // Escape closes the dialog only when it is not the first start, and in neither case is a
        // language stored.
        EXPECT_EQ(dialog.isVisible(), erstStart) << "the first start needs a choice";
        EXPECT_EQ(settings::LeseSprache(), "NONE");
    }
}

// Enter picks the button with the focus, as Space and a click do; the
// focus starts on the language in use.
TEST_F(Sprachdialog, EnterPicksTheLanguageWithTheFocus) {
    struct Fall {
        int fokus; // -1: where the dialog put it
        const char *gespeichert;
        int meldungen;
    };
    // Focus -1 keeps the dialog's own choice, the button of the running language 1000, so nothing
    // new is stored; focus on button 2 stores CZH and shows one message.
    for (const Fall &f : {Fall{-1, "NONE", 0}, Fall{2, "CZH", 1}}) {
        SCOPED_TRACE(f.fokus);
        Sprache(1000);
        settings::SchreibeSprache(1000);
        // The stored setting is set back to NONE so that each case starts from the same state.
        settings::Schreibe("KVXKonfig", "International", "Language", "NONE");
        dialoge.meldungen.clear();
        frm_ConfigSprache dialog;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        if (f.fokus >= 0) {
            dialog.findChild<QPushButton *>(QStringLiteral("btn_Language(%1)").arg(f.fokus))
                ->setFocus();
        }
        // Return goes to whatever widget holds the focus, as a user's key press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(settings::LeseSprache(), f.gespeichert);
        EXPECT_EQ(dialoge.meldungen.size(), f.meldungen);
    }
}

TEST_F(Sprachdialog, FirstStartStoresEvenTheDefaultLanguage) {
    settings::ErstStart = true;
    Waehle(1);
    EXPECT_EQ(settings::LeseSprache(), "ENG");
}

} // namespace
