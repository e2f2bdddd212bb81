// The window's picture of the logger, the record guard, and clearing and
// switching off the logger.
#include "bus/Zugriff.h"
#include "instrument/Loggerzustand.h"
#include "instrument/Tabregeln.h"
#include "tabs/TabAlarm.h"
#include "tabs/TabWeiteres.h"
#include "texts/Texte.h"
#include "window/Fensterumgebung.h"

#include <QLabel>

using window::frm_KVX;

namespace {

// Fixture whose Mit builds a one-instrument bench at address 3 with a fixed type id and two
// channels, each with an empty alarm block, so each logger test supplies only its "Logger" fields.
class Logger : public testhilfe::Fensterumgebung {
protected:
    frm_KVX &Mit(const QByteArray &felder, const QString &titel = QStringLiteral("Adresse")) {
        Bank((R"({"Schnittstellen": [2], "Busschnittstelle": 2, "Geraete": [{"Adresse": 3,
                  "Typkennung": "0x43010008", "Kanaele": [{"Alarm": {}}, {"Alarm": {}}], )" +
              felder + "}]}")
                 .constData());
        // Recording starts before the window opens, so calls made while opening are in the
        // protocol too; tests that count calls after an action clear the protocol first.
        stand->Protokollieren(true);
        // The title is passed on so a test can check how message titles are built from it, e.g.
        // "Titel: " followed by a text.
        return Oeffne(3, titel);
    }
};

// One row of the parameterised state test: the JSON placed after "Logger", and what the window
// must report right after opening.
struct Zustandsfall {
    const char *name;
    const char *logger;
    bool isLogger;
    bool deaktiviert;
    bool zyklisch;
    int32_t zykluszeit;
    bool aktiv;
    // Expected both in Daten.Info_Datensaetze and as the return of LeseLoggerzustand; the manual
    // case expects 0 here although its JSON holds 12 records.
    int32_t datensaetze;
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const Zustandsfall &f, std::ostream *os) {
    *os << f.name;
}

class Zustand : public Logger, public ::testing::WithParamInterface<Zustandsfall> {};

TEST_P(Zustand, NachDemOeffnen) {
    const auto &f = GetParam();
    frm_KVX &w = Mit(QByteArray(R"("Logger": )") + f.logger);
    EXPECT_EQ(w.IsLogger(), f.isLogger);
    EXPECT_EQ(w.LoggerDeaktiviert(), f.deaktiviert);
    EXPECT_EQ(w.LoggerZyklisch(), f.zyklisch);
    EXPECT_EQ(w.LoggerZykluszeit(), f.zykluszeit);
    EXPECT_EQ(w.Daten.IsAktiv, f.aktiv);
    EXPECT_EQ(w.Daten.Info_Datensaetze, f.datensaetze);
    // Reading the state again must give the same count that opening stored.
    EXPECT_EQ(w.LeseLoggerzustand(), f.datensaetze);
}

// The table fixes the mapping: null gives no logger; "An": false gives a deactivated logger with
// count 0 despite 5 records; Zustand 7 is cyclic with 30 s but not active; Zustand 1 with 12
// records is active with count 12; Zustand 2 is active with count 0.
INSTANTIATE_TEST_SUITE_P(
    Logger, Zustand,
    ::testing::Values(
        Zustandsfall{"KeinLogger", "null", false, false, false, 0, false, 0},
        Zustandsfall{"Ausgeschaltet", R"({"An": false, "Datensaetze": 5, "Zustand": 1})", true,
                     true, false, 0, false, 0},
        Zustandsfall{"WartetAufStart", R"({"Zustand": 7, "Zyklisch": true, "IntervallS": 30})",
                     true, false, true, 30, false, 0},
        Zustandsfall{"ZyklischAufzeichnend",
                     R"({"Zustand": 1, "Zyklisch": true, "IntervallS": 300, "Datensaetze": 12})",
                     true, false, true, 300, true, 12},
        Zustandsfall{"ManuellZaehltDieUhrabfrage", R"({"Zustand": 2, "Datensaetze": 12})", true,
                     false, false, 0, true, 0}),
    [](const auto &i) { return std::string(i.param.name); });

TEST_F(Logger, AFailingQueryKeepsWhatWasKnown) {
    frm_KVX &w = Mit(R"("Logger": {"Zustand": 1, "Zyklisch": true, "IntervallS": 300,
                                   "Datensaetze": 12})");
    // Command 229 at address 3 gets the injected result -5. The read then returns 0, but the flags
    // and the 12 records read at opening stay, and no message box appears.
    Stoere(3, 229, -5);
    EXPECT_EQ(w.LeseLoggerzustand(), 0);
    EXPECT_TRUE(w.IsLogger());
    EXPECT_TRUE(w.LoggerZyklisch());
    EXPECT_EQ(w.Daten.Info_Datensaetze, 12);
    EXPECT_TRUE(dialoge.meldungen.isEmpty());
}

// Injected data of command 208, and the channel count the window must keep.
struct Kanalfall {
    const char *name;
    int32_t antwort;
    int32_t kanaele;
};

class Kanalzahl : public Logger, public ::testing::WithParamInterface<Kanalfall> {};

// The refresh reads the channel count; the tabs still build on what it leaves.
TEST_P(Kanalzahl, BleibtBeiDenIdentifiziertenKanaelen) {
    frm_KVX &w = Mit(R"("Logger": {"Datensaetze": 0})");
    // The answer has result 0 and the case's value as data. The expected counts show the value is
    // bounded: 0 gives 1, 1 gives 1, and 5 gives the 2 channels identified at opening.
    Stoere(3, 208, 0, GetParam().antwort);
    w.LeseLoggerzustand();
    EXPECT_EQ(w.Daten.Kanalanzahl, GetParam().kanaele);
    // Both tabs are built after the reread, so their alarm and configuration counts must equal
    // Daten.Kanalanzahl.
    w.Register_Click(instrument::TabAlarm);
    w.Register_Click(instrument::TabWeiteres);
    EXPECT_EQ(w.Seite<tabs::SeiteAlarm>()->AlarmAnzahl, GetParam().kanaele);
    EXPECT_EQ(w.Seite<tabs::SeiteWeiteres>()->KonfigKanalAnzahl, GetParam().kanaele);
}

INSTANTIATE_TEST_SUITE_P(Antworten, Kanalzahl,
                         ::testing::Values(Kanalfall{"Null", 0, 1}, Kanalfall{"Eins", 1, 1},
                                           Kanalfall{"MehrAlsIdentifiziert", 5, 2}),
                         [](const auto &i) { return std::string(i.param.name); });

struct Datenfall {
    const char *name;
    int32_t datensaetze;
    // With 0 no failure is injected, and the record count from the JSON decides.
    int16_t ergebnis; // injected result of 228, 0 for none
    bool vorhanden;
};

class Datenpruefung : public Logger, public ::testing::WithParamInterface<Datenfall> {};

TEST_P(Datenpruefung, NurEinGezaehlterDatensatzSperrt) {
    const auto &f = GetParam();
    frm_KVX &w =
        Mit(QByteArray(R"("Logger": {"Datensaetze": )") + QByteArray::number(f.datensaetze) + "}");
    if (f.ergebnis != 0) {
        // The buffer holds a count as well: only the result may decide.
        Stoere(3, 228, f.ergebnis, f.datensaetze);
    }
    // CheckLoggerDaten returns its verdict and also stores it in Daten.LoggerDatenVorhanden.
    // Without injection, 3 records mean data present; with -38 or -23 the verdict is false
    // although the count is still 3.
    EXPECT_EQ(instrument::CheckLoggerDaten(w.Daten), f.vorhanden);
    EXPECT_EQ(w.Daten.LoggerDatenVorhanden, f.vorhanden);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Datenpruefung,
                         ::testing::Values(Datenfall{"Leer", 0, 0, false},
                                           Datenfall{"MitDaten", 3, 0, true},
                                           Datenfall{"FunktionFehlt", 3, -38, false},
                                           Datenfall{"KeineAntwort", 3, -23, false}),
                         [](const auto &i) { return std::string(i.param.name); });

TEST_F(Logger, CheckLoggerDatenLeavesTheProgramStatusWordAlone) {
    frm_KVX &w = Mit(R"("Logger": {"Datensaetze": 3})");
    // A value the failing 228 call could overwrite; it must come back unchanged.
    bus::BusStatus = 4711;
    Stoere(3, 228, -38);
    instrument::CheckLoggerDaten(w.Daten);
    EXPECT_EQ(bus::BusStatus, 4711);
}

TEST_F(Logger, ClearEmptiesTheLoggerAndReadsTheStateAgain) {
    frm_KVX &w = Mit(R"("Logger": {"Datensaetze": 9, "Zyklisch": true, "Zustand": 1})");
    ASSERT_EQ(w.Daten.Info_Datensaetze, 9);
    // Clearing empties the records and rereads the state: the count drops from 9 to 0, the check
    // finds no data, and no message appears.
    w.LoggerClear();
    EXPECT_EQ(w.Daten.Info_Datensaetze, 0);
    EXPECT_FALSE(instrument::CheckLoggerDaten(w.Daten));
    EXPECT_TRUE(dialoge.meldungen.isEmpty());
}

TEST_F(Logger, ClearFailureIsReportedAndTheStateStillRead) {
    frm_KVX &w = Mit(R"("Logger": {"Datensaetze": 9})", "Titel");
    // Command 227 fails with -5. The protocol is cleared after opening, so only calls made by
    // LoggerClear are counted.
    Stoere(3, 227, -5);
    stand->ProtokollLoeschen();
    w.LoggerClear();
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Information);
    // The title is the window title "Titel", a colon and text 322; the body is the bus error text
    // for -5.
    EXPECT_EQ(dialoge.meldungen[0].titel, "Titel: " + texts::HoleText(322));
    EXPECT_EQ(dialoge.meldungen[0].text, bus::HoleFehlertext(-5));
    // The state is still read once after the failure, as the single call Aufrufe(32, 50) counts.
    EXPECT_EQ(Aufrufe(32, 50), 1);
}

TEST_F(Logger, DeactivateSwitchesTheLoggerOff) {
    frm_KVX &w = Mit(R"("Logger": {"Zustand": 1})");
    ASSERT_TRUE(w.Daten.IsAktiv);
    w.LoggerDeactivate();
    EXPECT_TRUE(w.LoggerDeaktiviert());
    EXPECT_FALSE(w.Daten.IsAktiv);
    // The bench instrument's own logger is off, not only the window's copy in Daten.
    EXPECT_FALSE(Geraet(3).LoggerAn);
}

TEST_F(Logger, DeactivateFailureIsReportedWithoutReadingAgain) {
    frm_KVX &w = Mit(R"("Logger": {"Zustand": 1})");
    Stoere(3, 160, -5);
    stand->ProtokollLoeschen();
    w.LoggerDeactivate();
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Warnung);
    EXPECT_EQ(dialoge.meldungen[0].titel, texts::HoleText(454));
    // Unlike a failed clear, a failed deactivation makes no 32 call, and the window still reports
    // the logger as on.
    EXPECT_EQ(Aufrufe(32), 0);
    EXPECT_FALSE(w.LoggerDeaktiviert());
}

} // namespace
