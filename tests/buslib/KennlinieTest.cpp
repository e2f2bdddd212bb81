// The user curve of a 64-family thermometer on the bench: its words, the
// write-enable code, the change date and the triggered resistance measurement;
// and the same for the moisture meter's curves and its reference reading.
#include "Pruefstaende.h"

#include "buslib/Umrechnung.h"

namespace buslibtest {
namespace {

// At 1 firmware 1.5 with a three-point curve, at 2 firmware 1.2 without a
// change date, at 3 a moisture meter, whose curve words are its own.
constexpr const char *THERMOMETER = R"({
  "Schnittstellen": [2], "Busschnittstelle": 2,
  "Geraete": [
    {"Adresse": 1, "Typkennung": "0x32510001", "Firmware": 15, "Freigabecode": 4711,
     "Fuehlerabweichung": 0.05,
     "Anwenderkennlinie": {"Punkte": [[18.52008, -200], [100, 0], [390.4811, 850]],
                           "Geaendert": "2025-09-16T10:42:00"},
     "Kanaele": [{"Messart": 1, "Einheit": 1, "Dezimalstellen": 3, "Min": -200, "Max": 850,
                  "Nennwert": 100}]},
    {"Adresse": 2, "Typkennung": "0x32510002", "Firmware": 12, "Freigabecode": 4711,
     "Anwenderkennlinie": {"Punkte": [[100, 0]], "Geaendert": "2025-09-16T10:42:00"},
     "Kanaele": [{}]},
    {"Adresse": 3, "Typkennung": "0x92810002", "Firmware": 21, "Freigabecode": 4711,
     "Kanaele": [{"Messart": 16, "Nennwert": 14.2}]}
  ]})";

// Builds the THERMOMETER bench and opens COM2 at 4800/8. The helpers read a float from two words,
// read the change date from words 17 and 18, and write a single word.
class Kennlinie : public StandTest {
protected:
    void SetUp() override {
        StandTest::SetUp();
        stand = Baue(THERMOMETER);
        ASSERT_TRUE(stand);
        ASSERT_EQ(stand->VXOpenCom(2, 4800, 8), 0);
    }
    // Word p holds the first half of the float and p + 1 the second, and WorteZuFloat joins them.
    float Einzel(int16_t adresse, int p) {
        int32_t w1 = 0;
        int32_t w2 = 0;
        EXPECT_EQ(Lies(adresse, p, w1), 0);
        EXPECT_EQ(Lies(adresse, p + 1, w2), 0);
        float f = 0;
        EXPECT_EQ(buslib::WorteZuFloat(w1, w2, f), 0) << p;
        return f;
    }
    // Word 17 is the time and word 18 the day, and WorteZuDatum takes them day first.
    QDateTime Datum(int16_t adresse) {
        int32_t zeit = 0;
        int32_t tag = 0;
        EXPECT_EQ(Lies(adresse, 17, zeit), 0);
        EXPECT_EQ(Lies(adresse, 18, tag), 0);
        double d = 0;
        EXPECT_EQ(buslib::WorteZuDatum(tag, zeit, d), 0);
        return buslib::AusOleDatum(d);
    }
    int16_t Wort(int16_t adresse, int p, int32_t wort) { return Schreibe(adresse, p, wort); }
};

// Word 20 holds the point count, and each point takes four words from 22 on. The resistance is at
// 22 + 4(k - 1) and the temperature two words later, so point 3 is at 30 and 32.
TEST_F(Kennlinie, StoredCurveReadsAsCountPointsAndDate) {
    int32_t n = 0;
    ASSERT_EQ(Lies(1, 20, n), 0);
    EXPECT_EQ(n, 3);
    EXPECT_FLOAT_EQ(Einzel(1, 22), 18.52008f);
    EXPECT_FLOAT_EQ(Einzel(1, 24), -200.0f);
    EXPECT_FLOAT_EQ(Einzel(1, 30), 390.4811f);
    EXPECT_FLOAT_EQ(Einzel(1, 32), 850.0f);
    EXPECT_EQ(Datum(1), QDateTime(QDate(2025, 9, 16), QTime(10, 42)));
}

// Word 249 takes the write-enable code. Only the instrument's Freigabecode of 4711 opens words 20
// to 221, and any read or wrong code closes them again. Point 50 ends at 22 + 4 · 49 + 3 = 221.
TEST_F(Kennlinie, CurveWordsTakeWritesOnlyAfterTheWriteEnableCode) {
    EXPECT_EQ(Wort(1, 22, 1), -13) << "not enabled";
    EXPECT_EQ(Wort(1, 249, 1234), -13) << "a wrong code";
    EXPECT_EQ(Wort(1, 20, 50), -13);
    ASSERT_EQ(Wort(1, 249, 4711), 0);
    EXPECT_EQ(Wort(1, 20, 50), 0);
    EXPECT_EQ(Wort(1, 221, 7), 0) << "up to the last word of point 50";
    int32_t w = 0;
    ASSERT_EQ(Lies(1, 20, w), 0);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(Wort(1, 21, 0), -13) << "a read closes the curve again";
    EXPECT_EQ(Wort(1, 249, 4711), 0);
    EXPECT_EQ(Wort(1, 249, 1), -13);
    EXPECT_EQ(Wort(1, 21, 0), -13) << "a wrong code closes it too";

    EXPECT_EQ(Wort(1, 222, 7), 0) << "beyond the curve: a plain word";
    EXPECT_EQ(Wort(3, 222, 7), 0) << "another family's words beyond its own curves are plain";
}

// With firmware 15, a curve write stamps the change date with the bench clock's time. With
// firmware 12, the date words answer -38 both before and after a write, although the curve itself
// is written.
TEST_F(Kennlinie, CurveWriteSetsTheChangeDateFromFirmwareThirteen) {
    uhr.Vorruecken(3 * 3600 * 1000);
    const QDateTime jetzt = uhr.Jetzt();
    ASSERT_EQ(Wort(1, 249, 4711), 0);
    ASSERT_EQ(Wort(1, 20, 50), 0);
    EXPECT_EQ(Datum(1), jetzt);

    int32_t w = 0;
    EXPECT_EQ(Lies(2, 17, w), -38);
    EXPECT_EQ(Lies(2, 18, w), -38);
    ASSERT_EQ(Wort(2, 249, 4711), 0);
    EXPECT_EQ(Wort(2, 20, 50), 0) << "the curve itself is written";
    EXPECT_EQ(Lies(2, 17, w), -38);
}

// Writing 0x4D52 to word 12 starts a resistance measurement. Words 13 and 14 read 65535 until 8000
// ms have passed, and then give the resistance at the channel's Nennwert plus Fuehlerabweichung as
// a float.
TEST_F(Kennlinie, TriggeredMeasurementAnswersAfterItsTime) {
    auto widerstand = [this](int32_t &w1, int32_t &w2) {
        EXPECT_EQ(Lies(1, 13, w1), 0);
        EXPECT_EQ(Lies(1, 14, w2), 0);
    };
    int32_t w1 = 0;
    int32_t w2 = 0;
    widerstand(w1, w2);
    EXPECT_EQ(w1, 65535) << "no measurement yet";
    EXPECT_EQ(Wort(1, 12, 1), -13) << "not the trigger word";
    ASSERT_EQ(Wort(1, 12, 0x4D52), 0);
    uhr.Vorruecken(7999);
    widerstand(w1, w2);
    EXPECT_EQ(w1, 65535);
    EXPECT_EQ(w2, 65535);
    uhr.Vorruecken(1);
    widerstand(w1, w2);
    float r = 0;
    ASSERT_EQ(buslib::WorteZuFloat(w1, w2, r), 0);
    EXPECT_FLOAT_EQ(r, 138.5555f) << "Pt100 at 100 °C and the sensor's 0.05 ohm";

    stand->GeraetBei(1)->Kanaele[0].Fehlerwert = 100000002;
    ASSERT_EQ(Wort(1, 12, 0x4D52), 0);
    uhr.Vorruecken(9000);
    widerstand(w1, w2);
    EXPECT_EQ(w1, 65535) << "a broken sensor has no resistance";
}

// A curve text, and the text the loader's error message must start with.
struct Ladefehler {
    const char *name;
    const char *kurve;
    const char *meldung;
};

class KennlinieLaden : public ::testing::TestWithParam<Ladefehler> {};

// The curve JSON is placed in a bench with one instrument. Loading fails, and the message starts
// with the JSON path of the bad point or date.
TEST_P(KennlinieLaden, NamesTheFault) {
    const QByteArray json =
        QByteArray(
            R"({"Geraete": [{"Adresse": 1, "Typkennung": "0x32510001", "Anwenderkennlinie": )") +
        GetParam().kurve + "}]}";
    const buslib::Ladeergebnis e = buslib::PruefstandAusJson(json);
    EXPECT_FALSE(e.Stand);
    EXPECT_TRUE(e.Fehler.startsWith(QString::fromUtf8(GetParam().meldung)))
        << e.Fehler.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, KennlinieLaden,
    ::testing::Values(
        Ladefehler{"Descending", R"({"Punkte": [[100, 0], [99, 5]]})",
                   "Geraete[0].Anwenderkennlinie.Punkte[1]: resistances must ascend"},
        Ladefehler{"NoPair", R"({"Punkte": [[100]]})",
                   "Geraete[0].Anwenderkennlinie.Punkte[0]: expected [resistance, temperature]"},
        Ladefehler{"Date", R"({"Punkte": [], "Geaendert": "16.09.2025"})",
                   "Geraete[0].Anwenderkennlinie.Geaendert: expected a date"}),
    [](const auto &i) { return std::string(i.param.name); });

// The moisture meter's curve words run from 32 to 215 and need code 4711 in word 249, while word
// 17 is a plain word. A curve write stamps the bench clock's time, moved on 26 hours first, into
// words 9 (time) and 10 (day).
TEST_F(Kennlinie, MoistureCurveWordsNeedTheCodeAndSetTheDate) {
    uhr.Vorruecken(26 * 3600 * 1000);
    EXPECT_EQ(Wort(3, 40, 7), -13) << "a curve word without the code";
    EXPECT_EQ(Wort(3, 17, 2), 0) << "the favourite count is a plain word";
    ASSERT_EQ(Wort(3, 249, 4711), 0);
    EXPECT_EQ(Wort(3, 32, 0x5355), 0);
    EXPECT_EQ(Wort(3, 215, 0xFFCF), 0) << "up to the last word of curve 4";
    int32_t zeit = 0;
    int32_t tag = 0;
    ASSERT_EQ(Lies(3, 9, zeit), 0);
    ASSERT_EQ(Lies(3, 10, tag), 0);
    double d = 0;
    ASSERT_EQ(buslib::WorteZuDatum(tag, zeit, d), 0);
    EXPECT_EQ(buslib::AusOleDatum(d), uhr.Jetzt());
    EXPECT_EQ(Wort(3, 33, 0), -13) << "a read closes the curves again";
}

// Writing 32762 to word 8 starts the reference reading. For 5000 ms, word 8 reads back that value,
// and after that it reads the channel's Nennwert of 14.2 times 100.
TEST_F(Kennlinie, MoistureReferenceIsPendingForItsMeasuringTime) {
    int32_t w = 0;
    EXPECT_EQ(Wort(3, 8, 1), -13) << "only the trigger word starts it";
    ASSERT_EQ(Wort(3, 8, 32762), 0);
    uhr.Vorruecken(4999);
    ASSERT_EQ(Lies(3, 8, w), 0);
    EXPECT_EQ(w, 32762);
    uhr.Vorruecken(1);
    ASSERT_EQ(Lies(3, 8, w), 0);
    EXPECT_EQ(w, 1420) << "the live value of channel 1 in hundredths";
}

} // namespace
} // namespace buslibtest
