// The logger-identifier tab on a bench: reading while the manual logger
// records, editing in the small dialog, writing the words, and .lid files.
#include "bus/Zugriff.h"
#include "files/Liddatei.h"
#include "files/Textdatei.h"
#include "instrument/Tabregeln.h"
#include "tabs/TabLoggerIds.h"
#include "tabs/frm_EditValue.h"
#include "texts/Texte.h"
#include "window/Fensterumgebung.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <string>

using tabs::TabLoggerIds;
using window::frm_KVX;

namespace {

// Each test gets a window on a bench instrument with logger identifiers, with the identifier tab
// chosen and its list already read; messages and modal dialogs are caught by the `dialoge` member,
// so tests check them in place of a user.
class LoggerIds : public testhilfe::Fensterumgebung {
protected:
    // Builds the instrument from `anzahl`, `laenge` and `zyklisch`, opens its window and presses
    // the load button, so every test starts from a freshly read list. The two sample texts are
    // given only when `laenge` is at least 11, the length of "Lager, Nord"; shorter lengths start
    // with no texts.
    TabLoggerIds &Lies(int anzahl = 8, int laenge = 12, bool zyklisch = false) {
        frm_KVX &w = Mit(R"("Typkennung": "0x43010008", "Freigabecode": 4711,
            "Logger": {"Zyklisch": )" +
                         QByteArray(zyklisch ? "true" : "false") + R"(},
            "LoggerIds": {"Anzahl": )" +
                         QByteArray::number(anzahl) + R"(, "Laenge": )" +
                         QByteArray::number(laenge) + R"(, "Texte": )" +
                         (laenge >= 11 ? R"(["Kuehlhaus 1", "Lager, Nord"])" : "[]") + R"(},
            "Parametersaetze": {"1": {}}, "Kanaele": [{}])");
        // Kept so a test can look at the window's `Filename` after saving identifiers.
        fenster = &w;
        // An EXPECT, not an ASSERT, because gtest ASSERTs can only return from functions returning
        // void, and this one returns a reference.
        EXPECT_TRUE(w.TabSichtbar(instrument::TabLoggerIds));
        w.Register->setCurrentIndex(instrument::TabLoggerIds);
        TabLoggerIds &tab = *w.Seite<TabLoggerIds>();
        // Reading happens on this click; a refusal or hint shows up in `dialoge.meldungen`, which
        // the tests count.
        tab.btn_LID_Laden->click();
        return tab;
    }
    // Edits entry i in the dialog: types the text and leaves with OK, or with Cancel.
    void Bearbeite(TabLoggerIds &tab, int i, const QString &text, bool ok = true) {
        // The edit button works on the current row, so the row is set first; `i` counts from 1,
        // rows from 0.
        tab.lst_LID_Strings->setCurrentRow(i - 1);
        // The handler must be registered before the click that opens the dialog. It runs while the
        // dialog is modal, types over the selected text and leaves with Return or with Cancel.
        dialoge.BeiModal("frm_EditValue", [text, ok](QDialog *d) {
            auto *e = static_cast<tabs::frm_EditValue *>(d);
            e->txb_edit->selectAll();
            QTest::keyClicks(e->txb_edit, text);
            if (ok) {
                QTest::keyClick(e->txb_edit, Qt::Key_Return);
            } else {
                e->btn_Cancel->click();
            }
        });
        tab.btn_LID_edit->click();
    }
    // Row texts in order, with their "NNN: " prefix and padding, so whole lists can be compared
    // before and after a round trip.
    static QStringList Eintraege(const TabLoggerIds &tab) {
        QStringList l;
        for (int i = 0; i < tab.lst_LID_Strings->count(); ++i) {
            l << tab.lst_LID_Strings->item(i)->text();
        }
        return l;
    }
    frm_KVX *fenster = nullptr;
};

// With a cyclic logger, reading reports text 792 once, fills nothing and leaves both the save and
// the load-file buttons disabled.
TEST_F(LoggerIds, CyclicLoggerKeepsTheButtonsDisabled) {
    TabLoggerIds &tab = Lies(8, 12, true);
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(792));
    EXPECT_EQ(tab.lst_LID_Strings->count(), 0);
    EXPECT_FALSE(tab.btn_LID_speichern->isEnabled());
    EXPECT_FALSE(tab.btn_LIDloadFile->isEnabled());
}

// Each row is the three-digit number, a colon, a blank and the text padded to the length:
// "Kuehlhaus 1" has 11 characters and gets one trailing blank, and entry 8, having no text, shows
// 12 blanks.
TEST_F(LoggerIds, ReadFillsTheListWithNumberedEntriesOfFixedLength) {
    TabLoggerIds &tab = Lies();
    ASSERT_EQ(tab.lst_LID_Strings->count(), 8);
    EXPECT_EQ(tab.lst_LID_Strings->item(0)->text(), "001: Kuehlhaus 1 ");
    EXPECT_EQ(tab.lst_LID_Strings->item(7)->text(), "008:             ");
    EXPECT_EQ(tab.lst_LID_Strings->currentRow(), 0);
    EXPECT_TRUE(tab.btn_LID_speichern->isEnabled());
}

// A count of 100 is refused with one message, and the call count for command 3 must stay zero, so
// the refusal comes before any string is requested.
TEST_F(LoggerIds, MoreThanTheReceiveBufferIsRefusedBeforeReading) {
    TabLoggerIds &tab = Lies(100, 12);
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(tab.lst_LID_Strings->count(), 0);
    EXPECT_EQ(Aufrufe(3), 0) << "no string command was sent";
}

// `eintrag` is the whole expected text of row 1 after the edit.
struct Bearbeitung {
    const char *name;
    const char *text;
    bool ok;
    const char *eintrag;
};

class Editor : public LoggerIds, public ::testing::WithParamInterface<Bearbeitung> {};

TEST_P(Editor, CutsPadsOrKeeps) {
    TabLoggerIds &tab = Lies();
    Bearbeite(tab, 1, GetParam().text, GetParam().ok);
    EXPECT_EQ(dialoge.modale, QStringList({"frm_EditValue"}));
    EXPECT_EQ(tab.lst_LID_Strings->item(0)->text(), GetParam().eintrag);
}

// 16 letters are cut to the 12 that fit, "Halle" is padded with 7 blanks, and Cancel leaves the
// text read from the instrument.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Editor,
    ::testing::Values(Bearbeitung{"LongerIsCut", "Kuehlhaus Sued 3", true, "001: Kuehlhaus Su"},
                      Bearbeitung{"ShorterIsPadded", "Halle", true, "001: Halle       "},
                      Bearbeitung{"CancelKeeps", "Halle", false, "001: Kuehlhaus 1 "}),
    [](const auto &i) { return std::string(i.param.name); });

struct Kennungslaenge {
    const char *name;
    int anzahl;
    int laenge;
    const char *gespeichert; // what the first identifier holds after typing the alphabet
    int hinweis;             // the text said once after reading, 0 for none
};

class Laengen : public LoggerIds, public ::testing::WithParamInterface<Kennungslaenge> {};

// Two characters a word, the word count rounded half to even, the words below
// the write-enable parameter: the editor takes what the instrument stores,
// and a set that does not fit is refused before anything is sent.
TEST_P(Laengen, TheEditorTakesWhatTheInstrumentStores) {
    const Kennungslaenge &f = GetParam();
    TabLoggerIds &tab = Lies(f.anzahl, f.laenge);
    ASSERT_EQ(tab.lst_LID_Strings->count(), f.anzahl);
    // Only the text before the first '%' is compared, since the shown message has its placeholders
    // filled in.
    ASSERT_EQ(dialoge.meldungen.size(), f.hinweis ? 1 : 0) << dialoge.Protokoll().toStdString();
    if (f.hinweis) {
        EXPECT_TRUE(dialoge.meldungen[0].text.startsWith(
            texts::HoleText(f.hinweis).section(QLatin1Char('%'), 0, 0)))
            << dialoge.Protokoll().toStdString();
    }
    // The row shows what the editor kept of 26 letters. For length 13, 6.5 words round to 6, so 12
    // letters are kept and padded to 13; for 5, 2.5 rounds to 2 words, "ABCD"; for 1, 0.5 rounds
    // to 0 and nothing is kept.
    Bearbeite(tab, 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const QString erwartet =
        QStringLiteral("001: ") + QString::fromLatin1(f.gespeichert).leftJustified(f.laenge, ' ');
    EXPECT_EQ(tab.lst_LID_Strings->item(0)->text(), erwartet);

    // Messages and the bus log are cleared and the confirmation question is answered yes, so only
    // what saving does is seen.
    dialoge.meldungen.clear();
    stand->ProtokollLoeschen();
    dialoge.antworten = {true};
    tab.btn_LID_speichern->click();
    // A set that does not fit, or an identifier of zero characters, sends no command 248 and gives
    // one message. For example 50 identifiers of 6 words need 300 words, and 7 of 72 words need
    // 504.
    if (f.hinweis == 803 || QByteArray(f.gespeichert).isEmpty()) {
        EXPECT_EQ(Aufrufe(248), 0) << "nothing is sent";
        EXPECT_EQ(dialoge.meldungen.size(), 1);
        return;
    }
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    dialoge.meldungen.clear();
    // Reading back must show the same padded row, so what was shown is what was stored.
    tab.btn_LID_Laden->click();
    EXPECT_EQ(tab.lst_LID_Strings->item(0)->text(), erwartet) << "read back as shown";
}

INSTANTIATE_TEST_SUITE_P(Faelle, Laengen,
                         ::testing::Values(Kennungslaenge{"EvenLength", 8, 12, "ABCDEFGHIJKL", 0},
                                           Kennungslaenge{"ThirteenStoresTwelve", 2, 13,
                                                          "ABCDEFGHIJKL", 802},
                                           Kennungslaenge{"FiveStoresFour", 2, 5, "ABCD", 802},
                                           Kennungslaenge{"OneStoresNothing", 2, 1, "", 802},
                                           Kennungslaenge{"FiftyTimesSixWordsPassTheEnableCode", 50,
                                                          12, "ABCDEFGHIJKL", 803},
                                           Kennungslaenge{"SevenTimes72Words", 7, 143,
                                                          "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 803}),
                         [](const auto &i) { return std::string(i.param.name); });

// Another window shows the file: the identifiers are not written over it.
TEST_F(LoggerIds, SaveOverAFileAnotherWindowShowsIsRefused) {
    TabLoggerIds &tab = Lies();
    // The temporary folder and both files are removed when `ordner` leaves scope.
    QTemporaryDir ordner;
    const QString belegt = ordner.filePath("offen.lin");
    {
        QFile f(belegt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x\r\ny\r\nz\r\nKVX6428 Linearisierungstabelle\r\n 1 \r\n1 100.00000 0.000\r\n");
    }
    // Opening the file in another window marks it as shown there; the text written above is only
    // what that window needs to open it.
    mdi->DateifensterOeffnen(belegt);
    const QString frei = ordner.filePath("ids.lid");
    dialoge.meldungen.clear();
    // The first name offered is the shown file and the second a free one. Saving refuses the first
    // with text 728, asks again, takes the second and returns 0.
    dialoge.dateinamen = {belegt, frei};
    EXPECT_EQ(tab.LID_SpeichernUnter(), 0);
    ASSERT_EQ(dialoge.meldungen.size(), 1) << dialoge.Protokoll().toStdString();
    EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(728));
    QFile f(belegt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("x\r\n")) << "the other window's file is untouched";
    EXPECT_TRUE(QFile::exists(frei));
}

TEST_F(LoggerIds, WrittenWordsReadBackEqual) {
    TabLoggerIds &tab = Lies();
    Bearbeite(tab, 2, "AB");
    Bearbeite(tab, 1, "   ");
    stand->ProtokollLoeschen();
    dialoge.antworten = {true};
    tab.btn_LID_speichern->click();
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    // Maps parameter number to the last word written to it; `> 256` leaves out parameter 0, and a
    // later write to the same parameter replaces an earlier one.
    std::map<int, int32_t> worte;
    for (const auto &a : stand->Protokoll()) {
        if (a.Befehl == 248 && a.WertEin > 256) {
            worte[static_cast<int>(a.WertEin) - 256] = a.DatenEin;
        }
    }
    EXPECT_EQ(worte[249], 4711) << "the write-enable code first";
    // Identifier i, word w goes to parameter 6 × (i − 1) + w, and a word holds two characters with
    // the first in the low byte: "AB" gives 0x4241 at parameter 7, and the padding blanks give
    // 0x2020 at parameter 8.
    EXPECT_EQ(worte[7], 0x4241) << "identifier 2, word 1 is f = 7";
    EXPECT_EQ(worte[8], 0x2020);
    EXPECT_EQ(worte[1], 0) << "blanks only are written as zeros";
    // Writing identifiers leaves the active parameter set at 0.
    EXPECT_EQ(Geraet(3).Parameter.AktiverSatz(), 0);

    const QStringList vorher = Eintraege(tab);
    tab.btn_LID_Laden->click();
    EXPECT_EQ(Eintraege(tab), vorher);
}

TEST_F(LoggerIds, RefusedWordsAreReportedOnceAndTheRestIsWritten) {
    TabLoggerIds &tab = Lies();
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    // Parameter 8 is identifier 2, word 2. The message names identifier and word, and it comes
    // once even though identifier 3 was the one edited, since every identifier is written.
    s.Teilcode = 256 + 8;
    s.Ergebnis = -5;
    stand->Stoere(s);
    Bearbeite(tab, 3, "Tor West");
    dialoge.antworten = {true};
    tab.btn_LID_speichern->click();
    ASSERT_EQ(dialoge.meldungen.size(), 1) << dialoge.Protokoll().toStdString();
    EXPECT_EQ(dialoge.meldungen[0].text, "Fehler -5 bei 2 , 2");
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Keins);
    // Index 2 is identifier 3: the words after the refused one still reach the instrument.
    EXPECT_EQ(Geraet(3).LoggerIds->Texte.value(2).trimmed(), "Tor West");
}

TEST_F(LoggerIds, AClippedWordShowsWhatTheInstrumentKept) {
    TabLoggerIds &tab = Lies();
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    s.Teilcode = 256 + 13; // identifier 3, word 1
    s.Ergebnis = -44;
    s.Daten = 0x5858; // "XX"
    // With `Ausfuehren` the instrument stores the given word while reporting −44, so it keeps "XX"
    // in place of "To".
    s.Ausfuehren = true;
    stand->Stoere(s);
    Bearbeite(tab, 3, "Tor West");
    dialoge.antworten = {true};
    tab.btn_LID_speichern->click();
    EXPECT_EQ(Geraet(3).LoggerIds->Texte.value(2).trimmed(), "XXr West");
    // The list shows the text the instrument kept, padded to 12, not the text typed.
    EXPECT_EQ(tab.lst_LID_Strings->item(2)->text(), "003: XXr West    ");
}

// An identifier the instrument took in part is a mix nobody knows: it stays
// red even when the old text is typed back.
TEST_F(LoggerIds, AnIdentifierTakenInPartStaysRedUntilWrittenWhole) {
    TabLoggerIds &tab = Lies();
    ASSERT_EQ(tab.lst_LID_Strings->item(1)->text().mid(5).trimmed(), "Lager, Nord");
    buslib::Stoerung s;
    s.Adresse = 3;
    s.Befehl = 248;
    s.Teilcode = 256 + 8; // identifier 2, word 2
    s.Ergebnis = -99;
    // Word 2 of identifier 2 is refused, while its word 1 is stored.
    stand->Stoere(s);
    Bearbeite(tab, 2, "Tor West");
    dialoge.antworten = {true};
    tab.btn_LID_speichern->click();
    ASSERT_EQ(Geraet(3).LoggerIds->Texte.value(1).left(2), "To") << "word 1 went in";
    const QColor rot(255, 0, 0);
    EXPECT_EQ(tab.lst_LID_Strings->item(1)->foreground().color(), rot);
    Bearbeite(tab, 2, "Lager, Nord");
    // Typing the old text back does not clear the red, since the instrument holds a mix of old and
    // new words.
    EXPECT_EQ(tab.lst_LID_Strings->item(1)->foreground().color(), rot);
    EXPECT_NE(tab.lst_LID_Strings->item(0)->foreground().color(), rot) << "untouched";
}

// What a technician may paste into the box: a line break or a tab from a
// spreadsheet, characters the instrument's code page lacks. Each identifier
// must stay one line of the .lid file and reach the instrument as bytes.
struct Eingefuegt {
    const char *name;
    QString text;
    const char *eintrag;
    QByteArray imGeraet;
};

class Einfuegen : public LoggerIds, public ::testing::WithParamInterface<Eingefuegt> {};

TEST_P(Einfuegen, StaysOneLineAndReachesTheInstrument) {
    TabLoggerIds &tab = Lies();
    tab.lst_LID_Strings->setCurrentRow(0);
    const QString text = GetParam().text;
    // Pasting from the clipboard, unlike typed keys, lets a line break or a tab into the box.
    dialoge.BeiModal("frm_EditValue", [text](QDialog *d) {
        auto *e = static_cast<tabs::frm_EditValue *>(d);
        QApplication::clipboard()->setText(text);
        e->txb_edit->selectAll();
        e->txb_edit->paste();
        QTest::keyClick(e->txb_edit, Qt::Key_Return);
    });
    tab.btn_LID_edit->click();
    // A line break or a tab becomes a blank, and a character outside the instrument's code page
    // becomes '?'; the 12 bytes sent are compared as Latin-1.
    EXPECT_EQ(tab.lst_LID_Strings->item(0)->text(), QString::fromUtf8(GetParam().eintrag));

    dialoge.antworten = {true};
    tab.btn_LID_speichern->click();
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    EXPECT_EQ(Geraet(3).LoggerIds->Texte.value(0).toLatin1(), GetParam().imGeraet);

    QTemporaryDir ordner;
    const QString datei = ordner.filePath("eingefuegt.lid");
    dialoge.dateinamen = {datei};
    // Saving to a .lid file and loading it back must give the same rows, so each identifier stayed
    // one line of the file.
    ASSERT_EQ(tab.LID_SpeichernUnter(), 0);
    const QStringList gespeichert = Eintraege(tab);
    dialoge.dateinamen = {datei};
    tab.btn_LIDloadFile->click();
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    EXPECT_EQ(Eintraege(tab), gespeichert);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Einfuegen,
    ::testing::Values(Eingefuegt{"LineBreak", "Halle\nNord", "001: Halle Nord  ", "Halle Nord  "},
                      Eingefuegt{"Tab", "Halle\tNord", "001: Halle Nord  ", "Halle Nord  "},
                      Eingefuegt{"OutsideTheCodePage", QStringLiteral("Raum \u03A9 3"),
                                 "001: Raum ? 3    ", "Raum ? 3    "}),
    [](const auto &i) { return std::string(i.param.name); });

TEST_F(LoggerIds, FileRoundTripKeepsACommaAndRefusesAnotherInstrumentsFile) {
    TabLoggerIds &tab = Lies();
    QTemporaryDir ordner;
    const QString datei = ordner.filePath("kennungen.lid");
    dialoge.dateinamen = {datei};
    ASSERT_EQ(tab.LID_SpeichernUnter(), 0);
    // Saving identifiers must not make the .lid file the window's own file.
    EXPECT_TRUE(fenster->Filename.isEmpty()) << "identifiers are not the window's file";
    const QStringList gespeichert = Eintraege(tab);
    // The comma in "Lager, Nord" survives the file, so it is not taken as a separator.
    EXPECT_EQ(gespeichert[1], "002: Lager, Nord ");

    Bearbeite(tab, 2, "geaendert");
    dialoge.dateinamen = {datei};
    tab.btn_LIDloadFile->click();
    // Loading the file replaces the edit with the saved list and keeps saving to the instrument
    // allowed.
    EXPECT_EQ(Eintraege(tab), gespeichert);
    EXPECT_TRUE(tab.btn_LID_speichern->isEnabled());

    // A file written for an instrument with ten identifiers.
    QStringList zehn;
    for (int i = 1; i <= 10; ++i) {
        zehn << QStringLiteral("%1: ").arg(i, 3, 10, QLatin1Char('0')) + QString(12, ' ');
    }
    const QString fremd = ordner.filePath("zehn.lid");
    QFile f(fremd);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(files::LidText(files::Kopf("KVXKonfig", "-", "-"), 10, 12, zehn).toLatin1());
    f.close();
    dialoge.dateinamen = {fremd};
    tab.btn_LIDloadFile->click();
    ASSERT_EQ(dialoge.meldungen.size(), 1) << dialoge.Protokoll().toStdString();
    EXPECT_EQ(dialoge.meldungen.back().text, texts::HoleText(724));
    // A file for ten identifiers is refused with text 724 and disables saving, but the list on
    // screen is kept.
    EXPECT_FALSE(tab.btn_LID_speichern->isEnabled());
    EXPECT_EQ(Eintraege(tab), gespeichert) << "the list is kept";
}

} // namespace
