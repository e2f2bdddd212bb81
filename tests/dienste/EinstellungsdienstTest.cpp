// Alarms, corrections and power-off through their services: the probe that
// never writes a garbled read back, the limit pair with its opening and
// restore, and what a correction write leaves shown.
#include "Dienstumgebung.h"

#include "bus/Zugriff.h"
#include "dienste/Einstellungsdienst.h"
#include "support/Bankbau.h"

#include <cmath>
#include <limits>

using dienste::Alarmdienst;
using dienste::Einstellungsdienst;
using dienste::Korrekturart;
using dienste::Zugang;

namespace {

class Einstellungsdienste : public testhilfe::Dienstumgebung {
protected:
    void SetUp() override {
        Dienstumgebung::SetUp();
        // One thermometer: range -200 .. 850, alarm 0 .. 100, delay 2.
        Oeffne(testhilfe::Thermometerbank(1).constData());
    }
    buslib::Kanaleinstellungen &Kanal() { return Geraet(1).Einstellungen[0]; }

    Alarmdienst alarm{Zugang(1)};
    Einstellungsdienst einstellung{Zugang(1)};
};

// A read that answers garbage is shown as unplausible and never written back.
struct Unsinn {
    const char *name;
    int16_t befehl;
    double wert;
};

class Unsinnsfaelle : public Einstellungsdienste, public ::testing::WithParamInterface<Unsinn> {};

TEST_P(Unsinnsfaelle, AGarbledReadIsNeverWrittenBack) {
    const Unsinn &f = GetParam();
    buslib::Stoerung s;
    s.Adresse = 1;
    s.Befehl = f.befehl;
    s.Ergebnis = 0;
    s.Wert = f.wert;
    s.Daten = static_cast<int32_t>(std::isfinite(f.wert) ? f.wert : 0);
    s.Anzahl = 1;
    stand->Stoere(s);
    const double vorher = Kanal().AlarmMax.Wert;
    dienste::Feld feld;
    if (f.befehl == 23) {
        feld = alarm.LiesZeile(-200, 850).maximum;
        EXPECT_EQ(Aufrufe(103), 0);
        EXPECT_EQ(Kanal().AlarmMax.Wert, vorher);
    } else if (f.befehl == 216) {
        feld = einstellung.PruefeKorrektur(1, Korrekturart::Offset);
        EXPECT_EQ(Aufrufe(217), 0);
    } else {
        feld = einstellung.PruefeAbschaltzeit();
        EXPECT_EQ(Aufrufe(223), 0);
    }
    EXPECT_TRUE(feld.da);
    EXPECT_TRUE(feld.unplausibel);
    EXPECT_FALSE(feld.schreibbar);
}

INSTANTIATE_TEST_SUITE_P(
    Lesungen, Unsinnsfaelle,
    ::testing::Values(Unsinn{"AlarmMaxHuge", 23, 1e300}, Unsinn{"AlarmMaxNaN", 23, std::nan("")},
                      Unsinn{"OffsetInfinite", 216, std::numeric_limits<double>::infinity()},
                      Unsinn{"PowerOffNegative", 222, -1},
                      Unsinn{"PowerOffAbove16Bit", 222, 70000}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Einstellungsdienste, APlausibleReadIsProbedAndEditable) {
    const dienste::Alarmzeile z = alarm.LiesZeile(-200, 850);
    EXPECT_EQ(z.code, 0);
    EXPECT_TRUE(z.maximum.schreibbar && z.minimum.schreibbar && z.verzoegerung.schreibbar);
    EXPECT_EQ(z.maximum.wert, 100);
    EXPECT_EQ(z.verzoegerung.daten, 2);
    EXPECT_EQ(Kanal().AlarmMax.Wert, 100) << "the probe writes back what it read";
}

// A limit pair: inside the held limits it goes in as it is; outside, the
// range is opened first; a failure at any step puts the old pair back.
struct Paarfall {
    const char *name;
    double min, max;
    std::optional<int> stoerBefehl; // a -99 on call `aufruf` of this command
    int aufruf;
    int16_t code;
    double minDanach, maxDanach;
    bool geoeffnet;
};

class Paarfaelle : public Einstellungsdienste, public ::testing::WithParamInterface<Paarfall> {};

TEST_P(Paarfaelle, TheInstrumentEndsWithTheNewPairOrTheOld) {
    const Paarfall &f = GetParam();
    if (f.stoerBefehl) {
        buslib::Stoerung s;
        s.Adresse = 1;
        s.Befehl = *f.stoerBefehl;
        s.Ergebnis = -99;
        s.AbAufruf = f.aufruf;
        s.Anzahl = 1;
        stand->Stoere(s);
    }
    const dienste::Grenzschreiben e = alarm.SchreibeGrenzen(f.min, f.max, 0, 100, -200, 850);
    EXPECT_EQ(e.code, f.code);
    EXPECT_TRUE(e.zurueckgesetzt);
    EXPECT_EQ(Kanal().AlarmMin.Wert, f.minDanach);
    EXPECT_EQ(Kanal().AlarmMax.Wert, f.maxDanach);
    bool geoeffnet = false;
    for (const auto &a : stand->Protokoll()) {
        geoeffnet = geoeffnet || (a.Befehl == 102 && a.WertEin == -200);
    }
    EXPECT_EQ(geoeffnet, f.geoeffnet);
}

INSTANTIATE_TEST_SUITE_P(
    Grenzen, Paarfaelle,
    // The opening writes the minimum (102) first, then the maximum (103).
    ::testing::Values(Paarfall{"InsideGoesInAsItIs", 10, 90, std::nullopt, 0, 0, 10, 90, false},
                      Paarfall{"OutsideOpensFirst", -50, 300, std::nullopt, 0, 0, -50, 300, true},
                      Paarfall{"OpeningRefusedRestores", -50, 300, 103, 1, -99, 0, 100, true},
                      Paarfall{"MaxRefusedRestores", -50, 300, 103, 2, -99, 0, 100, true},
                      Paarfall{"MinRefusedRestores", -50, 300, 102, 2, -99, 0, 100, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Einstellungsdienste, ACorrectionShowsWhatTheInstrumentHoldsOrNothing) {
    dienste::Korrekturschreiben k = einstellung.SchreibeKorrektur(1, Korrekturart::Offset, 0.25, 3);
    EXPECT_EQ(k.code, 0);
    ASSERT_TRUE(k.gehalten);
    EXPECT_DOUBLE_EQ(*k.gehalten, Kanal().Offset.Wert);

    // The write went in, the read back failed: nothing is claimed.
    Stoere(1, 216, bus::ErgKeineAntwort);
    k = einstellung.SchreibeKorrektur(1, Korrekturart::Offset, 0.5, 3);
    EXPECT_EQ(k.code, 0);
    EXPECT_FALSE(k.gehalten.has_value());
}

} // namespace
