// The curve and configuration files, byte for byte against files written by
// hand in Erwartet/, and read back.
#include "files/Kurvendatei.h"
#include "files/Textdatei.h"

#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace files;

namespace {

// Fixed header from a program name, a date and a time, so written files can match the Erwartet
// files exactly.
const QString KOPF = Kopf("KVXKonfig", "Saturday, 14 March 2026", "09:30");

QString Erwartet(const char *name) {
    // Reads an expected file from Erwartet below the folder given by KVX_QUELLORDNER as Latin-1. A
    // file that cannot be opened fails the check and compares as empty text.
    QFile f(QStringLiteral(KVX_QUELLORDNER "/tests/files/Erwartet/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromLatin1(f.readAll());
}

Temperaturkurve Thermometer() {
    Temperaturkurve k;
    // Each point holds a number as text plus x and y, and each reference three values a, b and c,
    // as the read tests access them.
    k.punkte = {{"1", 18.52008, -200}, {"2", 100, 0}, {"3", 138.5055, 100}};
    k.referenzen = {{-0.5, 99.8, -0.5}, {21.5, 108.4, 21.4}};
    return k;
}

Feuchtekurve Feuchte() {
    // Twenty values used as both x and y, starting at -0.49 so a small negative appears in the
    // file.
    const double werte[] = {-0.49, 0.66,  2.67,  4.50,  6.51,  8.35,  10.35, 12.19, 14.20, 16.03,
                            18.04, 19.87, 21.88, 23.71, 25.72, 27.55, 29.56, 31.39, 32.55, 33.40};
    Feuchtekurve k;
    // Curve number 3 is written into the humidity file and must appear in it as Erwartet has it.
    k.kurvennummer = 3;
    for (int j = 0; j < 20; ++j) {
        k.punkte.push_back({QString::number(j + 1), werte[j], werte[j]});
    }
    k.referenzen = {{-1.0, 12.5, 0}};
    return k;
}

encoders::Druckkonfiguration Druck() {
    encoders::Druckkonfiguration k;
    // Fills the table before the values are set. Every read test below prepares its target the
    // same way.
    encoders::SetzeDrucktabelle(k);
    const int32_t werte[] = {30, 1, 0, 25,   0,    2,   -150,  0, 0,
                             30, 0, 2, 1000, 8500, -55, 10130, 1, 5};
    for (int i = 0; i < encoders::DruckParameterAnzahl; ++i) {
        k.KonfigWert[i] = werte[i];
        k.KonfigName[i] = QStringLiteral("Parameter %1").arg(i);
    }
    // One double parameter at index 3, so the decimal separator argument shows in the file.
    k.KonfigWertR8[3] = 2.5;
    return k;
}

class Dateien : public ::testing::Test {
protected:
    // Tests change the default locale; this restores C even when a check fails midway.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(Dateien, WrittenByteForByteInAnyLocale) {
    // German uses a decimal comma, yet both locales must give the same bytes, so the writers'
    // numbers cannot depend on the default locale.
    for (QLocale ort : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English)}) {
        QLocale::setDefault(ort);
        EXPECT_EQ(TemperaturkurveText(KOPF, Thermometer()), Erwartet("thermometer.lin"));
        EXPECT_EQ(FeuchtekurveText(KOPF, Feuchte()), Erwartet("feuchte.kdm"));
    }
    // The configuration's decimal separator is an argument: '.' here and ',' in a later test.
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
    // This fixture has no TearDown, so the test restores C itself. EXPECT does not abort, so this
    // line still runs when the check fails.
    QLocale::setDefault(QLocale::c());
}

// Output has a point, a leading minus and fixed decimals. -0.001 rounds to zero and is written
// without a sign.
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
    // Writes each curve and reads it back. Every field must come back exactly, with doubles
    // compared by ==.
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
    // A hand-made file holding one point in one-decimal form and no reference block.
    const Gelesen t = LiesTemperaturkurve("x\r\n" + TemperaturKennzeile() +
                                          "\r\n 1 \r\n1             100.5         0.5\r\n");
    ASSERT_EQ(t.punkte.size(), 1u);
    EXPECT_EQ(t.punkte[0].x, 100.5) << "not 100.00005";
    EXPECT_FALSE(t.referenzen);
}

struct Kaputt {
    const char *name;
    const char *text;
};

class KaputteKurve : public ::testing::TestWithParam<Kaputt> {};

TEST_P(KaputteKurve, IsUnknownAndTakesNothing) {
    const Gelesen g = LiesTemperaturkurve(QString::fromLatin1(GetParam().text));
    EXPECT_TRUE(g.unbekannt);
    EXPECT_TRUE(g.punkte.empty()) << "not the points before the damage";
}

// Each case must read as unbekannt: a header with no curve marker, a count of 70000, a point line
// without a blank, and a value without its decimal point.
INSTANTIATE_TEST_SUITE_P(
    Faelle, KaputteKurve,
    ::testing::Values(
        Kaputt{"HeaderOnly", "KVXKonfig\r\nSamstag\r\n09:30\r\n"},
        Kaputt{"CountNoCurveHolds",
               "KVX6428 Linearisierungstabelle\r\n 70000 \r\n1 100.00000 0.000\r\n"},
        Kaputt{"LineWithoutBlank",
               "KVX6428 Linearisierungstabelle\r\n 3 \r\n1 100.00000 0.000\r\nkaputt\r\n"},
        Kaputt{"ValueWithoutPoint", "WRN4816 Linearisierungstabelle\r\n 2 \r\n1 100 0.000\r\n"}),
    [](const auto &i) { return std::string(i.param.name); });

// The text cut after each line end and inside each line, as a full disk or
// an interrupted copy leaves a file.
QStringList Abschnitte(const QString &text) {
    // Makes two cuts per line: halfway through it, at (start + end) / 2, and just after its line
    // end. For ab\ncd\n that is a, ab\n, ab\nc and the whole text.
    QStringList teile;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\n')) {
            teile << text.left((anfang + i) / 2) << text.left(i + 1);
            anfang = i + 1;
        }
    }
    // The text must end with a line end, or the dropped entry is a real cut.
    teile.removeLast(); // the whole file
    return teile;
}

bool Gleich(const Kurvenpunkt &a, const Kurvenpunkt &b) {
    // Exact comparison, since reading back must reproduce the written doubles.
    return a.nummer == b.nummer && a.x == b.x && a.y == b.y;
}

bool Gleich(const Referenzzeile &a, const Referenzzeile &b) {
    return a.a == b.a && a.b == b.b && a.c == b.c;
}

template <typename T> bool Gleich(const std::vector<T> &a, const std::vector<T> &b) {
    // The four-iterator std::equal also fails when the lengths differ.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const T &x, const T &y) { return Gleich(x, y); });
}

// Taken is what the whole file holds; only a file cut just before its
// references reads as the curve without them, which is a whole file too.
TEST(Dateilesen, ACutCurveIsTakenWholeOrNotAtAll) {
    const QString dateien[] = {TemperaturkurveText(KOPF, Thermometer()),
                               FeuchtekurveText(KOPF, Feuchte())};
    for (const QString &text : dateien) {
        // The temperature marker line picks the matching reader.
        const bool temperatur = text.contains(TemperaturKennzeile());
        auto lies = [temperatur](const QString &t) {
            return temperatur ? LiesTemperaturkurve(t) : LiesFeuchtekurve(t);
        };
        const Gelesen ganz = lies(text);
        // The uncut file must read cleanly, or the comparisons below would mean nothing.
        ASSERT_FALSE(ganz.Fehlerhaft());
        int angenommen = 0;
        for (const QString &teil : Abschnitte(text)) {
            const Gelesen g = lies(teil);
            const std::string was = teil.right(40).toStdString();
            if (g.Fehlerhaft()) {
                // A rejected cut must yield nothing, not the points it held before the damage.
                EXPECT_TRUE(g.punkte.empty()) << was;
                EXPECT_FALSE(g.referenzen) << was;
                continue;
            }
            ++angenommen;
            EXPECT_TRUE(Gleich(g.punkte, ganz.punkte)) << was;
            if (g.referenzen) {
                EXPECT_TRUE(Gleich(*g.referenzen, *ganz.referenzen)) << was;
            } else {
                // A cut read without references must be one that ends before the Abgleichpunkte
                // section.
                EXPECT_FALSE(teil.contains(QStringLiteral("Abgleichpunkte"))) << was;
            }
        }
        EXPECT_EQ(angenommen, 1) << "only the file that ends with its last point";
    }
}

TEST(Dateilesen, ACutConfigurationChangesNothing) {
    const QString text = DruckText(KOPF, "1.5.0", Druck(), '.');
    for (const QString &teil : Abschnitte(text)) {
        encoders::Druckkonfiguration k;
        encoders::SetzeDrucktabelle(k);
        const auto vorher = k.KonfigWert;
        const Gelesen g = LiesDruck(teil, k);
        // Every cut configuration counts as damaged, and LiesDruck leaves the table's values as
        // they were.
        EXPECT_TRUE(g.Fehlerhaft()) << teil.right(40).toStdString();
        EXPECT_EQ(k.KonfigWert, vorher) << teil.right(40).toStdString();
    }
}

struct Unvollstaendig {
    const char *name;
    const char *ersetzt; // in the thermometer file
    const char *durch;
};

class UnvollstaendigeKurve : public ::testing::TestWithParam<Unvollstaendig> {};

// Damage that leaves every line end in place.
TEST_P(UnvollstaendigeKurve, IsDamagedAndTakesNothing) {
    QString text = TemperaturkurveText(KOPF, Thermometer());
    // Ensures the text to be replaced is in the file, so each case really damages it.
    ASSERT_TRUE(text.contains(GetParam().ersetzt));
    text.replace(GetParam().ersetzt, GetParam().durch);
    const Gelesen g = LiesTemperaturkurve(text);
    EXPECT_TRUE(g.Fehlerhaft());
    EXPECT_TRUE(g.punkte.empty());
    EXPECT_FALSE(g.referenzen);
}

// Cases cover the count line removed, the count raised to 4 for three points, a point's
// temperature removed, and the reference count raised to 3 for two or replaced by a word.
INSTANTIATE_TEST_SUITE_P(
    Faelle, UnvollstaendigeKurve,
    ::testing::Values(Unvollstaendig{"CountLineMissing", "Linearisierungstabelle\r\n 3 \r\n",
                                     "Linearisierungstabelle\r\n"},
                      Unvollstaendig{"FewerPointsThanCounted", " 3 \r\n", " 4 \r\n"},
                      Unvollstaendig{"TemperatureMissing", "100.00000     0.000\r\n",
                                     "100.00000\r\n"},
                      Unvollstaendig{"FewerReferencesThanCounted", "Abgleichpunkte\r\n 2 ",
                                     "Abgleichpunkte\r\n 3 "},
                      Unvollstaendig{"ReferenceCountNoNumber", "Abgleichpunkte\r\n 2 ",
                                     "Abgleichpunkte\r\n zwei "}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(Dateilesen, OlderTwoFieldReferencesAreWrittenBackInTheirForm) {
    Temperaturkurve k = Thermometer();
    // A reference without a is written with two fields, c then b, and reads back with a still
    // absent.
    k.referenzen = {{std::nullopt, 99.8, -0.5}};
    const QString text = TemperaturkurveText(KOPF, k);
    EXPECT_TRUE(text.contains("-0.500        99.80000\r\n")) << text.toStdString();
    const Gelesen g = LiesTemperaturkurve(text);
    ASSERT_TRUE(g.referenzen);
    ASSERT_EQ(g.referenzen->size(), 1u);
    EXPECT_FALSE(g.referenzen->at(0).a);
    EXPECT_EQ(g.referenzen->at(0).b, 99.8);
    EXPECT_EQ(g.referenzen->at(0).c, -0.5);
}

TEST(Dateilesen, ConfigurationEndsAtSeventeenOrANegativeNumber) {
    encoders::Druckkonfiguration k = Druck();
    // Written with a decimal comma. KonfigWert[13] is 8500 in the text and is changed to 9100, to
    // show the value comes from the text.
    QString text = DruckText(KOPF, "1.5.0", k, ',');
    text.replace("8500", "9100");
    // An extra line after the seventeenth; it starts with 3 and must not overwrite KonfigWert[3].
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
    // A line holding -1 goes before the first " 5 " in the text, so reading ends before that line.
    frueh.insert(frueh.indexOf(" 5 "), QStringLiteral("-1 \r\n"));
    encoders::Druckkonfiguration teil;
    encoders::SetzeDrucktabelle(teil);
    LiesDruck(frueh, teil);
    EXPECT_EQ(teil.KonfigWert[4], k.KonfigWert[4]);
    EXPECT_EQ(teil.KonfigWert[5], 0) << "k = -1 ended the configuration";

    encoders::Druckkonfiguration unveraendert = Druck();
    // A header-only text reads as unbekannt and leaves the target's values as they were.
    EXPECT_TRUE(LiesDruck(KOPF, unveraendert).unbekannt);
    EXPECT_EQ(unveraendert.KonfigWert, Druck().KonfigWert);
}

} // namespace
