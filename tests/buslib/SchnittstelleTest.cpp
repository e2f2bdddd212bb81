// Opening and closing the port, the two line settings and the probe that
// tells them apart.
#include "Pruefstaende.h"

namespace buslibtest {
namespace {

// One call to VXOpenCom and the return code it must give.
struct Oeffnungsfall {
    const char *name;
    int16_t port;
    int32_t baud;
    int16_t bits;
    int16_t ergebnis;
};

void PrintTo(const Oeffnungsfall &f, std::ostream *os) {
    *os << f.name;
}

class Oeffnen : public StandTest, public ::testing::WithParamInterface<Oeffnungsfall> {
protected:
    // StandTest leaves port 2 open, so it is closed here and each case opens from a closed state.
    void SetUp() override {
        StandTest::SetUp();
        ASSERT_EQ(stand->VXCloseCom(), 0);
    }
};

TEST_P(Oeffnen, NurDieZweiLeitungseinstellungenAufBekanntenPorts) {
    const Oeffnungsfall &f = GetParam();
    EXPECT_EQ(stand->VXOpenCom(f.port, f.baud, f.bits), f.ergebnis);
    // The port must count as open exactly when opening returned 0.
    EXPECT_EQ(stand->PortOffen(), f.ergebnis == 0);
}

// Only 4800/8 and 3840/10 are accepted. A mixed pair or another baud rate gives -12. A port
// outside [1, 2, 3], including 0, gives -11. Port 3, listed in BelegteSchnittstellen, gives -15.
// Port 1 opens even though the bus is on port 2.
INSTANTIATE_TEST_SUITE_P(Argumente, Oeffnen,
                         ::testing::Values(Oeffnungsfall{"Bus4800", 2, 4800, 8, 0},
                                           Oeffnungsfall{"Bus3840", 2, 3840, 10, 0},
                                           Oeffnungsfall{"PortOhneBus", 1, 4800, 8, 0},
                                           Oeffnungsfall{"GemischteEinstellung", 2, 4800, 10, -12},
                                           Oeffnungsfall{"AndereGemischte", 2, 3840, 8, -12},
                                           Oeffnungsfall{"Baud9600", 2, 9600, 8, -12},
                                           Oeffnungsfall{"UnbekannterPort", 7, 4800, 8, -11},
                                           Oeffnungsfall{"PortNull", 0, 4800, 8, -11},
                                           Oeffnungsfall{"BelegterPort", 3, 4800, 8, -15}),
                         [](const auto &info) { return std::string(info.param.name); });

// With the port closed, a second close, the scan and both transmit calls all give -10.
TEST_F(StandTest, GeschlossenerPortLehntAllesAb) {
    ASSERT_EQ(stand->VXCloseCom(), 0);
    EXPECT_EQ(stand->VXCloseCom(), -10);
    EXPECT_EQ(stand->VXSysinit(0), -10);
    EXPECT_EQ(Sende(10, 12), -10);
    uint8_t puffer[256] = {};
    int16_t status = 0;
    int32_t daten = 0;
    EXPECT_EQ(stand->VXTransmitString(30, 3, status, puffer, daten), -10);
}

// A refused reopen returns -12 but leaves the port open at its previous setting, and commands
// still answer.
TEST_F(StandTest, FehlgeschlagenesOeffnenLaesstDenPortOffen) {
    EXPECT_EQ(stand->VXOpenCom(2, 1200, 8), -12);
    EXPECT_EQ(stand->OffenerPort(), 2);
    EXPECT_EQ(Sende(10, 12), 0);
}

// Ports come back in the listed order, with the count in anzahl. A null buffer gives -13.
TEST_F(StandTest, SucheNachPortsListetDieSchnittstellen) {
    int16_t ports[257];
    int16_t anzahl = 0;
    ASSERT_EQ(stand->SearchForComPorts(ports, anzahl), 0);
    ASSERT_EQ(anzahl, 3);
    EXPECT_EQ(ports[0], 1);
    EXPECT_EQ(ports[1], 2);
    EXPECT_EQ(ports[2], 3);
    EXPECT_EQ(stand->SearchForComPorts(nullptr, anzahl), -13);
}

// The probe of a newly opened port: command 0 at address 1.
struct Probefall {
    const char *name;
    // The value of the instrument's "Leitung" key: "3840/10", "4800/8" or "beide".
    const char *leitung;
    int32_t baud;
    int16_t bits;
    int16_t ergebnis;
};

void PrintTo(const Probefall &f, std::ostream *os) {
    *os << f.name;
}

class Probe : public StandTest, public ::testing::WithParamInterface<Probefall> {};

TEST_P(Probe, AntwortJeLeitungseinstellung) {
    const Probefall &f = GetParam();
    // %1 becomes the case's line setting. Only the instrument at 1 gets it.
    const QByteArray json = QStringLiteral(R"({"Geraete": [
        {"Adresse": 1, "Typkennung": "0x32510001", "Leitung": "%1", "Kanaele": [{}]},
        {"Adresse": 2, "Typkennung": "0x31210007", "Kanaele": [{}]}]})")
                                .arg(QLatin1String(f.leitung))
                                .toUtf8();
    stand = Baue(json.constData());
    // The bench has no Schnittstellen key, yet port 1 opens.
    ASSERT_EQ(stand->VXOpenCom(1, f.baud, f.bits), 0);
    EXPECT_EQ(Sende(1, 0), f.ergebnis);
    // The scan sees only the instruments that answer at the line.
    EXPECT_EQ(stand->VXSysinit(0), f.ergebnis == 0 ? 2 : 1);
    // The instrument at 2 has no Leitung key and answers at both settings used here.
    EXPECT_EQ(Sende(2, 0), 0);
}

// "beide" answers at both settings. A single setting answers -32 at the other one.
INSTANTIATE_TEST_SUITE_P(Leitungen, Probe,
                         ::testing::Values(Probefall{"Nur3840Bei4800", "3840/10", 4800, 8, -32},
                                           Probefall{"Nur3840Bei3840", "3840/10", 3840, 10, 0},
                                           Probefall{"Nur4800Bei3840", "4800/8", 3840, 10, -32},
                                           Probefall{"BeideBei4800", "beide", 4800, 8, 0},
                                           Probefall{"BeideBei3840", "beide", 3840, 10, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace buslibtest
