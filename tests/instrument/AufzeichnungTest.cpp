// The record of live values: bounded, restarted when the channels change,
// and its CSV export as a spreadsheet reads it.
#include "instrument/Messaufzeichnung.h"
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

} // namespace
