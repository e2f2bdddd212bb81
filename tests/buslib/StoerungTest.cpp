// Injected faults per address and command, and the time a transaction costs.
#include "Pruefstaende.h"

#include <vector>

namespace buslibtest {
namespace {

using buslib::Stoerung;

class Stoerungen : public StandTest {
protected:
    // Sends the same command n times and collects the return codes in order.
    std::vector<int16_t> Folge(int16_t adresse, int16_t befehl, int n) {
        std::vector<int16_t> r;
        for (int i = 0; i < n; ++i) {
            r.push_back(Sende(adresse, befehl));
        }
        return r;
    }
};

// Without Ausfuehren the fault replaces the result, value and data of the answer, but the command
// is not carried out.
TEST_F(Stoerungen, ErgebnisMitWertUndDatenOhneAusfuehrung) {
    Stoerung s;
    s.Adresse = 10;
    s.Befehl = 234;
    s.Ergebnis = -44;
    s.Wert = 1.5;
    s.Daten = 99;
    stand->Stoere(s);
    // The clock offset is recorded before sending, so any change made by command 234 would show
    // below.
    const qint64 versatz = stand->GeraetBei(10)->UhrVersatzMs;

    double wert = 40000.0;
    int32_t daten = 0;
    EXPECT_EQ(Sende(10, 234, wert, daten), -44);
    EXPECT_EQ(wert, 1.5);
    EXPECT_EQ(daten, 99);
    EXPECT_EQ(stand->GeraetBei(10)->UhrVersatzMs, versatz) << "the clock must not be set";
    // Other commands and other addresses stay unaffected.
    EXPECT_EQ(Sende(10, 233), 0);
    EXPECT_EQ(Sende(11, 234), -38);
}

// An instrument that keeps another value than the one written: it carries
// the write out with the kept value and says so; a refusal stays a refusal.
TEST_F(Stoerungen, AusfuehrendeStoerungSchreibtDenBehaltenenWert) {
    // With Ausfuehren, instrument 10 sets its clock to the fault's value instead of the one sent,
    // and still returns -44.
    Stoerung s;
    s.Befehl = 234;
    s.Ergebnis = -44;
    s.Wert = 45000.5;
    s.Ausfuehren = true;
    for (const int16_t a : {10, 20}) {
        s.Adresse = a;
        stand->Stoere(s);
    }
    double wert = 46000.0;
    int32_t daten = 0;
    EXPECT_EQ(Sende(10, 234, wert, daten), -44);
    EXPECT_EQ(wert, 45000.5);
    EXPECT_NEAR(stand->GeraetBei(10)->Uhrzeit(), 45000.5, 1e-6);
    // Instrument 20 has no clock, so it stays at -38 despite the fault.
    EXPECT_EQ(Sende(20, 234), -38) << "the instrument without clock refuses";
}

TEST_F(Stoerungen, StilleAbDemNtenAufrufZaehltAbDemEinbau) {
    EXPECT_EQ(Sende(20, 0), 0);
    // Counting starts at this call. The earlier command is not counted, so calls 1 and 2 still
    // answer and every call from the third on gives -23.
    stand->Verstumme(20, 3);
    EXPECT_EQ(Folge(20, 0, 5), (std::vector<int16_t>{0, 0, -23, -23, -23}));
    uint8_t puffer[256] = {};
    int16_t status = 0;
    int32_t daten = 0;
    // String transmissions fall silent only on their own third call, not after the five calls
    // above.
    EXPECT_EQ(stand->VXTransmitString(20, 3, status, puffer, daten), -38);
    EXPECT_EQ(stand->VXTransmitString(20, 3, status, puffer, daten), -38);
    EXPECT_EQ(stand->VXTransmitString(20, 3, status, puffer, daten), -23);
    EXPECT_EQ(Sende(10, 0), 0) << "other instruments still answer";

    // Clearing the faults also ends the silence.
    stand->StoerungenLoeschen();
    EXPECT_EQ(Sende(20, 0), 0);
}

struct Fensterfall {
    const char *name;
    int abAufruf;
    int anzahl;
    std::vector<int16_t> folge;
};

void PrintTo(const Fensterfall &f, std::ostream *os) {
    *os << f.name;
}

class Stoerfenster : public Stoerungen, public ::testing::WithParamInterface<Fensterfall> {};

// AbAufruf is the 1-based first affected call. Anzahl is the number of affected calls, with 0
// meaning no end. For example, 3 and 2 hit calls 3 and 4.
TEST_P(Stoerfenster, WirktAufDenGewaehltenAufrufen) {
    Stoerung s;
    s.Adresse = 10;
    s.Befehl = 233;
    s.Ergebnis = -22;
    s.AbAufruf = GetParam().abAufruf;
    s.Anzahl = GetParam().anzahl;
    stand->Stoere(s);
    EXPECT_EQ(Folge(10, 233, 5), GetParam().folge);
}

INSTANTIATE_TEST_SUITE_P(
    Fenster, Stoerfenster,
    ::testing::Values(Fensterfall{"Sofort", 1, 0, {-22, -22, -22, -22, -22}},
                      Fensterfall{"EinmalBeimZweiten", 2, 1, {0, -22, 0, 0, 0}},
                      Fensterfall{"ZweimalAbDemDritten", 3, 2, {0, 0, -22, -22, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

// Teilcode is compared with the value sent with command 248. Reading parameter 13 sends 13, so it
// is hit. Writing sends 269, so it is not.
TEST_F(Stoerungen, TeilcodeTrifftNurDiesenParameterzugriff) {
    Stoerung s;
    s.Adresse = 10;
    s.Befehl = 248;
    s.Teilcode = 13;
    s.Ergebnis = -23;
    stand->Stoere(s);
    int32_t wort = 0;
    EXPECT_EQ(Lies(10, 13, wort), -23);
    EXPECT_EQ(Lies(10, 14, wort), 0);
    EXPECT_EQ(Schreibe(10, 13, wort), 0) << "256 + 13 is another sub-code";
}

TEST_F(Stoerungen, StoerungAusDerBeschreibung) {
    // AbAufruf 2 lets the first call through. The second call returns -36 with value 7.5.
    stand = Baue(R"({"Geraete": [{"Adresse": 4, "Typkennung": 1, "Kanaele": [{}]}],
                     "Stoerungen": [{"Adresse": 4, "Befehl": 0, "Ergebnis": -36,
                                     "Wert": 7.5, "AbAufruf": 2}]})");
    ASSERT_EQ(stand->VXOpenCom(1, 4800, 8), 0);
    double wert = 0;
    int32_t daten = 0;
    EXPECT_EQ(Sende(4, 0, wert, daten), 0);
    EXPECT_EQ(Sende(4, 0, wert, daten), -36);
    EXPECT_EQ(wert, 7.5);
}

// Every transaction's line time passes on the installed clock, to the
// millisecond; it is slept once a piece of it is owed, the rest when the line
// is waited for or the port closes.
TEST_F(StandTest, LeitungszeitGehtUeberDieUhr) {
    static_assert(buslib::Leitungstakt::StueckMs == 40);
    // Here the scan costs 40 ms, a transaction 5 ms and each timeout 30 ms. So 40 is slept at
    // once. 5 stays owed until LeitungAbwarten, giving 45. Two timeouts owe 60, which reaches a
    // piece and is slept, giving 105. Three answers owe 15, slept when the port closes, giving
    // 120.
    stand->Zeit = {5, 40, 30};
    const qint64 start = uhr.GewartetMs();
    auto gewartet = [&] { return uhr.GewartetMs() - start; };
    ASSERT_EQ(stand->VXSysinit(0), 3);
    EXPECT_EQ(gewartet(), 40) << "a piece";
    ASSERT_EQ(Sende(10, 12), 0);
    EXPECT_EQ(gewartet(), 40) << "less than a piece owed";
    stand->LeitungAbwarten();
    EXPECT_EQ(gewartet(), 45);
    stand->LeitungAbwarten();
    EXPECT_EQ(gewartet(), 45) << "nothing owed";
    ASSERT_EQ(Sende(15, 12), -23);
    stand->Verstumme(10);
    ASSERT_EQ(Sende(10, 12), -23);
    EXPECT_EQ(gewartet(), 105) << "two timeouts make a piece";
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(Sende(11, 12), -23) << "an answer";
    }
    EXPECT_EQ(gewartet(), 105);
    ASSERT_EQ(stand->VXCloseCom(), 0);
    EXPECT_EQ(gewartet(), 120) << "the port closes when the line is done";
    ASSERT_EQ(Sende(10, 12), -10);
    stand->LeitungAbwarten();
    EXPECT_EQ(gewartet(), 120) << "a closed port costs no line time";
}

// The line is idle again once the clock has passed what it was given: time
// the program spent elsewhere is not owed on top.
TEST_F(StandTest, LeitungszeitZaehltVomEndeDesLetztenOderVonJetzt) {
    // The first send makes the line busy until 5 ms. After 3 ms the second send follows on, up to
    // 10 ms, so waiting costs 10 - 3 = 7. After 100 idle ms, eight sends owe 40 from now. That
    // reaches a piece and is slept in one go: 7 + 40 = 47.
    stand->Zeit = {5, 0, 0};
    const qint64 start = uhr.GewartetMs();
    ASSERT_EQ(Sende(10, 12), 0);
    uhr.Vorruecken(3);
    ASSERT_EQ(Sende(10, 12), 0);
    stand->LeitungAbwarten();
    EXPECT_EQ(uhr.GewartetMs() - start, 7) << "busy until 10 ms, 3 of them passed";
    uhr.Vorruecken(100);
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(Sende(10, 12), 0);
    }
    EXPECT_EQ(uhr.GewartetMs() - start, 47) << "8 x 5 ms from now, slept as one piece";
}

} // namespace
} // namespace buslibtest
