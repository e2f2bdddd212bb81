/*
 * Checks the command line from reading to answer: Aufruf hands a list to Befehlszeile::Lesen and,
 * unless the result is a start, lets Beantworten write help, version or error text into strings
 * and return the exit code. The parameterised cases cover languages, unknown options, Qt's own
 * options before and after QApplication exists, help, version and an unreadable bench file. The
 * version cases build the expected text from the edition set with ui::SetzeEdition and from the
 * bench loaded by Bank or given with --bench. Lauf then runs whole starts from a line through
 * app::Programm to the main window, checking --open-all, a language given for one run only, and
 * the journal's state at start.
 */
#include "app/Befehlszeile.h"
#include "app/MDI.h"
#include "app/Programm.h"
#include "app/Programmversion.h"
#include "bus/GeraeteTabelle.h"
#include "bus/Zustand.h"
#include "dienste/Schreibjournal.h"
#include "journal/Journal.h"
#include "settings/Einstellungen.h"
#include "support/Pruefumgebung.h"
#include "texts/Texte.h"
#include "ui/Edition.h"
#include "window/frm_KVX.h"

#include "Version.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

namespace {

using app::Befehl;

// Holds what one command line led to; aus and fehler collect the two output streams so the checks
// compare text instead of console output.
struct Antwort {
    Befehl befehl;
    int code = -1; // -1: the program starts
    QString aus;
    QString fehler;
};

// Puts a program name in front, as a command line carries one, so the cases list only the
// arguments. Beantworten runs only for help, version and errors, so a start keeps code -1 and both
// texts empty.
Antwort Aufruf(const QStringList &argumente, bool vorQt) {
    app::Befehlszeile zeile;
    Antwort a;
    a.befehl = zeile.Lesen(QStringList{QStringLiteral("KVXKonfig")} + argumente, vorQt);
    if (a.befehl.art != Befehl::Starten) {
        QTextStream aus(&a.aus);
        QTextStream fehler(&a.fehler);
        a.code = app::Beantworten(a.befehl, zeile, aus, fehler);
    }
    return a;
}

// One row of the table below: the line, whether it is read before QApplication exists, and the
// kind, language, exit code and error text it must give.
struct ZeilenFall {
    const char *name;
    QStringList argumente;
    bool vorQt;
    Befehl::Art art;
    const char *sprache; // the language of the run, for a start
    int code;
    const char *fehler; // what the error text says, for a wrong line
};

class Zeile : public testhilfe::Pruefumgebung, public ::testing::WithParamInterface<ZeilenFall> {};

TEST_P(Zeile, ReadsTheLine) {
    const ZeilenFall &f = GetParam();
    const Antwort a = Aufruf(f.argumente, f.vorQt);
    EXPECT_EQ(a.befehl.art, f.art);
    EXPECT_EQ(a.code, f.code);
    // Only the three starts with --lang expect a language; the lower-case and single-dash
    // spellings still give DEU and CZH, and every other case expects it empty.
    EXPECT_EQ(a.befehl.optionen.sprache, QString::fromLatin1(f.sprache));
    // For an error the text must name the problem and point to --help, and nothing may go to
    // standard output.
    if (f.art == Befehl::Fehler) {
        EXPECT_TRUE(a.fehler.contains(QString::fromLatin1(f.fehler))) << a.fehler.toStdString();
        EXPECT_TRUE(a.fehler.contains("KVXKonfig --help lists the options."))
            << a.fehler.toStdString();
        EXPECT_TRUE(a.aus.isEmpty());
    } else {
        EXPECT_TRUE(a.fehler.isEmpty()) << a.fehler.toStdString();
    }
}

// Every error case exits with 2, help and version with 0. Help is answered even when a wrong
// language follows it, while --version with an unreadable bench file is an error, since the
// version names the bench that start would use.
INSTANTIATE_TEST_SUITE_P(
    Befehlszeile, Zeile,
    ::testing::Values(
        ZeilenFall{"Nothing", {}, true, Befehl::Starten, "", -1, ""},
        ZeilenFall{"NothingAfterQt", {}, false, Befehl::Starten, "", -1, ""},
        ZeilenFall{"English", {"--lang", "EN"}, false, Befehl::Starten, "ENG", -1, ""},
        ZeilenFall{"GermanLowerCase", {"--lang=de"}, false, Befehl::Starten, "DEU", -1, ""},
        ZeilenFall{"CzechSingleDash", {"-lang", "CZ"}, false, Befehl::Starten, "CZH", -1, ""},
        ZeilenFall{"UnknownLanguage",
                   {"--lang", "FR"},
                   true,
                   Befehl::Fehler,
                   "",
                   2,
                   "Unknown language 'FR': use DE, EN or CZ."},
        ZeilenFall{"LanguageMissing", {"--lang"}, true, Befehl::Fehler, "", 2, "'--lang'"},
        ZeilenFall{"UnknownOption",
                   {"--frobnicate"},
                   true,
                   Befehl::Fehler,
                   "",
                   2,
                   "Unknown option 'frobnicate'."},
        // Qt takes its own options only when QApplication is made.
        ZeilenFall{"QtOptionBeforeQt",
                   {"-platform", "xcb", "--lang", "EN"},
                   true,
                   Befehl::Starten,
                   "ENG",
                   -1,
                   ""},
        ZeilenFall{"OptionQtLeftOver",
                   {"-platfrom", "xcb"},
                   false,
                   Befehl::Fehler,
                   "",
                   2,
                   "Unknown option 'platfrom'."},
        ZeilenFall{"StrayArgument",
                   {"kurve.lin"},
                   false,
                   Befehl::Fehler,
                   "",
                   2,
                   "Unexpected argument 'kurve.lin'."},
        ZeilenFall{"Help", {"--help"}, true, Befehl::Hilfe, "", 0, ""},
        ZeilenFall{
            "HelpBeforeAWrongLanguage", {"-h", "--lang", "FR"}, true, Befehl::Hilfe, "", 0, ""},
        ZeilenFall{"Version", {"-v"}, true, Befehl::Version, "", 0, ""},
        ZeilenFall{"VersionOfAMissingBench",
                   {"--version", "--bench", "/nonexistent/bank.json"},
                   true,
                   Befehl::Fehler,
                   "",
                   2,
                   "cannot read"}),
    [](const auto &i) { return std::string(i.param.name); });

class Ausgabe : public testhilfe::Pruefumgebung {};

// Each option must appear in the help in exactly the form listed here, argument placeholders
// included.
TEST_F(Ausgabe, HelpListsEveryOption) {
    const Antwort a = Aufruf({"--help"}, true);
    for (const char *option :
         {"-h, --help", "-v, --version", "--lang <DE|EN|CZ>", "--bench <FILE>", "--open-all"}) {
        EXPECT_TRUE(a.aus.contains(QLatin1String(option))) << option << "\n" << a.aus.toStdString();
    }
}

struct AusgabeFall {
    const char *produkt;
    const char *exe;
    const char *ausgabe;
};

class Version : public testhilfe::Pruefumgebung,
                public ::testing::WithParamInterface<AusgabeFall> {};

// The bench has two devices, so the text says 2, and its interface 3 shows as COM3; the bus half
// of the line is the same for all three editions.
TEST_P(Version, NamesProgramEditionAndTheBusLibraryInUse) {
    Bank(R"({"Schnittstellen": [1, 3], "Busschnittstelle": 3, "Bibliotheksversion": 544,
             "Geraete": [{"Adresse": 1, "Typkennung": "0x32510001", "Kanaele": [{}]},
                         {"Adresse": 4, "Typkennung": "0x32510001", "Kanaele": [{}]}]})");
    ui::SetzeEdition(GetParam().produkt, GetParam().exe);
    const Antwort a = Aufruf({"--version"}, true);
    const app::Programmversion v = app::BauVersion();
    // Title and version numbers come from the build; only the label at the end differs between the
    // cases, product and executable name together choosing standard, factory or branded.
    EXPECT_EQ(a.aus, QStringLiteral("%1 (version %2.%3.%4), %5\n"
                                    "Bus library: VEXOB32e.DLL V2.20, the program's stand-in on "
                                    "a simulated bench, 2 devices on the bus at COM3\n")
                         .arg(app::ProgrammTitel(GetParam().produkt, v))
                         .arg(KVX_VERSION_MAJOR)
                         .arg(KVX_VERSION_MINOR)
                         .arg(KVX_VERSION_REVISION)
                         .arg(GetParam().ausgabe));
    EXPECT_TRUE(a.fehler.isEmpty());
}

// The library this start would use: the bench of the file, not the one
// installed before.
TEST_F(Ausgabe, VersionNamesTheBenchFileGivenWithIt) {
    // The file holds three devices on interface 4, so the count 3, COM4 and the path in the text
    // can only come from reading it.
    const QString pfad = ordner.filePath("bank.json");
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"Schnittstellen": [4], "Busschnittstelle": 4, "Geraete": [
                 {"Adresse": 1, "Typkennung": "0x32510001", "Kanaele": [{}]},
                 {"Adresse": 2, "Typkennung": "0x32510001", "Kanaele": [{}]},
                 {"Adresse": 3, "Typkennung": "0x32510001", "Kanaele": [{}]}]})");
    f.close();
    const Antwort a = Aufruf({"--version", "--bench", pfad}, true);
    EXPECT_EQ(a.code, 0);
    EXPECT_TRUE(a.aus.contains("the program's stand-in on the bench file " + pfad +
                               ", 3 devices on the bus at COM4\n"))
        << a.aus.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Editionen, Version,
    ::testing::Values(AusgabeFall{"KVXKonfig", "KVXKonfig", "standard edition (KVXKonfig)"},
                      AusgabeFall{"KVXKonfig", "KVXKonfig_ZT", "factory edition (KVXKonfig_ZT)"},
                      AusgabeFall{"NIVRA", "NIVRA", "branded edition (NIVRA)"}),
    [](const auto &i) { return std::string(i.param.exe); });

// A command line through to the running program.
class Lauf : public testhilfe::Pruefumgebung {
protected:
    // Reads the line as after QApplication, so leftover Qt options would be refused, then builds
    // the program from the options. FensterErzeugen must point at window::NeuesFenster so found
    // instruments get real windows; ProgrammBeenden is emptied so an exit request cannot end the
    // run. offen keeps what Starten returns, the number of windows it opened, and the poll timer
    // is stopped so no tick changes the state before the checks.
    app::MDI &Starte(const QStringList &argumente) {
        app::Befehlszeile zeile;
        const Befehl b = zeile.Lesen(QStringList{"KVXKonfig"} + argumente, false);
        EXPECT_EQ(b.art, Befehl::Starten) << b.fehler.toStdString();
        bus::FensterErzeugen = &window::NeuesFenster;
        programm = std::make_unique<app::Programm>(b.optionen);
        programm->Hauptfenster()->ProgrammBeenden = [] {};
        offen = programm->Starten();
        programm->Hauptfenster()->tmr_Abfrage->stop();
        return *programm->Hauptfenster();
    }
    // The timer is stopped first so it cannot fire during teardown; the subwindows are deleted one
    // by one while the program still exists, and only then the program itself.
    void TearDown() override {
        if (programm) {
            app::MDI *m = programm->Hauptfenster();
            m->tmr_Abfrage->stop();
            for (auto *w : m->mdi_Flaeche->subWindowList()) {
                delete w;
            }
            programm.reset();
        }
        Pruefumgebung::TearDown();
    }
    std::unique_ptr<app::Programm> programm;
    int offen = -1;
};

class SpracheDesLaufs : public Lauf {
protected:
    // Passes the language as --lang followed by a separate value.
    app::MDI &Starte(const char *sprache) { return Lauf::Starte({"--lang", sprache}); }
};

// --open-all: what a search with every box checked and OK would have opened.
struct OeffnenFall {
    const char *name;
    const char *bank; // nullptr: the default bench
    QStringList argumente;
    QList<int16_t> adressen; // the windows open afterwards, by address
    int meldung;             // the text number of the one message shown, or 0
};

class AlleOeffnen : public Lauf, public ::testing::WithParamInterface<OeffnenFall> {};

// A bench string replaces the fixture's default bench; language and port are stored first so the
// start asks nothing, as an unanswered modal dialog would wait for a click no check gives.
TEST_P(AlleOeffnen, OpensEveryHandheldTheSearchFinds) {
    const OeffnenFall &f = GetParam();
    if (f.bank) {
        Bank(f.bank);
    }
    settings::Schreibe("KVXKonfig", "International", "Language", "ENG");
    settings::SchreibePort(2);
    app::MDI &m = Starte(f.argumente);
    QList<int16_t> adressen;
    // Slot 0 is skipped; each occupied slot from 1 up adds its base address, so the expected list
    // is in slot order and must also match the windows Starten counted and the subwindows in the
    // MDI area.
    for (std::size_t i = 1; i < bus::GeraeteTabelle.size(); ++i) {
        if (!bus::GeraeteTabelle[i].Frei) {
            adressen << bus::GeraeteTabelle[i].Basisadresse;
        }
    }
    EXPECT_EQ(adressen, f.adressen);
    EXPECT_EQ(offen, f.adressen.size());
    EXPECT_EQ(m.mdi_Flaeche->subWindowList().size(), f.adressen.size());
    EXPECT_TRUE(dialoge.modale.isEmpty()) << "nobody is there to press a button";
    EXPECT_FALSE(bus::SuchdialogOffen) << "the poll timer would never run";
    if (f.meldung) {
        ASSERT_EQ(dialoge.meldungen.size(), 1) << dialoge.Protokoll().toStdString();
        EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(f.meldung));
    } else {
        EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    }
}

// Without --open-all nothing opens. A bench holding only the coupler at address 30 opens no window
// and shows exactly one message, text 710; the default bench gives ten windows, the coupler not
// among them.
INSTANTIATE_TEST_SUITE_P(
    Befehlszeile, AlleOeffnen,
    ::testing::Values(OeffnenFall{"DefaultBenchWithoutTheCoupler",
                                  nullptr,
                                  {"--open-all"},
                                  {1, 2, 5, 8, 11, 14, 18, 21, 24, 27},
                                  0},
                      OeffnenFall{"NotAskedFor", nullptr, {}, {}, 0},
                      OeffnenFall{"OnlyACoupler",
                                  R"({"Schnittstellen": [2], "Busschnittstelle": 2, "Geraete": [
                         {"Adresse": 30, "Typkennung": "0x18000009", "Kanaele": [{}]}]})",
                                  {"--open-all"},
                                  {},
                                  710}),
    [](const auto &i) { return std::string(i.param.name); });

// German is stored and English given for this run: texts use base 2000 and the English menu, and
// the stored setting is still DEU afterwards.
TEST_F(SpracheDesLaufs, OverridesTheStoredChoiceWithoutStoringIt) {
    settings::Schreibe("KVXKonfig", "International", "Language", "DEU");
    settings::SchreibePort(2);
    app::MDI &m = Starte("EN");
    EXPECT_EQ(texts::SprachBasis, 2000);
    EXPECT_EQ(m.mnu_Datei->title(), "&File");
    EXPECT_TRUE(dialoge.modale.isEmpty());
    EXPECT_EQ(settings::LeseSprache(), "DEU");
}

// Nothing is stored: the language dialog does not appear since --lang answered it, only the port
// dialog is shown and confirmed, port 2 is stored and the language stays NONE.
TEST_F(SpracheDesLaufs, FirstStartAsksOnlyForThePortAndStoresNoLanguage) {
    dialoge.BeiModal("frm_ConfigCom",
                     [](QDialog *d) { d->findChild<QPushButton *>("btn_Ok")->click(); });
    app::MDI &m = Starte("CZ");
    EXPECT_EQ(dialoge.modale, QStringList({"frm_ConfigCom"}));
    EXPECT_EQ(texts::SprachBasis, 3000);
    EXPECT_EQ(m.mnu_Datei->title(), "&Soubor");
    EXPECT_EQ(settings::LeseSprache(), "NONE");
    EXPECT_EQ(settings::LesePort(), 2);
}

// A journal that cannot be kept: said once at the start, shown in the status
// bar for as long as the program runs, and with the lab's setting on every
// write is refused.
TEST_F(Lauf, AJournalThatCannotBeKeptIsSaidOnceAndShownInTheStatusBar) {
    // A folder where the database file should be: nothing can open it.
    const QString pfad = journal::Standardpfad();
    // Any database file is removed and a folder of the same name made in its place, so opening the
    // journal must fail.
    QFile::remove(pfad);
    ASSERT_TRUE(QDir().mkpath(pfad));
    // Removes the folder when the scope ends, also when an ASSERT returns early, so later runs
    // find the default path free.
    struct Aufraeumen {
        QString pfad;
        ~Aufraeumen() { QDir(pfad).removeRecursively(); }
    } aufraeumen{pfad};
    settings::Schreibe("KVXKonfig", "International", "Language", "ENG");
    settings::SchreibePort(2);
    // With the obligation set, a journal that cannot open makes every write refused, as
    // Verweigert(0) shows below.
    settings::SchreibeJournalPflicht(true);
    app::MDI &m = Starte({"--open-all"});
    EXPECT_GT(offen, 0);
    // The journal opens after the first frame.
    m.repaint();
    // Posted events and the queue are run after the repaint so the journal's delayed opening
    // happens before the checks.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(dialoge.meldungen.size(), 1) << dialoge.Protokoll().toStdString();
    EXPECT_TRUE(dialoge.meldungen[0].text.startsWith(texts::HoleText(821)));
    EXPECT_FALSE(m.pnl_Journal->isHidden());
    EXPECT_EQ(m.pnl_Journal->text(), texts::HoleText(838));
    EXPECT_TRUE(m.mnu_KJournalpflicht->isChecked());
    EXPECT_TRUE(dienste::JournalPflicht());
    EXPECT_EQ(dienste::Verweigert(0), true);

    // Triggering the checked menu entry switches the obligation off both in the settings and in
    // the running service.
    m.mnu_KJournalpflicht->trigger();
    EXPECT_FALSE(settings::LeseJournalPflicht());
    EXPECT_FALSE(dienste::JournalPflicht());
}

TEST_F(Lauf, AJournalThatWorksLeavesTheStatusBarAlone) {
    // With no file at the default path the journal can be created, so nothing is reported and the
    // status panel stays hidden.
    QFile::remove(journal::Standardpfad());
    settings::Schreibe("KVXKonfig", "International", "Language", "ENG");
    settings::SchreibePort(2);
    Starte({});
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    EXPECT_TRUE(programm->Hauptfenster()->pnl_Journal->isHidden());
    EXPECT_FALSE(programm->Hauptfenster()->mnu_KJournalpflicht->isChecked());
}

} // namespace
