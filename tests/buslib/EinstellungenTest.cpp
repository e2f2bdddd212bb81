// The instrument side of alarm, correction, power-off and logger settings.
#include "Pruefstaende.h"

namespace buslibtest {
namespace {

// At 40: channel 1 with every alarm value (maximum kept at or below 250),
// a read-only offset and a scale; channel 2 with only a minimum limit.
// One horn, power-off 20 minutes, a cyclic logger holding 12 records.
// At 50: one channel without any setting, no logger.
constexpr const char *EINSTELLSTAND = R"({
  "Schnittstellen": [2], "Busschnittstelle": 2,
  "Geraete": [
    {"Adresse": 40, "Typkennung": "0x31210007", "Hupe": false, "AutoAus": 20,
     "Logger": {"Datensaetze": 12, "Zyklisch": true, "IntervallS": 300, "Zustand": 1},
     "Kanaele": [
       {"Dezimalstellen": 1, "Min": -50, "Max": 300,
        "Alarm": {"Max": {"Wert": 200, "Max": 250}, "Verzoegerung": 5, "An": true},
        "Offset": {"Wert": 0.5, "Schreibbar": false}, "Steigung": 0},
       {"Dezimalstellen": 2, "Min": 0, "Max": 100,
        "Alarm": {"Max": null, "Verzoegerung": null, "An": null}}]},
    {"Adresse": 50, "Typkennung": "0x31210007", "Logger": null, "Kanaele": [{}]}
  ]})";

// Before each test, replaces the base fixture's bench with EINSTELLSTAND and opens COM2 at 4800/8.
class Einstellungen : public StandTest {
protected:
    void SetUp() override {
        StandTest::SetUp();
        stand = Baue(EINSTELLSTAND);
        ASSERT_TRUE(stand);
        ASSERT_EQ(stand->VXOpenCom(2, 4800, 8), 0);
    }
};

// One command: wert and daten go in and ergebnis is the return code. wertAus and datenAus are the
// buffers afterwards, which are checked even when the command fails.
struct Antwortfall {
    const char *name;
    int16_t adresse;
    int16_t befehl;
    double wert;
    int32_t daten;
    int16_t ergebnis;
    double wertAus;
    int32_t datenAus;
};

// Names the case in test output instead of printing its bytes.
void PrintTo(const Antwortfall &f, std::ostream *os) {
    *os << f.name;
}

class Antworten : public Einstellungen, public ::testing::WithParamInterface<Antwortfall> {};

// The buffers start from the case's values, so a failing command shows what it left in them.
// Channel 1 has no alarm minimum, so command 22 answers the range minimum of -50. Command 216
// gives the offset with its decimals in daten, and 227 empties the logger only with code 7.
TEST_P(Antworten, ErgebnisUndPuffer) {
    const auto &f = GetParam();
    double wert = f.wert;
    int32_t daten = f.daten;
    EXPECT_EQ(Sende(f.adresse, f.befehl, wert, daten), f.ergebnis);
    EXPECT_DOUBLE_EQ(wert, f.wertAus);
    EXPECT_EQ(daten, f.datenAus);
}

// Read and write commands come in these pairs: 22/102 alarm minimum, 23/103 maximum, 24/104 delay,
// 214/215 slope, 216/217 offset, 222/223 power-off, and 32/160 a switch chosen by wert (1 alarm, 3
// horn, 50 logger). A write past a cap returns -44 and leaves the cap in the buffer, for example
// 250 for 400, 99 for 150 and 120 for 500. A setting the instrument lacks returns -38.
INSTANTIATE_TEST_SUITE_P(
    Befehle, Antworten,
    ::testing::Values(Antwortfall{"MinimumOffenAmBereichsende", 40, 22, 0, 0, 0, -50, 0},
                      Antwortfall{"Maximum", 40, 23, 0, 0, 0, 200, 0},
                      Antwortfall{"MaximumGekapptMitBehaltenemWert", 40, 103, 400, 0, -44, 250, 0},
                      Antwortfall{"MaximumImBereich", 40, 103, 120, 0, 0, 120, 0},
                      Antwortfall{"VerzoegerungGekappt", 40, 104, 0, 150, -44, 0, 99},
                      Antwortfall{"AlarmSchalter", 40, 32, 1, 0, 0, 1, 1},
                      Antwortfall{"SchalterNurNullOderEins", 40, 160, 1, 2, -13, 1, 2},
                      Antwortfall{"UnbekannterSchalter", 40, 32, 7, 0, -38, 7, 0},
                      Antwortfall{"OffsetMitStellen", 40, 216, 0, 0, 0, 0.5, 1},
                      Antwortfall{"OffsetNurLesbar", 40, 217, 0.5, 0, -38, 0.5, 0},
                      Antwortfall{"SteigungMitDreiStellen", 40, 214, 9, 0, 0, 0, 3},
                      Antwortfall{"AnzeigekorrekturFehlt", 40, 218, 0, 0, -38, 0, 0},
                      Antwortfall{"ZweiterKanalNurMinimum", 41, 22, 0, 0, 0, 0, 0},
                      Antwortfall{"ZweiterKanalOhneMaximum", 41, 23, 0, 0, -38, 0, 0},
                      Antwortfall{"ZweiterKanalOhneSchalter", 41, 32, 1, 0, -38, 1, 0},
                      Antwortfall{"AutoAusGekappt", 40, 223, 0, 500, -44, 0, 120},
                      Antwortfall{"AutoAusNurAnDerBasis", 41, 222, 0, 0, -38, 0, 0},
                      Antwortfall{"LoggerSchalterNurAnDerBasis", 41, 32, 50, 0, -38, 50, 0},
                      Antwortfall{"Zykluszeit", 40, 225, 0, 0, 0, 0, 300},
                      Antwortfall{"Zustandscode", 40, 229, 0, 0, 0, 0, 1},
                      Antwortfall{"LoeschenNurMitCode7", 40, 227, 0, 6, -13, 0, 6},
                      Antwortfall{"OhneEinstellungen", 50, 22, 0, 0, -38, 0, 0},
                      Antwortfall{"OhneHupeKeinSchalter", 50, 32, 3, 0, -38, 3, 0},
                      Antwortfall{"OhneLoggerKeinZustand", 50, 229, 0, 0, -38, 0, 0},
                      Antwortfall{"OhneAutoAus", 50, 222, 0, 0, -38, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Values written through channel 1's address 40 are read back with the matching read commands.
// Channel 2 at 41 keeps its own minimum of 0.
TEST_F(Einstellungen, GeschriebenesBleibt) {
    double wert = -20.5;
    int32_t daten = 0;
    ASSERT_EQ(Sende(40, 102, wert, daten), 0);
    daten = 7;
    ASSERT_EQ(Sende(40, 104, wert, daten), 0);
    wert = 1.25;
    ASSERT_EQ(Sende(40, 215, wert, daten), 0);
    wert = 0;
    ASSERT_EQ(Sende(40, 22, wert, daten), 0);
    EXPECT_EQ(wert, -20.5);
    ASSERT_EQ(Sende(40, 24, wert, daten), 0);
    EXPECT_EQ(daten, 7);
    ASSERT_EQ(Sende(40, 214, wert, daten), 0);
    EXPECT_EQ(wert, 1.25);
    wert = 0;
    ASSERT_EQ(Sende(41, 22, wert, daten), 0);
    EXPECT_EQ(wert, 0) << "each channel keeps its own limits";
}

// Switch 3 is the horn: turning it on through channel 2's address 41 shows up when read at channel
// 1's address 40.
TEST_F(Einstellungen, EineHupeFuerAlleKanaele) {
    double wert = 3;
    int32_t daten = 1;
    ASSERT_EQ(Sende(41, 160, wert, daten), 0);
    wert = 3;
    daten = 0;
    ASSERT_EQ(Sende(40, 32, wert, daten), 0);
    EXPECT_EQ(daten, 1);
}

// Command 227 with code 7 sets the logger's record count to 0. Then logger switch 50 is turned
// off, reads back 0, and state code 229 follows it to 0.
TEST_F(Einstellungen, LoggerAusschaltenUndLoeschen) {
    double wert = 0;
    int32_t daten = 7;
    ASSERT_EQ(Sende(40, 227, wert, daten), 0);
    EXPECT_EQ(stand->GeraetBei(40)->LoggerDatensaetze.value_or(-1), 0);

    wert = 50;
    daten = 0;
    ASSERT_EQ(Sende(40, 160, wert, daten), 0);
    wert = 50;
    daten = 1;
    ASSERT_EQ(Sende(40, 32, wert, daten), 0);
    EXPECT_EQ(daten, 0);
    ASSERT_EQ(Sende(40, 229, wert, daten), 0);
    EXPECT_EQ(daten, 0) << "a logger switched off does not record";
}

struct Ladefall {
    const char *name;
    const char *kanal;
    const char *meldung;
};

void PrintTo(const Ladefall &f, std::ostream *os) {
    *os << f.name;
}

class Beschreibung : public ::testing::TestWithParam<Ladefall> {};

// Each channel text is placed in a bench with one instrument. Loading must fail with a message
// that contains the JSON path of the fault.
TEST_P(Beschreibung, NenntDieStelle) {
    const QByteArray json =
        QByteArray(R"({"Geraete": [{"Adresse": 5, "Typkennung": 1, "Kanaele": [)") +
        GetParam().kanal + "]}]}";
    const auto e = buslib::PruefstandAusJson(json);
    EXPECT_FALSE(e.Stand);
    EXPECT_TRUE(e.Fehler.contains(QString::fromUtf8(GetParam().meldung))) << e.Fehler.toStdString();
}

// Messages are matched as substrings, so the first case checks the full path and the others only
// its tail.
INSTANTIATE_TEST_SUITE_P(
    Einstellungen, Beschreibung,
    ::testing::Values(Ladefall{"GrenzeAusserhalbDesBereichs",
                               R"({"Max": 100, "Alarm": {"Max": 150}})",
                               "Geraete[0].Kanaele[0].Alarm.Max: the value lies outside"},
                      Ladefall{"VerzoegerungGanzzahlig", R"({"Alarm": {"Verzoegerung": 1.5}})",
                               "Alarm.Verzoegerung: expected a whole number"},
                      Ladefall{"SchalterNurNullOderEins", R"({"Alarm": {"An": 2}})",
                               "Alarm.An: the value lies outside"},
                      Ladefall{"UnbekannterAlarmschluessel", R"({"Alarm": {"Hupe": true}})",
                               "Alarm: unknown key \"Hupe\""},
                      Ladefall{"EinstellungAlsText", R"({"Offset": "0"})",
                               "Kanaele[0].Offset: expected an object"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace buslibtest
