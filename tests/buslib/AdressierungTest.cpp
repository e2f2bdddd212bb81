// Channel k of an instrument answers at base + k - 1; whole-instrument
// commands only at the base; nothing answers between instruments.
#include "Pruefstaende.h"

namespace buslibtest {
namespace {

// One channel of the instrument at base 10, with the values its channel commands must return.
struct KanalFall {
    int16_t adresse;
    int32_t messart, einheit, dezimalstellen;
    double min, max;
};

class KanalAdressen : public StandTest, public ::testing::WithParamInterface<KanalFall> {};

// Commands 199, 202 and 204 put measurand, unit and decimals in daten, and 200 and 201 put the
// range in wert. Command 0 puts the live value in wert, inside that range, with its decimals in
// daten.
TEST_P(KanalAdressen, KanalBefehleLiefernDenKanalDerAdresse) {
    const KanalFall &f = GetParam();
    double wert = 0;
    int32_t daten = 0;
    ASSERT_EQ(Sende(f.adresse, 199, wert, daten), 0);
    EXPECT_EQ(daten, f.messart);
    ASSERT_EQ(Sende(f.adresse, 202, wert, daten), 0);
    EXPECT_EQ(daten, f.einheit);
    ASSERT_EQ(Sende(f.adresse, 204, wert, daten), 0);
    EXPECT_EQ(daten, f.dezimalstellen);
    ASSERT_EQ(Sende(f.adresse, 200, wert, daten), 0);
    EXPECT_EQ(wert, f.min);
    ASSERT_EQ(Sende(f.adresse, 201, wert, daten), 0);
    EXPECT_EQ(wert, f.max);
    ASSERT_EQ(Sende(f.adresse, 0, wert, daten), 0);
    EXPECT_EQ(daten, f.dezimalstellen);
    EXPECT_GE(wert, f.min);
    EXPECT_LE(wert, f.max);
}

// Addresses 10, 11 and 12 are channels 1, 2 and 3 of the same instrument.
INSTANTIATE_TEST_SUITE_P(DreiKanaele, KanalAdressen,
                         ::testing::Values(KanalFall{10, 1, 1, 3, -200, 850},
                                           KanalFall{11, 2, 5, 1, 0, 100},
                                           KanalFall{12, 4, 7, 0, 800, 1200}));

TEST_F(StandTest, GeraetebefehleNurAnDerBasisadresse) {
    // Each whole-instrument command answers 0 at the base and -38 at the channel addresses 11 and
    // 12.
    for (const int16_t befehl : {12, 208, 228, 233, 254}) {
        SCOPED_TRACE(befehl);
        EXPECT_EQ(Sende(10, befehl), 0);
        EXPECT_EQ(Sende(11, befehl), -38);
        EXPECT_EQ(Sende(12, befehl), -38);
    }
    double wert = 0;
    int32_t daten = 0;
    ASSERT_EQ(Sende(10, 208, wert, daten), 0);
    EXPECT_EQ(daten, 3);
    ASSERT_EQ(Sende(10, 12, wert, daten), 0);
    EXPECT_EQ(static_cast<uint32_t>(daten), 0x32510001u);
    ASSERT_EQ(Sende(10, 254, wert, daten), 0);
    EXPECT_EQ(wert, 15.0);
    EXPECT_EQ(daten, 64);
}

TEST_F(StandTest, LeereAdressenAntwortenNicht) {
    // Nothing answers, with -23 for both a channel and an instrument command, at these addresses:
    // below the first instrument, from 13 to 19 between instruments, at 21 after the one at 20,
    // and at 31 and 255.
    for (const int16_t adresse : {0, 9, 13, 19, 21, 31, 255}) {
        SCOPED_TRACE(adresse);
        EXPECT_EQ(Sende(adresse, 0), -23);
        EXPECT_EQ(Sende(adresse, 12), -23);
    }
}

TEST_F(StandTest, SucheListetAlleGeraeteNachAdresse) {
    // VXSysinit(0) returns the number of instruments found. VXReadAddress and VXReadID then index
    // that scan from 0, and an index past its end gives -14 or id 0.
    ASSERT_EQ(stand->VXSysinit(0), 3);
    EXPECT_EQ(stand->VXReadAddress(0), 10);
    EXPECT_EQ(stand->VXReadAddress(1), 20);
    EXPECT_EQ(stand->VXReadAddress(2), 30);
    EXPECT_EQ(static_cast<uint32_t>(stand->VXReadID(1)), 0x31210007u);
    EXPECT_EQ(static_cast<uint32_t>(stand->VXReadID(2)), 0x43010008u);
    // Outside the scan: an id no handheld filter accepts, and an error address.
    EXPECT_EQ(stand->VXReadID(3), 0);
    EXPECT_EQ(stand->VXReadID(-1), 0);
    EXPECT_EQ(stand->VXReadAddress(3), -14);
    // A scan argument of 1 is refused with -13.
    EXPECT_EQ(stand->VXSysinit(1), -13);
}

TEST_F(StandTest, PortOhneBusIstLeer) {
    // Port 1 opens but has no instruments on it, so the scan finds none and address 10 does not
    // answer.
    ASSERT_EQ(stand->VXOpenCom(1, 4800, 8), 0);
    EXPECT_EQ(stand->VXSysinit(0), 0);
    EXPECT_EQ(stand->VXReadAddress(0), -14);
    EXPECT_EQ(Sende(10, 12), -23);
}

} // namespace
} // namespace buslibtest
