// The pressure configuration service on the default bench's gauge, without
// widgets: the read, a write item by item, what a refusal or clip leaves,
// the logger guard and the tare.
#include "Dienstumgebung.h"

#include "bus/Zugriff.h"
#include "dienste/Druckdienst.h"

using dienste::Ausgang;
using dienste::Druckdienst;
using dienste::Zugang;
using namespace encoders;

namespace {

// Bus address of the default bench's gauge; its second channel sits at 6.
constexpr int16_t Manometer = 5;
// Command numbers for reading and writing the display unit, counted separately from the parameter
// command 248.
constexpr int16_t EinheitLesen = 202;
constexpr int16_t EinheitSchreiben = 194;

class Druckdienste : public testhilfe::Dienstumgebung {
protected:
    void SetUp() override {
        Dienstumgebung::SetUp();
        // With no JSON the default bench stays, and the call log starts empty, so each count below
        // covers only the test body.
        Oeffne();
    }

    // A nonzero code fails the test, but the partly filled configuration is still returned.
    Druckkonfiguration Gelesen() {
        Druckkonfiguration k;
        EXPECT_EQ(dienst.LiesKonfiguration(k, still).code, 0);
        return k;
    }

    // The word the gauge holds for parameter i of the table.
    int32_t Gehalten(const Druckkonfiguration &k, int i) {
        // Reads set 0 under the code that the read stored in KonfigCode[i], so this only works
        // after Gelesen has filled k.
        int32_t w = Geraet(Manometer).Parameter.Wort(0, k.KonfigCode[i]);
        // Only Faktor and Temperatur go through VorzeichenErweitern, which lets a held negative
        // such as the -500 written below compare equal to KonfigWert.
        return i == Faktor || i == Temperatur ? VorzeichenErweitern(w) : w;
    }

    Druckdienst dienst{Zugang(Manometer)};
    // Handed to every service call that reports progress; the tests never look at it.
    dienste::Fortschritt still;
};

TEST_F(Druckdienste, ReadsTheStandardSetParameterByParameter) {
    const Druckkonfiguration k = Gelesen();
    for (int i = 0; i < DruckParameterAnzahl; ++i) {
        // Only parameters with KonfigArt 1 are compared with a held word.
        if (k.KonfigArt[i] == 1) {
            EXPECT_EQ(k.KonfigWert[i], Gehalten(k, i)) << "parameter " << i;
        }
    }
    // 25 is the unit code of the gauge's first channel, the same value the identification test
    // reads.
    EXPECT_EQ(k.KonfigWert[Anzeigeeinheit], 25);
    EXPECT_EQ(Aufrufe(248), 1 + 17) << "set selection, then the extended parameters";
    EXPECT_EQ(Aufrufe(EinheitLesen), 1);
}

TEST_F(Druckdienste, AFailedReadSaysWhereItStopped) {
    // The fault hits the first 248 call with 8 in the buffer; the read must stop there and pass
    // the bus code on unchanged.
    StoereParameter(Manometer, 8, bus::ErgKeineAntwort);
    Druckkonfiguration k;
    const dienste::Drucklesen l = dienst.LiesKonfiguration(k, still);
    EXPECT_EQ(l.code, bus::ErgKeineAntwort);
    EXPECT_EQ(l.fehlerpunkt, 2 + Messrate);
}

TEST_F(Druckdienste, AWriteSendsEveryParameterAndReportsEach) {
    Druckkonfiguration k = Gelesen();
    k.KonfigWert[Messrate] = 3;
    k.KonfigWert[Anzeigeeinheit] = 20;
    // A negative value, so the signed path in Gehalten is exercised.
    k.KonfigWert[Temperatur] = -500;
    // Cleared so that the unit-write count covers only this write.
    stand->ProtokollLoeschen();
    const dienste::Ergebnis e = dienst.SchreibeKonfiguration(k, false, {}, still);
    EXPECT_TRUE(e.Erfolg());
    // Every parameter gets an item, including the unchanged ones, and each must be Genommen.
    ASSERT_EQ(e.posten.size(), static_cast<size_t>(DruckParameterAnzahl));
    for (const dienste::Posten &p : e.posten) {
        EXPECT_EQ(p.ausgang, Ausgang::Genommen);
    }
    EXPECT_EQ(Gehalten(k, Messrate), 3);
    EXPECT_EQ(Gehalten(k, Temperatur), -500);
    // The display unit arrives as a unit write (194) in channel 0's Einheit, not as a parameter
    // word.
    EXPECT_EQ(Geraet(Manometer).Kanaele[0].Einheit, 20);
    EXPECT_EQ(Aufrufe(EinheitSchreiben), 1);
}

// One parameter refused or clipped: the others still go out, the item says
// which, and the configuration afterwards is what the gauge holds.
struct Schreibfall {
    const char *name;
    int parameter;
    int32_t wert;
    std::optional<int16_t> stoerung; // injected on that parameter's write
    Ausgang ausgang;
    // The overall code: the injected fault for refusals, ErgGeaendert for a clip.
    int16_t code;
};

class Schreibfaelle : public Druckdienste, public ::testing::WithParamInterface<Schreibfall> {};

TEST_P(Schreibfaelle, TheFormTakesWhatTheGaugeKept) {
    const Schreibfall &f = GetParam();
    Druckkonfiguration k = Gelesen();
    // Taken before the write, so a refused parameter can be shown to keep its old word.
    const int32_t vorher = Gehalten(k, f.parameter);
    k.KonfigWert[f.parameter] = f.wert;
    // A second change, so the test can show that the other parameters still went out.
    k.KonfigWert[Mittelwert] = 12;
    if (f.stoerung) {
        // Keyed to 256 plus this parameter's code, so only that parameter's write fails.
        StoereParameter(Manometer, 256 + k.KonfigCode[f.parameter], *f.stoerung);
    }
    const dienste::Ergebnis e = dienst.SchreibeKonfiguration(k, false, {}, still);
    EXPECT_EQ(e.code, f.code);
    // Both refusals and clips make the whole result unsuccessful.
    EXPECT_FALSE(e.Erfolg());
    for (const dienste::Posten &p : e.posten) {
        EXPECT_EQ(p.ausgang, p.index == f.parameter ? f.ausgang : Ausgang::Genommen) << p.index;
        // Every item must carry a read-back; ASSERT stops before an empty optional is
        // dereferenced.
        ASSERT_TRUE(p.zurueckgelesen && p.gehalten) << p.index;
        // The service writes each read-back value into k, so the form ends up showing the held
        // value.
        EXPECT_EQ(*p.gehalten, k.KonfigWert[p.index]);
    }
    EXPECT_EQ(Gehalten(k, Mittelwert), 12) << "the others went out";
    // For the clip this means the form shows the gauge's limit instead of 500.
    EXPECT_EQ(k.KonfigWert[f.parameter], Gehalten(k, f.parameter));
    if (f.stoerung) {
        EXPECT_EQ(Gehalten(k, f.parameter), vorher);
    }
}

// The Beleuchtung case needs no fault: the gauge itself clips 500.
INSTANTIATE_TEST_SUITE_P(Parameter, Schreibfaelle,
                         ::testing::Values(Schreibfall{"RefusedKeepsTheOldValue", Messrate, 3,
                                                       int16_t{-99}, Ausgang::Abgelehnt, -99},
                                           Schreibfall{"SilentKeepsTheOldValue", Zeitbasis, 2,
                                                       int16_t{bus::ErgKeineAntwort},
                                                       Ausgang::Abgelehnt, bus::ErgKeineAntwort},
                                           Schreibfall{"OutOfRangeIsClippedToTheLimit", Beleuchtung,
                                                       500, std::nullopt, Ausgang::Geklippt,
                                                       bus::ErgGeaendert}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Druckdienste, AnUnknownUnitIsLeftAndALoggerWithRecordsRefusesAll) {
    Druckkonfiguration k = Gelesen();
    stand->ProtokollLoeschen();
    // Writing back the unchanged configuration with true as the second argument sends no unit
    // command.
    EXPECT_TRUE(dienst.SchreibeKonfiguration(k, true, {}, still).Erfolg());
    EXPECT_EQ(Aufrufe(EinheitSchreiben), 0);

    // Three logger records on the gauge block the whole write before any parameter goes out.
    Geraet(Manometer).LoggerDatensaetze = 3;
    k.KonfigWert[Messrate] = 3;
    stand->ProtokollLoeschen();
    const dienste::Ergebnis e = dienst.SchreibeKonfiguration(k, false, {}, still);
    EXPECT_EQ(e.sperre, dienste::Sperre::LoggerDaten);
    EXPECT_EQ(Parameterschreibungen(), 0);
    // KonfigCode in k is still valid from the first read, so Gehalten can check that Messrate kept
    // its old value.
    EXPECT_NE(Gehalten(k, Messrate), 3);
}

TEST_F(Druckdienste, TareSetsAndClears) {
    EXPECT_EQ(dienst.Tara(true), 0);
    // Setting the tare is one 248 write with 256 + 32 in the buffer.
    EXPECT_EQ(Aufrufe(248, 256 + 32), 1);
    // Clearing uses the same parameter, so a fault there becomes the return value of Tara(false).
    StoereParameter(Manometer, 256 + 32, bus::ErgKeineAntwort);
    EXPECT_EQ(dienst.Tara(false), bus::ErgKeineAntwort);
}

} // namespace
