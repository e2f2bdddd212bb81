// The record of live values: bounded, restarted when the channels change,
// its CSV export as a spreadsheet reads it, and the summary the report prints.
#include "instrument/Messaufzeichnung.h"
#include "instrument/Messstatistik.h"
#include "instrument/Messwertexport.h"
#include "support/Pruefumgebung.h"

#include <cmath>
#include <limits>

namespace {

using instrument::Kanalangabe;
using instrument::Messaufzeichnung;

const QDateTime t0(QDate(2026, 12, 13), QTime(7, 15, 0));
const QVector<Kanalangabe> zwei{{"Temperature", "°C", 2}, {"Humidity", "%rH", 1}};

TEST(Aufzeichnung, WhenFullTheOldestGoAndTheFirstDropIsReportedOnce) {
    Messaufzeichnung a(3);
    bool gemeldet[5] = {};
    for (int n = 0; n < 5; ++n) {
        gemeldet[n] = a.Anfuegen(t0.addMSecs(800 * n), zwei, {double(n), 10.0 + n});
    }
    EXPECT_FALSE(gemeldet[2]);
    EXPECT_TRUE(gemeldet[3]);
    EXPECT_TRUE(gemeldet[4]);
    ASSERT_EQ(a.Datensaetze(), 3);
    EXPECT_EQ(a.Verworfen(), 2);
    // Records 3, 4 and 5 remain, in order, each value with its own time.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(a.Zeit(i), t0.addMSecs(800 * (i + 1)));
        EXPECT_EQ(a.Wert(i, 1), i + 1);
        EXPECT_EQ(a.Wert(i, 2), 11.0 + i);
    }
}

TEST(Aufzeichnung, AnotherChannelCountStartsAnewAndMissingValuesAreNoNumbers) {
    Messaufzeichnung a;
    a.Anfuegen(t0, zwei, {1.0, 2.0});
    a.Anfuegen(t0.addSecs(1), zwei, {3.0});
    EXPECT_EQ(a.Datensaetze(), 2);
    EXPECT_TRUE(std::isnan(a.Wert(2, 2)));
    a.Anfuegen(t0.addSecs(2), {{"Pressure", "hPa", 0}}, {1013.0});
    ASSERT_EQ(a.Datensaetze(), 1);
    EXPECT_EQ(a.Kanalzahl(), 1);
    EXPECT_EQ(a.Wert(1, 1), 1013.0);
}

// A unit switched on the instrument while recording: the values measured in
// each unit stay under their own heading.
TEST(Aufzeichnung, AChangedUnitStartsANewColumn) {
    Messaufzeichnung a;
    const QVector<Kanalangabe> bar{{"Pressure", "bar", 3}, {"Temperature", "°C", 1}};
    const QVector<Kanalangabe> psi{{"Pressure", "psi", 3}, {"Temperature", "°C", 1}};
    a.Anfuegen(t0, bar, {1.012, 20.0});
    a.Anfuegen(t0.addSecs(1), psi, {14.677, 20.1});
    a.Anfuegen(t0.addSecs(2), psi, {14.680, 20.2});
    ASSERT_EQ(a.Kanalzahl(), 3);
    EXPECT_EQ(a.Kanal(1).Einheit, "bar");
    EXPECT_EQ(a.Kanal(3).Einheit, "psi");
    EXPECT_EQ(a.Wert(1, 1), 1.012);
    EXPECT_TRUE(std::isnan(a.Wert(1, 3)));
    EXPECT_TRUE(std::isnan(a.Wert(2, 1))) << "no psi value under the bar heading";
    EXPECT_EQ(a.Wert(3, 3), 14.680);
    EXPECT_EQ(a.Wert(3, 2), 20.2) << "the other channel keeps its column";
    // Cleared, the record starts with one column per channel as it is now.
    a.Leeren();
    a.Anfuegen(t0.addSecs(3), psi, {14.7, 20.3});
    ASSERT_EQ(a.Kanalzahl(), 2);
    EXPECT_EQ(a.Kanal(1).Einheit, "psi");
}

class Csv : public testhilfe::Pruefumgebung {};

TEST_F(Csv, OneLinePerRecordWithIsoTimesToTheMillisecondPointDecimalsAndErrorTexts) {
    // A German user: the file keeps the point all the same.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Messaufzeichnung a;
    const QVector<Kanalangabe> besonders{{"Temp, inside", "°C", 2}, {"Say \"hi\"", "%", 0}};
    a.Anfuegen(t0, besonders, {21.456, 45.0});
    a.Anfuegen(t0.addMSecs(800), besonders, {-0.004, std::numeric_limits<double>::quiet_NaN()});
    a.Anfuegen(t0.addMSecs(1600), besonders, {100000002.0, 7.0});
    const QByteArray erwartet = "\xEF\xBB\xBF"
                                "Date Time,\"Temp, inside [°C]\",\"Say \"\"hi\"\" [%]\"\r\n"
                                "2026-12-13T07:15:00.000,21.46,45\r\n"
                                "2026-12-13T07:15:00.800,0.00,\r\n"
                                "2026-12-13T07:15:01.600,Sensor break,7\r\n";
    EXPECT_EQ(instrument::AufzeichnungAlsCsv(a).toStdString(), erwartet.toStdString());
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Statistikfall {
    const char *name;
    std::vector<double> werte; // one channel, one record each
    int von, bis;
    int anzahl;
    double minimum, maximum, mittelwert; // NaN: none
};

class Statistik : public ::testing::TestWithParam<Statistikfall> {};

TEST_P(Statistik, CountsOnlyValuesOfTheRange) {
    const Statistikfall &f = GetParam();
    Messaufzeichnung a;
    for (std::size_t n = 0; n < f.werte.size(); ++n) {
        a.Anfuegen(t0.addMSecs(800 * static_cast<qint64>(n)), {{"Temperature", "°C", 2}},
                   {f.werte[n]});
    }
    const QVector<instrument::Spaltenstatistik> s = instrument::Statistik(a, f.von, f.bis);
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0].Anzahl, f.anzahl);
    auto gleich = [](double ist, double soll) {
        return std::isnan(soll) ? std::isnan(ist) : ist == soll;
    };
    EXPECT_PRED2(gleich, s[0].Minimum, f.minimum);
    EXPECT_PRED2(gleich, s[0].Maximum, f.maximum);
    EXPECT_PRED2(gleich, s[0].Mittelwert, f.mittelwert);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Statistik,
    ::testing::Values(
        Statistikfall{"PlainValues", {-2.5, 4.0, 1.0}, 1, 3, 3, -2.5, 4.0, 2.5 / 3},
        // A sensor break, a failed read and infinities are no readings;
        // the limit itself still is one.
        Statistikfall{"ErrorStatesCountForNothing",
                      {21.0, 100000002.0, kNaN, 23.0, kInf, -kInf, 99999999.0},
                      1,
                      7,
                      3,
                      21.0,
                      99999999.0,
                      (44.0 + 99999999.0) / 3},
        Statistikfall{"OnlyThePrintedRange", {1.0, 2.0, 3.0, 4.0}, 2, 3, 2, 2.0, 3.0, 2.5},
        Statistikfall{"ARangeBeyondTheRecordIsCut", {1.0, 2.0}, 0, 9, 2, 1.0, 2.0, 1.5},
        Statistikfall{"NoValueGivesNoNumbers", {100000002.0, kNaN}, 1, 2, 0, kNaN, kNaN, kNaN},
        // Their sum in binary is a hair above 0.3.
        Statistikfall{"EqualValuesAverageToThemselves", {0.1, 0.1, 0.1}, 1, 3, 3, 0.1, 0.1, 0.1}),
    [](const auto &i) { return std::string(i.param.name); });

// A unit switched while recording: each unit's values are summed up under
// their own column, never together.
TEST(Spaltenstatistik, EachUnitIsSummedUpInItsOwnColumn) {
    Messaufzeichnung a;
    const QVector<Kanalangabe> bar{{"Pressure", "bar", 3}};
    const QVector<Kanalangabe> psi{{"Pressure", "psi", 3}};
    a.Anfuegen(t0, bar, {1.0});
    a.Anfuegen(t0.addSecs(1), bar, {1.2});
    a.Anfuegen(t0.addSecs(2), psi, {14.5});
    const QVector<instrument::Spaltenstatistik> s = instrument::Statistik(a, 1, 3);
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].Anzahl, 2);
    EXPECT_DOUBLE_EQ(s[0].Mittelwert, 1.1);
    EXPECT_EQ(s[0].Maximum, 1.2);
    EXPECT_EQ(s[1].Anzahl, 1);
    EXPECT_EQ(s[1].Minimum, 14.5);
}

} // namespace
