// The services of the other families on the default bench, without widgets:
// moisture curves (2), materials (2), logger identifiers (21) and the
// calibration history (8). What goes out, what a failure leaves, the guards.
#include "Dienstumgebung.h"

#include "bus/Zugriff.h"
#include "dienste/Feuchtedienst.h"
#include "dienste/Historiendienst.h"
#include "dienste/Kennungsdienst.h"
#include "dienste/Materialdienst.h"

using namespace dienste;
using namespace encoders;

namespace {

constexpr int16_t Feuchtemesser = 2;
constexpr int16_t Logger = 21;
constexpr int16_t PhMeter = 8;

class Familiendienste : public testhilfe::Dienstumgebung {
protected:
    void SetUp() override {
        Dienstumgebung::SetUp();
        Oeffne();
    }
    // Reads word p of parameter set satz straight from the bench, bypassing the service.
    int32_t Wort(int16_t adresse, int satz, int p) {
        return Geraet(adresse).Parameter.Wort(satz, p);
    }
    Fortschritt still;
};

TEST_F(Familiendienste, MoistureCurvesRoundTripWordForWord) {
    const Feuchtedienst dienst{Zugang(Feuchtemesser)};
    int32_t anzahl = 0;
    ASSERT_EQ(dienst.LiesKurvenanzahl(anzahl), 0);
    // The default bench's moisture meter holds four curves.
    ASSERT_EQ(anzahl, 4);
    std::vector<Feuchtekurve> kurven;
    for (int k = 0; k < anzahl; ++k) {
        const Feuchtekurvenlesen l = dienst.LiesKurve(k, still);
        ASSERT_EQ(l.code, 0);
        Feuchtekurve c;
        // The optionals are dereferenced unchecked; the test relies on code 0 meaning every field
        // was read.
        c.name = *l.name;
        c.nass = *l.nass;
        c.trocken = *l.trocken;
        c.kompensation = *l.kompensation;
        for (int j = 0; j < dienste::FeuchtePunkte; ++j) {
            c.punkte[j] = {*l.punkte[j][0], *l.punkte[j][1]};
        }
        kurven.push_back(c);
    }
    // Curve index 1, point index 3, Y value. The check below addresses it as FeuchtePunktY(1, 4),
    // so curves count from 0 there and points from 1.
    kurven[1].punkte[3][1] = 1234;
    const Feuchteschreiben e = dienst.SchreibeKurven(kurven, 4711, {}, still);
    EXPECT_TRUE(e.Erfolg());
    EXPECT_EQ(Wort(Feuchtemesser, 0, FeuchtePunktY(1, 4)), 1234);
    // Only the low 16 bits of the X value are compared, which is all the parameter word keeps.
    EXPECT_EQ(Wort(Feuchtemesser, 0, FeuchtePunktX(0, 1)), kurven[0].punkte[0][0] & 0xFFFF);
    EXPECT_TRUE(dienst.LiesAenderungsdatum().has_value());
}

TEST_F(Familiendienste, SilenceEndsAMoistureWriteAndNamesEveryCurveNotReached) {
    const Feuchtedienst dienst{Zugang(Feuchtemesser)};
    // Four default curves are enough; their content plays no part.
    std::vector<Feuchtekurve> kurven(4);
    buslib::Stoerung s;
    s.Adresse = Feuchtemesser;
    s.Befehl = 248;
    // The silence hits the nass field of the second curve, so the write reports curves 2, 3 and 4,
    // counted from 1, as not reached.
    s.Teilcode = 256 + FeuchteNass(1);
    s.Ergebnis = bus::ErgKeineAntwort;
    stand->Stoere(s);
    const Feuchteschreiben e = dienst.SchreibeKurven(kurven, 4711, {}, still);
    EXPECT_TRUE(e.stumm);
    EXPECT_EQ(e.kurven, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(e.code, bus::ErgKeineAntwort);
    // FeuchteTrocken(1) follows nass in the same curve; it must never be sent once the bus is
    // silent.
    EXPECT_EQ(Aufrufe(248, 256 + FeuchteTrocken(1)), 0) << "nothing after the silence";
}

TEST_F(Familiendienste, MaterialChoiceIsGuardedAndReadBack) {
    const Materialdienst dienst{Zugang(Feuchtemesser)};
    const Materialstand s = dienst.LiesStand();
    ASSERT_TRUE(s.favoritenzahl.has_value());
    EXPECT_EQ(*s.favoritenzahl, 3);
    EXPECT_TRUE(s.favoriten[0].has_value());
    // With favourites present, the material in use is not read and stays empty.
    EXPECT_FALSE(s.material.has_value()) << "with favourites the material in use is not asked";

    EXPECT_TRUE(dienst.Schreibe(Materialfeld::Favorit, 7, {}, 1).Erfolg());
    // Favourite 1 lands in word 19 of set 0.
    EXPECT_EQ(Wort(Feuchtemesser, 0, 19), 7);

    // Four logger records block the write, so word 19 keeps the 7 written above.
    Geraet(Feuchtemesser).LoggerDatensaetze = 4;
    const Ergebnis e = dienst.Schreibe(Materialfeld::Favorit, 9, {}, 1);
    EXPECT_EQ(e.sperre, Sperre::LoggerDaten);
    EXPECT_EQ(Wort(Feuchtemesser, 0, 19), 7);
}

TEST_F(Familiendienste, LoggerIdentifiersRoundTripAndTheSetGoesBack) {
    const Kennungsdienst dienst{Zugang(Logger)};
    Kennungslesen l = dienst.Lies();
    ASSERT_EQ(l.stufe, 0);
    ASSERT_EQ(l.anzahl, 8);
    EXPECT_TRUE(l.kennungen[2].startsWith("Lager Nord"));
    // Padded with spaces to laenge, the identifier length the read reported.
    l.kennungen[2] = QByteArray("Pruefraum 5").leftJustified(l.laenge, ' ');
    const Kennungsschreiben e = dienst.Schreibe(l.kennungen, l.laenge, 4711, {}, still);
    EXPECT_TRUE(e.Erfolg());
    EXPECT_TRUE(dienst.Lies().kennungen[2].startsWith("Pruefraum 5"));
    // After writing, the instrument is back on set 0.
    EXPECT_EQ(Geraet(Logger).Parameter.AktiverSatz(), 0);

    // Refused half-way: the instrument still goes back to its standard set.
    buslib::Stoerung s;
    s.Adresse = Logger;
    s.Befehl = 248;
    // The refusal hits the write of parameter 249; the write stops at point 2 and still restores
    // set 0.
    s.Teilcode = 256 + 249;
    s.Ergebnis = -99;
    stand->Stoere(s);
    const Kennungsschreiben f = dienst.Schreibe(l.kennungen, l.laenge, 4711, {}, still);
    EXPECT_EQ(f.punkt, 2);
    EXPECT_EQ(f.abbruch, -99);
    EXPECT_EQ(Geraet(Logger).Parameter.AktiverSatz(), 0);
}

TEST_F(Familiendienste, HistoryReadsEveryRecordAndSilenceEndsIt) {
    const Historiendienst dienst{Zugang(PhMeter)};
    Historienlesen l = dienst.Lies(still);
    EXPECT_EQ(l.code, 0);
    EXPECT_EQ(l.intervall, 180);
    ASSERT_EQ(l.anzahl, 3);
    // One record per stored entry, three on the bench.
    ASSERT_EQ(l.saetze.size(), 3u);
    EXPECT_TRUE(l.saetze[0].datum.has_value());
    EXPECT_EQ(Geraet(PhMeter).Parameter.AktiverSatz(), 0);

    buslib::Stoerung s;
    s.Adresse = PhMeter;
    s.Befehl = 248;
    s.Teilcode = 8 + 2 + 5; // record 2, field 5
    s.Ergebnis = bus::ErgKeineAntwort;
    s.Anzahl = 1;
    stand->Stoere(s);
    l = dienst.Lies(still);
    EXPECT_TRUE(l.stumm);
    EXPECT_EQ(l.punkt, 3);
    // The fault's record 2 is saetze[1], so records are reported from 1 while saetze counts from
    // 0.
    EXPECT_EQ(l.feldRecord, 2);
    EXPECT_FALSE(l.saetze[1].felder[5].has_value());
    // saetze[2] is record 3, which is never read after the silence.
    EXPECT_FALSE(l.saetze[2].felder[1].has_value()) << "nothing read after the silence";
    // The set is restored even after a silent read.
    EXPECT_EQ(Geraet(PhMeter).Parameter.AktiverSatz(), 0);

    int32_t tage = 90;
    // tage is passed by reference; 90 lands in word 2 of set 0.
    EXPECT_EQ(dienst.SchreibeIntervall(tage), 0);
    EXPECT_EQ(Wort(PhMeter, 0, 2), 90);
}

} // namespace
