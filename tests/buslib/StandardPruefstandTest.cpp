// The embedded default bench: one instrument of every family the program
// supports, found the way the program finds them.
#include "buslib/PruefstandLaden.h"
#include "buslib/Texttabellen.h"
#include "ui/Uhr.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace buslibtest {
namespace {

// True when bits 28 and 29 are both set, or bit 30 is set, or bits 31 and 28 are both set. For
// example, 0x32510001 has top nibble 3, which sets bits 29 and 28, so it counts. Top nibbles 1, 2
// and 8 each set only one of these bits, so they do not.
bool IstHandgeraet(uint32_t id) {
    const auto bit = [id](int n) { return (id >> n) & 1u; };
    return (bit(28) && bit(29)) || bit(30) || (bit(31) && bit(28));
}

bool In(uint32_t oben, std::initializer_list<uint32_t> liste) {
    return std::find(liste.begin(), liste.end(), oben) != liste.end();
}

// Top-12-bit lists of the instrument window's tabs.
bool Anwenderkennlinie(uint32_t t) {
    return In(t, {0x325, 0x425, 0x625, 0x925});
}
bool Feuchtekurven(uint32_t t) {
    return In(t, {0x328, 0x339, 0x628, 0x928});
}
bool Materialwahl(uint32_t t) {
    return In(t, {0x327, 0x328, 0x339, 0x627, 0x628, 0x927, 0x928, 0x939});
}
bool Druck(uint32_t t) {
    return In(t, {0x341, 0x342, 0x372, 0x441, 0x442});
}
bool Kalibrierung(uint32_t t) {
    // The conductivity and oxygen lists below are subsets of this one, so the pH case has to
    // exclude them.
    return In(t, {0x334, 0x335, 0x337, 0x338, 0x344, 0x345, 0x346, 0x347, 0x355,
                  0x357, 0x360, 0x362, 0x370, 0x373, 0x934, 0x935, 0x937, 0x938,
                  0x944, 0x945, 0x946, 0x947, 0x955, 0x957, 0x960, 0x962});
}
bool Leitfaehigkeit(uint32_t t) {
    return In(t, {0x344, 0x345, 0x346, 0x347, 0x373, 0x944, 0x945, 0x946, 0x947});
}
bool Sauerstoff(uint32_t t) {
    return In(t, {0x355, 0x955, 0x360, 0x960, 0x357, 0x957, 0x362, 0x962});
}

// What the setup learns about each scanned instrument. Firmware is the value of command 254, the
// channel count is the data of command 208, and uhr and loggerIds hold the raw return codes of
// commands 233 and 265. Oben turns 0x32510001 into 0x325.
struct Gefunden {
    uint32_t id;
    int16_t adresse;
    double firmware;
    int32_t kanaele;
    int16_t uhr;
    int16_t loggerIds;
    uint32_t Oben() const { return id >> 20; }
};

class Standardstand : public ::testing::Test {
protected:
    // Installs the test clock, then loads the embedded bench, which must put the bus on port 2.
    void SetUp() override {
        m_alteUhr = ui::SetzeUhr(&uhr);
        auto e = buslib::StandardPruefstand();
        ASSERT_TRUE(e.Stand) << e.Fehler.toStdString();
        stand = e.Stand;
        ASSERT_EQ(stand->Busschnittstelle, 2);

        // Open the port as the program does: 4800/8, and 3840/10 when the
        // probe at address 1 answers -32.
        ASSERT_EQ(stand->VXOpenCom(2, 4800, 8), 0);
        probe4800 = Sende(1, 0);
        // When address 1 answers -32, the port is reopened at the other setting.
        if (probe4800 == -32) {
            stand->VXCloseCom();
            ASSERT_EQ(stand->VXOpenCom(2, 3840, 10), 0);
        }
        // The scan returns the count n. Entry i of the scan is read through VXReadID and
        // VXReadAddress.
        const int16_t n = stand->VXSysinit(0);
        ASSERT_GT(n, 0);
        for (int16_t i = 0; i < n; ++i) {
            Gefunden g{
                static_cast<uint32_t>(stand->VXReadID(i)), stand->VXReadAddress(i), 0, 0, 0, 0};
            double wert = 0;
            int32_t daten = 0;
            // wert and daten are reused. Only the result the next line takes from each call
            // matters.
            EXPECT_EQ(Sende(g.adresse, 254, wert, daten), 0);
            g.firmware = wert;
            EXPECT_EQ(Sende(g.adresse, 208, wert, daten), 0);
            g.kanaele = daten;
            // 0 means the command is there. The two-channel family below counts -38 from command
            // 233 as having no clock.
            g.uhr = Sende(g.adresse, 233);
            g.loggerIds = Sende(g.adresse, 265);
            alle.push_back(g);
        }
    }
    void TearDown() override { ui::SetzeUhr(m_alteUhr); }

    int16_t Sende(int16_t adresse, int16_t befehl, double &wert, int32_t &daten) {
        int16_t status = 0;
        return stand->VXTransmit(adresse, befehl, status, wert, daten);
    }
    int16_t Sende(int16_t adresse, int16_t befehl) {
        double wert = 0;
        int32_t daten = 0;
        return Sende(adresse, befehl, wert, daten);
    }
    int Zaehle(const std::function<bool(const Gefunden &)> &passt) const {
        return static_cast<int>(std::count_if(alle.begin(), alle.end(), passt));
    }

    ui::TestUhr uhr;
    std::shared_ptr<buslib::Pruefstand> stand;
    int16_t probe4800 = 0;
    std::vector<Gefunden> alle;

private:
    ui::Uhr *m_alteUhr = nullptr;
};

// The probe must answer -32, so the setup always takes the reopen path. Every instrument must then
// be found.
TEST_F(Standardstand, EckdatenDesStands) {
    EXPECT_EQ(stand->GetVersionNumber(), 537);
    EXPECT_EQ(probe4800, -32) << "address 1 makes the program reopen at 3840/10";
    EXPECT_EQ(alle.size(), stand->Geraete().size()) << "every instrument answers at 3840/10";
    EXPECT_GT(stand->Zeit.TransaktionMs, 0);
    // A transaction costs between 1 and 5 ms.
    EXPECT_LE(stand->Zeit.TransaktionMs, 5);
    int16_t ports[257];
    int16_t anzahl = 0;
    ASSERT_EQ(stand->SearchForComPorts(ports, anzahl), 0);
    EXPECT_TRUE(std::find(ports, ports + anzahl, int16_t(2)) != ports + anzahl);
}

struct Familie {
    const char *name;
    std::function<bool(const Gefunden &)> passt;
};

void PrintTo(const Familie &f, std::ostream *os) {
    *os << f.name;
}

class Familien : public Standardstand, public ::testing::WithParamInterface<Familie> {};

TEST_P(Familien, GenauEinHandgeraet) {
    const auto &passt = GetParam().passt;
    // Each family must match exactly one instrument that passes IstHandgeraet.
    EXPECT_EQ(Zaehle([&](const Gefunden &g) { return IstHandgeraet(g.id) && passt(g); }), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Standard, Familien,
    ::testing::Values(
        Familie{"ThermometerMitAnwenderkennlinie",
                [](const Gefunden &g) {
                    return Anwenderkennlinie(g.Oben()) && g.firmware >= 10 && g.firmware <= 19;
                }},
        Familie{"FeuchtemesserMitKurvenUndMaterialien",
                [](const Gefunden &g) {
                    // 0x928 is in both lists. The next case takes any other curve id, so the two
                    // humidity meters are different instruments.
                    return Feuchtekurven(g.Oben()) && Materialwahl(g.Oben()) && g.Oben() == 0x928;
                }},
        Familie{"ZweiterFeuchtemesserMitKurven",
                [](const Gefunden &g) { return Feuchtekurven(g.Oben()) && g.Oben() != 0x928; }},
        Familie{
            "FeuchtemesserOhneKurven",
            [](const Gefunden &g) { return Materialwahl(g.Oben()) && !Feuchtekurven(g.Oben()); }},
        Familie{"Druck", [](const Gefunden &g) { return Druck(g.Oben()); }},
        Familie{"PH",
                [](const Gefunden &g) {
                    return Kalibrierung(g.Oben()) && !Leitfaehigkeit(g.Oben()) &&
                           !Sauerstoff(g.Oben());
                }},
        Familie{"Leitfaehigkeit", [](const Gefunden &g) { return Leitfaehigkeit(g.Oben()); }},
        Familie{"Sauerstoff", [](const Gefunden &g) { return Sauerstoff(g.Oben()); }},
        Familie{"ZweikanalThermometerOhneUhr",
                [](const Gefunden &g) {
                    const uint32_t t = g.Oben();
                    // Two channels, -38 from command 233, and none of the other tabs.
                    return g.kanaele == 2 && g.uhr == -38 && !Anwenderkennlinie(t) &&
                           !Materialwahl(t) && !Druck(t) && !Kalibrierung(t);
                }},
        Familie{"LoggerIds", [](const Gefunden &g) { return g.loggerIds == 0; }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Standardstand, EinBusgeraetDasKeinHandgeraetIst) {
    // Both counts are 1, so the only instrument that is not handheld must have top nibble 1, 2 or
    // 8.
    EXPECT_EQ(Zaehle([](const Gefunden &g) {
                  const uint32_t oben4 = g.id >> 28;
                  return !IstHandgeraet(g.id) && (oben4 == 0x1 || oben4 == 0x2 || oben4 == 0x8);
              }),
              1);
    EXPECT_EQ(Zaehle([](const Gefunden &g) { return !IstHandgeraet(g.id); }), 1);
}

// A channel's address is the base address plus k - 1. Its value must lie within the min and max
// the channel reports. Its type and unit texts, in all three languages, must differ from the text
// given for -1.
TEST_F(Standardstand, JederKanalHatBekannteTexteUndEinenWertImBereich) {
    using namespace buslib;
    for (const Gefunden &g : alle) {
        SCOPED_TRACE(g.adresse);
        EXPECT_NE(Typname(g.id, Sprache::Deutsch), QStringLiteral("KVX ???"));
        for (int k = 1; k <= g.kanaele; ++k) {
            const auto a = static_cast<int16_t>(g.adresse + k - 1);
            double min = 0, max = 0, wert = 0;
            int32_t messart = 0, einheit = 0, daten = 0;
            ASSERT_EQ(Sende(a, 199, wert, messart), 0);
            ASSERT_EQ(Sende(a, 202, wert, einheit), 0);
            ASSERT_EQ(Sende(a, 200, min, daten), 0);
            ASSERT_EQ(Sende(a, 201, max, daten), 0);
            ASSERT_EQ(Sende(a, 0, wert, daten), 0);
            EXPECT_GE(wert, min);
            EXPECT_LE(wert, max);
            for (const Sprache s : {Sprache::Deutsch, Sprache::Englisch, Sprache::Tschechisch}) {
                EXPECT_NE(Messarttext(messart, s), Messarttext(-1, s));
                EXPECT_NE(Einheitentext(einheit, s), Einheitentext(-1, s));
            }
        }
    }
}

} // namespace
} // namespace buslibtest
