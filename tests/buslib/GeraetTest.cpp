// What an instrument has and lacks, its clock and its live values.
#include "Pruefstaende.h"

#include "buslib/Umrechnung.h"

#include <cmath>

namespace buslibtest {
namespace {

// A command at an address, with the code expected back: 0 where the instrument has the function,
// -38 where it lacks it.
struct Funktionsfall {
    const char *name;
    int16_t adresse;
    int16_t befehl;
    int16_t ergebnis;
};

void PrintTo(const Funktionsfall &f, std::ostream *os) {
    *os << f.name;
}

class Funktionen : public StandTest, public ::testing::WithParamInterface<Funktionsfall> {};

TEST_P(Funktionen, AntwortetOderMeldetFehlendeFunktion) {
    EXPECT_EQ(Sende(GetParam().adresse, GetParam().befehl), GetParam().ergebnis);
}

// The instrument at 10 has a clock and a record counter. The one at 20 has neither and no range
// minimum. Only the one at 30 has logger ids. The unknown command 77 gives -38.
INSTANTIATE_TEST_SUITE_P(Befehle, Funktionen,
                         ::testing::Values(Funktionsfall{"UhrLesen", 10, 233, 0},
                                           Funktionsfall{"UhrLesenOhneUhr", 20, 233, -38},
                                           Funktionsfall{"UhrStellenOhneUhr", 20, 234, -38},
                                           Funktionsfall{"Datensaetze", 10, 228, 0},
                                           Funktionsfall{"DatensaetzeOhneLogger", 20, 228, -38},
                                           Funktionsfall{"LoggerIds", 30, 265, 0},
                                           Funktionsfall{"OhneLoggerIds", 10, 265, -38},
                                           Funktionsfall{"BereichAusgeschaltet", 20, 200, -38},
                                           Funktionsfall{"BereichOben", 20, 201, 0},
                                           Funktionsfall{"UnbekannterBefehl", 10, 77, -38}),
                         [](const auto &info) { return std::string(info.param.name); });

// Counts are read from the instrument model, so a change to LoggerDatensaetze shows at once in
// command 228.
TEST_F(StandTest, LoggerZaehlerUndKennungenKommenAusDemModell) {
    double wert = 0;
    int32_t daten = 0;
    ASSERT_EQ(Sende(10, 228, wert, daten), 0);
    EXPECT_EQ(daten, 17);
    stand->GeraetBei(10)->LoggerDatensaetze = 0;
    ASSERT_EQ(Sende(10, 228, wert, daten), 0);
    EXPECT_EQ(daten, 0);
    ASSERT_EQ(Sende(30, 265, wert, daten), 0);
    EXPECT_EQ(daten, 8);
}

// VXTransmitString needs daten to equal the ids' count times their length exactly, and one byte
// short gives -13. The texts fill fixed-length fields, and the first field begins with the first
// text in Latin-1.
TEST_F(StandTest, IdentifierTextsComeAsBytesOfTheAskedLength) {
    uint8_t puffer[256] = {};
    int16_t status = 0;
    auto *g = stand->GeraetBei(30);
    ASSERT_TRUE(g->LoggerIds);
    const int32_t laenge = g->LoggerIds->Anzahl * g->LoggerIds->Laenge;
    int32_t daten = laenge - 1;
    EXPECT_EQ(stand->VXTransmitString(30, 3, status, puffer, daten), -13) << "a wrong length";
    daten = laenge;
    ASSERT_EQ(stand->VXTransmitString(30, 3, status, puffer, daten), 0);
    const QByteArray erste(reinterpret_cast<const char *>(puffer), g->LoggerIds->Laenge);
    EXPECT_TRUE(erste.startsWith(g->LoggerIds->Texte.value(0).toLatin1()));
    // Only request 3 is known, so request 4 gives -38. Address 31 has no instrument and gives -23.
    EXPECT_EQ(stand->VXTransmitString(30, 4, status, puffer, daten), -38);
    EXPECT_EQ(stand->VXTransmitString(31, 3, status, puffer, daten), -23);
}

// The instrument clock runs on the bench clock from 9:30:00, so 90.5 s later it reads 9:31:30. A
// clock set ten seconds before midnight reads five seconds into the next day and year after 15 s.
TEST_F(StandTest, UhrLaeuftMitDerPruefstandsuhrUndLaesstSichStellen) {
    double wert = 0;
    int32_t daten = 0;
    ASSERT_EQ(Sende(10, 233, wert, daten), 0);
    EXPECT_EQ(buslib::AusOleDatum(wert), QDateTime(QDate(2026, 3, 14), QTime(9, 30, 0)));

    uhr.Vorruecken(90500);
    ASSERT_EQ(Sende(10, 233, wert, daten), 0);
    EXPECT_EQ(buslib::AusOleDatum(wert), QDateTime(QDate(2026, 3, 14), QTime(9, 31, 30)));

    double gestellt = buslib::OleDatum(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 50)));
    ASSERT_EQ(Sende(10, 234, gestellt, daten), 0);
    uhr.Vorruecken(15000);
    ASSERT_EQ(Sende(10, 233, wert, daten), 0);
    EXPECT_EQ(buslib::AusOleDatum(wert), QDateTime(QDate(2026, 1, 1), QTime(0, 0, 5)));

    // A negative date is refused with -13 and leaves the clock as it was.
    double unsinn = -5.0;
    EXPECT_EQ(Sende(10, 234, unsinn, daten), -13);
    ASSERT_EQ(Sende(10, 233, wert, daten), 0);
    EXPECT_EQ(buslib::AusOleDatum(wert), QDateTime(QDate(2026, 1, 1), QTime(0, 0, 5)));
}

// Over 30 steps of 2 s, the live value stays within 0.4 of 21.5, never has more than three
// decimals, and changes at least once.
TEST_F(StandTest, MesswertBewegtSichImBereichMitSeinenDezimalen) {
    double erster = 0, wert = 0;
    int32_t daten = 0;
    ASSERT_EQ(Sende(10, 0, erster, daten), 0);
    bool bewegt = false;
    for (int i = 0; i < 30; ++i) {
        uhr.Vorruecken(2000);
        ASSERT_EQ(Sende(10, 0, wert, daten), 0);
        EXPECT_NEAR(wert, 21.5, 0.4 + 1e-9);
        EXPECT_NEAR(wert * 1000.0, std::round(wert * 1000.0), 1e-6) << "three decimals";
        bewegt = bewegt || wert != erster;
    }
    EXPECT_TRUE(bewegt);

    // A fixed value outside the range is held at the range's end.
    stand->GeraetBei(10)->Kanaele[0].Nennwert = 900.0;
    ASSERT_EQ(Sende(10, 0, wert, daten), 0);
    EXPECT_EQ(wert, 850.0);
}

// A channel's Fehlerwert replaces its live value. A Messergebnis makes the command return that
// code while still filling the buffers, here with 1013 and 0.
TEST_F(StandTest, FehlerwertUndErgebnisJeKanal) {
    auto &kanaele = stand->GeraetBei(10)->Kanaele;
    kanaele[1].Fehlerwert = 100000002.0;
    kanaele[2].Messergebnis = -36;
    double wert = 0;
    int32_t daten = 0;
    ASSERT_EQ(Sende(11, 0, wert, daten), 0);
    EXPECT_EQ(wert, 100000002.0);
    ASSERT_EQ(Sende(12, 0, wert, daten), -36);
    EXPECT_EQ(wert, 1013.0);
    EXPECT_EQ(daten, 0);
}

// Word 40, written before VXCloseCom, reads back after the port is reopened on the other line,
// 3840/10.
TEST_F(StandTest, ZustandUeberlebtSchliessenUndOeffnen) {
    int32_t wort = 1234;
    ASSERT_EQ(Schreibe(10, 40, wort), 0);
    ASSERT_EQ(stand->VXCloseCom(), 0);
    ASSERT_EQ(stand->VXOpenCom(2, 3840, 10), 0);
    wort = 0;
    ASSERT_EQ(Lies(10, 40, wort), 0);
    EXPECT_EQ(wort, 1234);
}

} // namespace
} // namespace buslibtest
