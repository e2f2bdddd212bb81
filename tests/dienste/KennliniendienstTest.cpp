// The thermometer curve service on the bench, without widgets: what it sends,
// what each failure at each step leaves in the instrument, and the guards.
#include "Dienstumgebung.h"

#include "bus/Zugriff.h"
#include "curves/Normkennlinien.h"
#include "dienste/Kennliniendienst.h"
#include "support/Bankbau.h"

#include <cmath>

using dienste::Ausgang;
using dienste::Kennliniendienst;
using dienste::Kurvenschreiben;
using dienste::Schutzfreigabe;
using dienste::Sperre;
using dienste::Zugang;

namespace {

// Enable code passed to every SchreibeKurve call in these tests.
constexpr int32_t Code = 4711;
// Word index of the point count. The reserve word is 21 and points begin at 22, as the failure
// cases below address them.
constexpr int Anzahlwort = 20;

// Gives the first of a point's four words, with points counted from 1: point 1 starts at word 22
// and point 50 at 218. The resistance takes the first two words and the temperature the next two.
int ErstesWort(int punkt) {
    return 4 * punkt + 18;
}

// A 50-point curve unlike the bench's, so that every word written shows.
curves::Kennlinie Neue(int anzahl = 50) {
    curves::Kennlinie k;
    k.anzahl = anzahl;
    for (int i = 0; i < anzahl; ++i) {
        // Index 49 gives resistance 363 and temperature 790. These are the values checked at point
        // 50's words after a write.
        k.widerstand[i] = 20.0 + 7.0 * i;
        k.temperatur[i] = -190.0 + 20.0 * i;
    }
    return k;
}

class Kennliniendienste : public testhilfe::Dienstumgebung {
protected:
    // Each test starts from a fresh bench instrument at address 1 holding 30 points, so the count
    // word reads 30 until a write changes it.
    void SetUp() override {
        Dienstumgebung::SetUp();
        // The bench curve holds 30 points; a write of 50 replaces it.
        Oeffne(testhilfe::Thermometerbank(1, 30).constData());
    }
    // Service bound to the instrument at address 1. A service on Zugang(0) later ends in
    // Sperre::NichtErreicht.
    Kennliniendienst dienst{Zugang(1)};
    // Default progress handler, passed wherever a test neither watches nor cancels progress.
    dienste::Fortschritt still;
};

TEST_F(Kennliniendienste, ReadsTheCurveFourWordsAPointAfterItsCount) {
    const dienste::Kurvenlesen l = dienst.LiesKurve(still);
    ASSERT_EQ(l.code, 0);
    ASSERT_EQ(l.anzahl, 30);
    ASSERT_EQ(l.punkte.size(), 30u);
    // Point 1's resistance is compared with the single-precision value stored at word 22, so the
    // read must decode what the bench holds.
    EXPECT_FLOAT_EQ(*l.punkte[0].widerstand, Einzel(1, ErstesWort(1)));
    EXPECT_FLOAT_EQ(*l.punkte[29].temperatur, 700.0f);
    EXPECT_EQ(Aufrufe(248), 1 + 4 * 30) << "count, then four words per point";
    EXPECT_EQ(Parameterschreibungen(), 0);
}

TEST_F(Kennliniendienste, ReadFailuresLeaveThePointOrItsTemperatureUnknown) {
    // Point 3's first word is silent and point 5's third word, the temperature's first, is
    // refused. The read goes on past both, skipping point 3's three later words and point 5's
    // fourth word, which leaves 117 calls.
    StoereParameter(1, ErstesWort(3), bus::ErgKeineAntwort);
    StoereParameter(1, ErstesWort(5) + 2, -99);
    const dienste::Kurvenlesen l = dienst.LiesKurve(still);
    EXPECT_FALSE(l.punkte[2].erreicht);
    EXPECT_FALSE(l.punkte[2].widerstand || l.punkte[2].temperatur);
    EXPECT_TRUE(l.punkte[4].widerstand.has_value());
    EXPECT_FALSE(l.punkte[4].temperatur.has_value());
    EXPECT_EQ(l.punkte[4].temperaturCode, -99);
    EXPECT_EQ(Aufrufe(248), 1 + 4 * 30 - 3 - 1) << "a point whose first word fails is left";
}

TEST_F(Kennliniendienste, AWriteReplacesTheCurveAndTheCountWord) {
    const Kurvenschreiben e = dienst.SchreibeKurve(Neue(), Code, {}, still);
    EXPECT_TRUE(e.Erfolg());
    EXPECT_EQ(e.geschrieben, 50);
    // Two items per point, resistance then temperature, so 50 points give 100.
    EXPECT_EQ(e.posten.size(), 100u);
    EXPECT_EQ(Geraet(1).Parameter.Wort(0, Anzahlwort), 50);
    EXPECT_FLOAT_EQ(Einzel(1, ErstesWort(50)), 20.0f + 7 * 49);
    EXPECT_FLOAT_EQ(Einzel(1, ErstesWort(50) + 2), -190.0f + 20 * 49);
    // Guards (logger count, scale, offset), enable code, count, reserve,
    // two words per value.
    EXPECT_EQ(Aufrufe(228) + Aufrufe(214) + Aufrufe(216), 3);
    // That makes 3 + 4 * 50 = 203 parameter writes in all.
    EXPECT_EQ(Parameterschreibungen(), 3 + 4 * 50);
}

// A failure at one step of the write: the instrument never claims more
// points than it got, and the result says where it stopped.
struct Schreibfehler {
    const char *name;
    // Sub-code to disturb. 256 plus a word index hits the write of that word; the read tests use
    // the bare index.
    int teilcode;
    // Result the bench answers for that write.
    int16_t code;
    int abbruch;        // the code that stopped the sequence
    int geschrieben;    // points taken
    int anzahlGehalten; // the count word afterwards
};

class Schreibfehlerfaelle : public Kennliniendienste,
                            public ::testing::WithParamInterface<Schreibfehler> {};

TEST_P(Schreibfehlerfaelle, TheCountNeverExceedsThePointsWritten) {
    const Schreibfehler &f = GetParam();
    StoereParameter(1, f.teilcode, f.code);
    const Kurvenschreiben e = dienst.SchreibeKurve(Neue(), Code, {}, still);
    EXPECT_FALSE(e.Erfolg());
    EXPECT_EQ(e.abbruch, f.abbruch);
    EXPECT_EQ(e.geschrieben, f.geschrieben);
    // The count word ends at 30 or 0 for failures before any point, depending on the step. A
    // failure inside point 40 leaves 39.
    EXPECT_EQ(Geraet(1).Parameter.Wort(0, Anzahlwort), f.anzahlGehalten);
    for (const dienste::Posten &p : e.posten) {
        if (p.ausgang == Ausgang::Genommen) {
            // Maps an item index to its word: the point is index / 2 + 1, and odd items, the
            // temperature, add 2 words. Item 25 is point 13's temperature at word 72.
            EXPECT_FLOAT_EQ(Einzel(1, ErstesWort(p.index / 2 + 1) + 2 * (p.index % 2)),
                            static_cast<float>(p.geschrieben))
                << "item " << p.index << " reported taken";
        }
    }
}

// A refused enable code or a silent count write keeps the old 30. A clipped count or a refused
// reserve word leaves 0. A failure inside point 40 or at point 50's last word stops with 39 or 49
// points taken and the count set to match.
INSTANTIATE_TEST_SUITE_P(
    Stufen, Schreibfehlerfaelle,
    ::testing::Values(
        Schreibfehler{"EnableRefused", 256 + 249, -99, -99, 0, 30},
        Schreibfehler{"CountSilent", 256 + 20, bus::ErgKeineAntwort, bus::ErgKeineAntwort, 0, 30},
        Schreibfehler{"CountClipped", 256 + 20, bus::ErgGeaendert, bus::ErgGeaendert, 0, 0},
        Schreibfehler{"ReserveRefused", 256 + 21, -99, -99, 0, 0},
        Schreibfehler{"Point40FirstWord", 256 + 4 * 40 + 18, -99, -99, 39, 39},
        Schreibfehler{"Point40Temperature", 256 + 4 * 40 + 20, bus::ErgKeineAntwort,
                      bus::ErgKeineAntwort, 39, 39},
        Schreibfehler{"LastPointSecondWord", 256 + 4 * 50 + 21, -23, -23, 49, 49}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Kennliniendienste, AClippedValueIsReadBackAndTheWriteGoesOn) {
    buslib::Stoerung s;
    s.Adresse = 1;
    s.Befehl = 248;
    // The write of point 7's second resistance word, sub-code 256 + 47, is answered with
    // ErgGeaendert, so what the instrument holds there differs from what was sent.
    s.Teilcode = 256 + ErstesWort(7) + 1;
    s.Ergebnis = bus::ErgGeaendert;
    s.Ausfuehren = true;
    s.Daten = 0;
    s.Anzahl = 1;
    stand->Stoere(s);
    const Kurvenschreiben e = dienst.SchreibeKurve(Neue(), Code, {}, still);
    EXPECT_EQ(e.abbruch, 0);
    EXPECT_TRUE(e.Geklippt());
    EXPECT_EQ(e.geschrieben, 50);
    // Item 12 is point 7's resistance: 12 / 2 + 1 = 7, and 12 % 2 = 0.
    const dienste::Posten &p = e.posten[12];
    EXPECT_EQ(p.ausgang, Ausgang::Geklippt);
    ASSERT_TRUE(p.zurueckgelesen && p.gehalten);
    EXPECT_FLOAT_EQ(static_cast<float>(*p.gehalten), Einzel(1, ErstesWort(7)));
    EXPECT_NE(*p.gehalten, p.geschrieben);
    EXPECT_FLOAT_EQ(Einzel(1, ErstesWort(50)), 20.0f + 7 * 49) << "the rest went out";
}

TEST_F(Kennliniendienste, ACancelledWriteLeavesTheCountAtThePointsWritten) {
    // Asks to cancel once Schritt has reported 10 finished points. The write stops there and the
    // count is corrected to the 10 points taken.
    struct NachZehn : dienste::Fortschritt {
        int erledigt = 0;
        void Schritt(int e, int) override { erledigt = e; }
        bool Abbrechen() override { return erledigt >= 10; }
    } nachZehn;
    const Kurvenschreiben e = dienst.SchreibeKurve(Neue(), Code, {}, nachZehn);
    EXPECT_TRUE(e.abgebrochen);
    EXPECT_EQ(e.geschrieben, 10);
    EXPECT_EQ(e.anzahlKorrigiert, 10);
    EXPECT_EQ(Geraet(1).Parameter.Wort(0, Anzahlwort), 10);
}

TEST_F(Kennliniendienste, GuardsStopTheWriteBeforeAnyWord) {
    // Twelve logger records block the write with Sperre::LoggerDaten.
    Geraet(1).LoggerDatensaetze = 12;
    Kurvenschreiben e = dienst.SchreibeKurve(Neue(), Code, {}, still);
    EXPECT_EQ(e.sperre, Sperre::LoggerDaten);
    EXPECT_FALSE(e.Erfolg());

    Geraet(1).LoggerDatensaetze = 0;
    // A nonzero offset turns the write into a question. Nothing is written and the count stays at
    // 30.
    Geraet(1).Einstellungen[0].Offset.Wert = 0.2;
    e = dienst.SchreibeKurve(Neue(), Code, {}, still);
    EXPECT_EQ(e.frage, dienste::Frage::KorrekturenLoeschen);
    EXPECT_EQ(Parameterschreibungen(), 0);
    EXPECT_EQ(Geraet(1).Parameter.Wort(0, Anzahlwort), 30);

    // The user agreed: the corrections are cleared, then the curve goes out.
    Schutzfreigabe ja;
    ja.korrekturenLoeschen = true;
    e = dienst.SchreibeKurve(Neue(), Code, ja, still);
    EXPECT_TRUE(e.Erfolg());
    EXPECT_EQ(Geraet(1).Einstellungen[0].Offset.Wert, 0.0);
    EXPECT_EQ(Geraet(1).Parameter.Wort(0, Anzahlwort), 50);

    // A window whose instrument went away sends nothing at all.
    stand->ProtokollLoeschen();
    // A service on Zugang(0) stops before any bus traffic, shown by the cleared protocol staying
    // empty.
    e = Kennliniendienst(Zugang(0)).SchreibeKurve(Neue(), Code, ja, still);
    EXPECT_EQ(e.sperre, Sperre::NichtErreicht);
    EXPECT_TRUE(stand->Protokoll().empty());
}

TEST_F(Kennliniendienste, CurveChoiceShowsWhatTheInstrumentUsesAfterARefusal) {
    std::optional<bool> gilt;
    // Choosing the user curve sets bit value 4 of word 0, and gilt reports the choice as read
    // back.
    dienste::Ergebnis e = dienst.SchreibeKurvenwahl(true, {}, gilt);
    EXPECT_TRUE(e.Erfolg());
    EXPECT_EQ(gilt, true);
    EXPECT_EQ(Geraet(1).Parameter.Wort(0, 0) & 4, 4);

    // The write of word 0 is refused with -99. gilt comes from reading word 0 back, so it still
    // says true.
    StoereParameter(1, 256, -99);
    e = dienst.SchreibeKurvenwahl(false, {}, gilt);
    EXPECT_EQ(e.code, -99);
    EXPECT_EQ(gilt, true) << "read back: still the user curve";

    StoereParameter(1, 256, -99);
    // With the read back failing as well, gilt is emptied rather than left at its last value.
    StoereParameter(1, 0, bus::ErgKeineAntwort, 2);
    e = dienst.SchreibeKurvenwahl(false, {}, gilt);
    EXPECT_FALSE(gilt.has_value()) << "unknown when the read back fails";

    Schutzfreigabe logger;
    logger.loggerDaten = true;
    // This call ends with Sperre::LoggerDaten, and word 0 keeps bit value 4.
    e = dienst.SchreibeKurvenwahl(false, logger, gilt);
    EXPECT_EQ(e.sperre, Sperre::LoggerDaten);
    EXPECT_EQ(Geraet(1).Parameter.Wort(0, 0) & 4, 4);
}

TEST_F(Kennliniendienste, ResistanceMeasurementWaitsItsNineSecondsOnTheClock) {
    // Adds up every requested wait and still calls the base Warte.
    struct Gewartet : dienste::Fortschritt {
        double s = 0;
        void Warte(double sekunden) override {
            s += sekunden;
            dienste::Fortschritt::Warte(sekunden);
        }
    } gewartet;
    std::optional<float> r;
    EXPECT_EQ(dienst.MissWiderstand(r, gewartet), 0);
    EXPECT_EQ(gewartet.s, Kennliniendienst::MessdauerS);
    ASSERT_TRUE(r.has_value());
    // The measured resistance must lie within 0.5 of Pt100EN at 21.5.
    EXPECT_NEAR(*r, curves::Pt100EN(21.5), 0.5);

    // A silent read of word 13 fails the measurement, returns that code and empties r.
    StoereParameter(1, 13, bus::ErgKeineAntwort);
    EXPECT_EQ(dienst.MissWiderstand(r, gewartet), bus::ErgKeineAntwort);
    EXPECT_FALSE(r.has_value());
}

} // namespace
