// The curve and configuration files, byte for byte against files written by
// hand in Erwartet/, and read back.
#include "files/Kurvendatei.h"
#include "files/Textdatei.h"

#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include <string>

using namespace files;

namespace {

const QString KOPF = Kopf("KVXKonfig", "Saturday, 14 March 2026", "09:30");

QString Erwartet(const char *name) {
    QFile f(QStringLiteral(KVX_QUELLORDNER "/tests/files/Erwartet/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromLatin1(f.readAll());
}

Temperaturkurve Thermometer() {
    Temperaturkurve k;
    k.punkte = {{"1", 18.52008, -200}, {"2", 100, 0}, {"3", 138.5055, 100}};
    k.referenzen = {{-0.5, 99.8, -0.5}, {21.5, 108.4, 21.4}};
    return k;
}

Feuchtekurve Feuchte() {
    const double werte[] = {-0.49, 0.66,  2.67,  4.50,  6.51,  8.35,  10.35, 12.19, 14.20, 16.03,
                            18.04, 19.87, 21.88, 23.71, 25.72, 27.55, 29.56, 31.39, 32.55, 33.40};
    Feuchtekurve k;
    k.kurvennummer = 3;
    for (int j = 0; j < 20; ++j) {
        k.punkte.push_back({QString::number(j + 1), werte[j], werte[j]});
    }
    k.referenzen = {{-1.0, 12.5, 0}};
    return k;
}

encoders::Druckkonfiguration Druck() {
    encoders::Druckkonfiguration k;
    encoders::SetzeDrucktabelle(k);
    const int32_t werte[] = {30, 1, 0, 25,   0,    2,   -150,  0, 0,
                             30, 0, 2, 1000, 8500, -55, 10130, 1, 5};
    for (int i = 0; i < encoders::DruckParameterAnzahl; ++i) {
        k.KonfigWert[i] = werte[i];
        k.KonfigName[i] = QStringLiteral("Parameter %1").arg(i);
    }
    k.KonfigWertR8[3] = 2.5;
    return k;
}

class Dateien : public ::testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(Dateien, WrittenByteForByteInAnyLocale) {
    for (QLocale ort : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English)}) {
        QLocale::setDefault(ort);
        EXPECT_EQ(TemperaturkurveText(KOPF, Thermometer()), Erwartet("thermometer.lin"));
        EXPECT_EQ(FeuchtekurveText(KOPF, Feuchte()), Erwartet("feuchte.kdm"));
    }
    EXPECT_EQ(DruckText(KOPF, "1.5.0", Druck(), '.'), Erwartet("druck.kdm"));
}

struct Festfall {
    const char *name;
    double wert;
    int stellen;
    const char *text;
};

class Festkommafeld : public ::testing::TestWithParam<Festfall> {};

TEST_P(Festkommafeld, PointAndSignWhateverTheLocale) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Festkomma(GetParam().wert, GetParam().stellen), GetParam().text);
    QLocale::setDefault(QLocale::c());
}

INSTANTIATE_TEST_SUITE_P(Faelle, Festkommafeld,
                         ::testing::Values(Festfall{"SmallNegative", -0.49, 2, "-0.49"},
                                           Festfall{"MinusOne", -1, 2, "-1.00"},
                                           Festfall{"Half", 12.5, 2, "12.50"},
                                           Festfall{"Zero", 0, 2, "0.00"},
                                           Festfall{"TinyNegativeIsZero", -0.001, 2, "0.00"},
                                           Festfall{"Resistance", 100, 5, "100.00000"},
                                           Festfall{"SetTemperature", -0.5, 3, "-0.500"}),
                         [](const auto &i) { return std::string(i.param.name); });

TEST(Dateilesen, CurvesReadBackWhatWasWritten) {
    const Gelesen t = LiesTemperaturkurve(TemperaturkurveText(KOPF, Thermometer()));
    EXPECT_FALSE(t.unbekannt);
    ASSERT_EQ(t.punkte.size(), 3u);
    EXPECT_EQ(t.punkte[2].x, 138.5055);
    EXPECT_EQ(t.punkte[0].y, -200);
    ASSERT_TRUE(t.referenzen);
    ASSERT_EQ(t.referenzen->size(), 2u);
    EXPECT_EQ(t.referenzen->at(0).a, -0.5);
    EXPECT_EQ(t.referenzen->at(1).c, 21.4);

    const Gelesen f = LiesFeuchtekurve(FeuchtekurveText(KOPF, Feuchte()));
    EXPECT_FALSE(f.unbekannt);
    ASSERT_EQ(f.punkte.size(), 20u);
    EXPECT_EQ(f.punkte[0].x, -0.49);
    ASSERT_TRUE(f.referenzen);
    EXPECT_EQ(f.referenzen->at(0).a, -1.0);
    EXPECT_EQ(f.referenzen->at(0).b, 12.5);
}

TEST(Dateilesen, PointsAreReadByTheirActualDecimals) {
    const Gelesen t = LiesTemperaturkurve("x\r\n" + TemperaturKennzeile() +
                                          "\r\n 1 \r\n1             100.5         0.5\r\n");
    ASSERT_EQ(t.punkte.size(), 1u);
    EXPECT_EQ(t.punkte[0].x, 100.5) << "not 100.00005";
    EXPECT_FALSE(t.referenzen);
}

struct Kaputt {
    const char *name;
    const char *text;
    std::size_t punkte; // read before the damage
};

class KaputteKurve : public ::testing::TestWithParam<Kaputt> {};

TEST_P(KaputteKurve, IsUnknownAndKeepsWhatCameBefore) {
    const Gelesen g = LiesTemperaturkurve(QString::fromLatin1(GetParam().text));
    EXPECT_TRUE(g.unbekannt);
    EXPECT_EQ(g.punkte.size(), GetParam().punkte);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, KaputteKurve,
    ::testing::Values(
        Kaputt{"HeaderOnly", "KVXKonfig\r\nSamstag\r\n09:30\r\n", 0},
        Kaputt{"CountNoCurveHolds",
               "KVX6428 Linearisierungstabelle\r\n 70000 \r\n1 100.00000 0.000\r\n", 0},
        Kaputt{"LineWithoutBlank",
               "KVX6428 Linearisierungstabelle\r\n 3 \r\n1 100.00000 0.000\r\nkaputt\r\n", 1},
        Kaputt{"ValueWithoutPoint", "WRN4816 Linearisierungstabelle\r\n 2 \r\n1 100 0.000\r\n", 0}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(Dateilesen, ConfigurationEndsAtSeventeenOrANegativeNumber) {
    encoders::Druckkonfiguration k = Druck();
    QString text = DruckText(KOPF, "1.5.0", k, ',');
    text.replace("8500", "9100");
    text += " 3             0             202           194           21            1,5  // x\r\n";
    encoders::Druckkonfiguration gelesen;
    encoders::SetzeDrucktabelle(gelesen);
    const Gelesen g = LiesDruck(text, gelesen);
    EXPECT_EQ(g.laufzeitfehler, 0);
    EXPECT_EQ(gelesen.KonfigWert[13], 9100);
    EXPECT_EQ(gelesen.KonfigWert[6], -150);
    EXPECT_EQ(gelesen.KonfigWert[3], 25) << "the line after 17 is not read";
    EXPECT_EQ(gelesen.KonfigWertR8[3], 2.5) << "a decimal comma is read too";

    QString frueh = DruckText(KOPF, "1.5.0", k, '.');
    frueh.insert(frueh.indexOf(" 5 "), QStringLiteral("-1 \r\n"));
    encoders::Druckkonfiguration teil;
    encoders::SetzeDrucktabelle(teil);
    LiesDruck(frueh, teil);
    EXPECT_EQ(teil.KonfigWert[4], k.KonfigWert[4]);
    EXPECT_EQ(teil.KonfigWert[5], 0) << "k = -1 ended the configuration";

    encoders::Druckkonfiguration unveraendert = Druck();
    EXPECT_TRUE(LiesDruck(KOPF, unveraendert).unbekannt);
    EXPECT_EQ(unveraendert.KonfigWert, Druck().KonfigWert);
}

} // namespace
