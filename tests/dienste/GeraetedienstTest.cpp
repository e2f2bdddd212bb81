// Identification, live values, clock and logger state of the default bench's
// pressure gauge (two channels at 5 and 6), through the service alone.
#include "Dienstumgebung.h"

#include "bus/Zugriff.h"
#include "dienste/Geraetedienst.h"

using dienste::Geraetedienst;
using dienste::Kennung;
using dienste::Zugang;

namespace {

// Address of the gauge's first channel; its second channel answers at 6.
constexpr int16_t Manometer = 5;

class Geraetedienste : public testhilfe::Dienstumgebung {
protected:
    void SetUp() override {
        Dienstumgebung::SetUp();
        Oeffne();
    }
    Geraetedienst dienst{Zugang(Manometer)};
};

TEST_F(Geraetedienste, IdentifiesTypeFirmwareAndEveryChannel) {
    int32_t n = 0;
    ASSERT_EQ(dienst.LiesKanalanzahl(n), 0);
    ASSERT_EQ(n, 2);
    Kennung k;
    // Identifiziere takes the channel count read just before and lists that many channels.
    ASSERT_EQ(dienst.Identifiziere(n, k), 0);
    EXPECT_EQ(k.typkennung, 0x34110003u);
    EXPECT_EQ(k.firmware, 12);
    ASSERT_EQ(k.kanaele.size(), 2u);
    EXPECT_EQ(k.kanaele[0].einheitcode, 25);
    // Channel 0 holds unit 25 with three decimals, and channel 1 holds unit 1 with maximum 70.
    EXPECT_EQ(k.kanaele[0].dezimalstellen, 3);
    EXPECT_EQ(k.kanaele[1].einheitcode, 1);
    EXPECT_EQ(k.kanaele[1].max, 70);
}

// Which failures stop an identification and which the instrument may answer.
struct Kennfall {
    const char *name;
    int16_t adresse;
    int befehl;
    int16_t code;
    int16_t erwartet;
};

class Kennfaelle : public Geraetedienste, public ::testing::WithParamInterface<Kennfall> {};

TEST_P(Kennfaelle, FailuresStopAndAbsentFunctionsDoNot) {
    const Kennfall &f = GetParam();
    // Injects the fault on one command at the address of the first channel (5) or the second (6).
    Stoere(f.adresse, f.befehl, f.code);
    Kennung k;
    EXPECT_EQ(dienst.Identifiziere(2, k), f.erwartet);
    // Only an identification that goes through is checked for listing both channels.
    if (f.erwartet == 0) {
        EXPECT_EQ(k.kanaele.size(), 2u);
    }
}

// ErgNichtVorhanden and ErgToleriert let identification finish with 0; any other code, such as
// -23, -99 or -13, is returned as it came. A refused resolution on channel 6 stops the run even
// though channel 5 answered.
INSTANTIATE_TEST_SUITE_P(Befehle, Kennfaelle,
                         ::testing::Values(Kennfall{"VersionSilent", 5, 254, -23, -23},
                                           Kennfall{"SecondChannelResolution", 6, 204, -99, -99},
                                           Kennfall{"RangeAbsent", 6, 200, bus::ErgNichtVorhanden,
                                                    0},
                                           Kennfall{"RangeTolerated", 5, 201, bus::ErgToleriert, 0},
                                           Kennfall{"UnitRefused", 5, 202, -99, -99},
                                           Kennfall{"TypeAbsent", 5, 12, bus::ErgNichtVorhanden, 0},
                                           Kennfall{"TypeGarbled", 5, 12, -13, -13}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Geraetedienste, ValuesAndClockPerChannel) {
    const dienste::Messwert m = dienst.LiesMesswert(2);
    EXPECT_EQ(m.code, 0);
    EXPECT_NEAR(m.wert, 22.4, 1.0);
    // A live value costs exactly one call of command 0.
    EXPECT_EQ(Aufrufe(0), 1);

    EXPECT_EQ(dienst.StelleUhr(46000.5), 0);
    double uhr = 0;
    EXPECT_EQ(dienst.LiesUhr(uhr), 0);
    // The clock value written must read back within 1e-6.
    EXPECT_NEAR(uhr, 46000.5, 1e-6);

    // Address 0 is a window that lost its instrument: nothing goes out.
    stand->ProtokollLoeschen();
    // A service on address 0 answers ErgKeineAntwort, and the empty log after clearing shows that
    // no call reached the bus.
    EXPECT_EQ(Geraetedienst(Zugang(0)).LiesMesswert(1).code, bus::ErgKeineAntwort);
    EXPECT_TRUE(stand->Protokoll().empty());
}

TEST_F(Geraetedienste, LoggerStateKeepsOnlyWhatCameBeforeAFailure) {
    // The bench's manual logger at 21: on, not cyclic, state 7, two channels.
    const Geraetedienst logger{Zugang(21)};
    dienste::Loggerstand s = logger.LiesLoggerstand();
    EXPECT_EQ(s.code, 0);
    EXPECT_TRUE(s.logger && s.aktiviert);
    EXPECT_EQ(s.status, 7);
    EXPECT_EQ(s.kanalanzahl, 2);

    // Command 229 falls silent. Values read before it keep their result, such as zyklisch, while
    // status and kanalanzahl read after it stay empty.
    Stoere(21, 229, bus::ErgKeineAntwort);
    s = logger.LiesLoggerstand();
    EXPECT_EQ(s.code, bus::ErgKeineAntwort);
    EXPECT_EQ(s.zyklisch, false);
    EXPECT_FALSE(s.status.has_value());
    EXPECT_FALSE(s.kanalanzahl.has_value());
}

} // namespace
