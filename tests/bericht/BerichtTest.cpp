// The calibration report's pure logic: tolerance classes, the table's
// deviations and verdicts by the decision rule, the CSV and the PDF's text.
#include "bericht/Berichtscsv.h"
#include "bericht/Berichtspdf.h"
#include "bericht/Berichtstabelle.h"
#include "support/Pdftext.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

using namespace bericht;

namespace {

// A missing reading. Every comparison with NaN is false, so Keins cannot come out of the band
// tests by themselves.
const double NaN = std::nan("");

// One row of the class table: the class, the temperature t in °C and the expected half width.
struct Klassenfall {
    Toleranzart art;
    double t;
    double toleranz;
};

TEST(Toleranz, ClassesOfTheStandardWidenWithTheTemperatureOnBothSides) {
    // The expected values fit ±(a + b·|t|): AA 0.1 + 0.0017·|t|, A 0.15 + 0.002·|t|, B 0.3 +
    // 0.005·|t|. For example, class A at 100 gives 0.15 + 0.2 = 0.35, and the rows at -100 show
    // that |t| is used.
    const Klassenfall faelle[] = {
        {Toleranzart::KlasseAA, 0, 0.1},     {Toleranzart::KlasseAA, 100, 0.27},
        {Toleranzart::KlasseAA, -100, 0.27}, {Toleranzart::KlasseA, 0, 0.15},
        {Toleranzart::KlasseA, 100, 0.35},   {Toleranzart::KlasseA, -100, 0.35},
        {Toleranzart::KlasseB, 0, 0.3},      {Toleranzart::KlasseB, 100, 0.8},
        {Toleranzart::KlasseB, -100, 0.8},
    };
    for (const Klassenfall &f : faelle) {
        // Every class gets 99 in the second field and must still give its own value, so a class
        // ignores that field.
        EXPECT_NEAR(Toleranz({f.art, 99}, f.t), f.toleranz, 1e-12)
            << static_cast<int>(f.art) << " at " << f.t;
    }
    // A fixed tolerance ignores t and the sign of its value: -0.5 gives 0.5.
    EXPECT_EQ(Toleranz({Toleranzart::Fest, -0.5}, 400), 0.5) << "a fixed value is a half width";
}

// One verdict case: a label, the deviation, the expanded uncertainty U and the expected verdict.
struct Urteilsfall {
    const char *name;
    double abweichung;
    double u;
    Urteil urteil;
};

// Together the cases fix the rule: within when |d| + U <= T, outside when |d| - U > T, undecidable
// in between. For example, 0.2 - 0.05 = 0.15 is not beyond 0.15, so that case stays undecidable.
TEST(Entscheidung, GuardBandOfUAtTheToleranceEdges) {
    // Class A at 0 °C: 0.15 K. Sums of decimals must meet it exactly.
    const Urteilsfall faelle[] = {
        {"deviation plus U exactly at the tolerance", 0.1, 0.05, Urteil::Innerhalb},
        {"negative deviation, the same", -0.1, 0.05, Urteil::Innerhalb},
        {"a thousandth more is no longer sure", 0.101, 0.05, Urteil::Unentschieden},
        {"deviation minus U exactly at the tolerance", 0.2, 0.05, Urteil::Unentschieden},
        {"a thousandth beyond is outside", 0.201, 0.05, Urteil::Ausserhalb},
        {"within the tolerance but not by U", 0.14, 0.05, Urteil::Unentschieden},
        {"without uncertainty the edge is within", 0.15, 0, Urteil::Innerhalb},
        {"without uncertainty just beyond is outside", 0.151, 0, Urteil::Ausserhalb},
        {"no reading, no verdict", NaN, 0.05, Urteil::Keins},
    };
    for (const Urteilsfall &f : faelle) {
        // The tolerance is passed directly as 0.15. In doubles 0.1 + 0.05 comes out a hair above
        // 0.15, so a raw comparison would turn the first two cases undecidable.
        EXPECT_EQ(Entscheide(f.abweichung, f.u, 0.15), f.urteil) << f.name;
    }
}

TEST(Tabelle, DeviationsAreReadingMinusReferenceAtTheShownResolution) {
    // Each point is the reference, the reading as found, the reading as left and U.
    const std::vector<Messpunkt> punkte = {
        {0.0, 0.1234, 0.0004, 0.05},     // readings with more decimals than shown
        {100.0, 100.41, 100.2, 0.05},    // found outside class A, left within
        {-100.0, -100.3, -100.31, 0.05}, // left undecidable: 0.31 + 0.05 > 0.35 >= 0.31 - 0.05
        {200.0, NaN, 200.0, 0.1},        // no reading as found
    };
    // Class A at three decimals. Readings are rounded before the deviation is taken, so 0.1234
    // becomes 0.123 and 0.0004 becomes 0.000.
    const auto z = Tabelle(punkte, {Toleranzart::KlasseA, 0}, 3);
    ASSERT_EQ(z.size(), 4u);
    // The stored reading itself is rounded, not just its deviation.
    EXPECT_DOUBLE_EQ(z[0].punkt.vorher, 0.123);
    EXPECT_DOUBLE_EQ(z[0].abweichungVorher, 0.123);
    EXPECT_DOUBLE_EQ(z[0].abweichungNachher, 0.0);
    EXPECT_EQ(z[0].urteilVorher, Urteil::Unentschieden); // 0.123 + 0.05 > 0.15
    EXPECT_EQ(z[0].urteilNachher, Urteil::Innerhalb);

    // The tolerance at 100 is 0.15 + 0.002·100 = 0.35.
    EXPECT_NEAR(z[1].abweichungVorher, 0.41, 1e-12);
    EXPECT_NEAR(z[1].abweichungNachher, 0.2, 1e-12);
    EXPECT_NEAR(z[1].toleranz, 0.35, 1e-12);
    EXPECT_EQ(z[1].urteilVorher, Urteil::Ausserhalb); // 0.41 - 0.05 > 0.35
    EXPECT_EQ(z[1].urteilNachher, Urteil::Innerhalb); // 0.2 + 0.05 <= 0.35

    // Signs are kept: -100.31 - (-100) = -0.31. The verdicts use the magnitude.
    EXPECT_NEAR(z[2].abweichungNachher, -0.31, 1e-12);
    EXPECT_EQ(z[2].urteilNachher, Urteil::Unentschieden);
    EXPECT_NEAR(z[2].abweichungVorher, -0.3, 1e-12);
    EXPECT_EQ(z[2].urteilVorher, Urteil::Innerhalb); // 0.3 + 0.05 = 0.35

    // A NaN reading gives a NaN deviation and no verdict. The as-left side of the same row is
    // judged as usual: 0 + 0.1 against 0.15 + 0.002·200 = 0.55.
    EXPECT_TRUE(std::isnan(z[3].abweichungVorher));
    EXPECT_EQ(z[3].urteilVorher, Urteil::Keins);
    EXPECT_EQ(z[3].urteilNachher, Urteil::Innerhalb);
}

TEST(Tabelle, InterpolationBetweenSupportPointsAndNothingOutside) {
    // Support points as (x, y), sorted by x, with a step at x = 20.
    const std::vector<std::pair<double, double>> kurve = {{10, 5}, {20, 10}, {20, 12}, {40, 20}};
    EXPECT_DOUBLE_EQ(Stueckweise(kurve, 15), 7.5);
    EXPECT_DOUBLE_EQ(Stueckweise(kurve, 10), 5);
    // At 30 the segment from (20, 12) to (40, 20) is used, not the one through (20, 10): 12 +
    // 0.5·8 = 16.
    EXPECT_DOUBLE_EQ(Stueckweise(kurve, 30), 16);
    // Both ends of the range count as inside. A hair beyond either end, or an empty curve, gives
    // NaN.
    EXPECT_DOUBLE_EQ(Stueckweise(kurve, 40), 20);
    EXPECT_TRUE(std::isnan(Stueckweise(kurve, 9.99)));
    EXPECT_TRUE(std::isnan(Stueckweise(kurve, 40.01)));
    EXPECT_TRUE(std::isnan(Stueckweise({}, 1)));
}

// Fixed English texts let the output be compared literally; the code under test fills in %1 and
// %2.
Berichtstexte Texte() {
    Berichtstexte t;
    t.titel = "Calibration report";
    t.nummer = "Report number";
    t.erzeugt = "Produced by %1 %2.";
    t.seite = "Page %1 of %2";
    // Nine column titles, one for each CSV column after the report number.
    t.spalten = QStringList{"Reference", "As found",          "Deviation as found",
                            "As left",   "Deviation as left", "U (k = 2)",
                            "Tolerance", "Verdict as found",  "Verdict as left"};
    // The CSV rows show Unentschieden as "not decidable" and Innerhalb as "within".
    t.urteile = QStringList{"within", "outside", "not decidable", "---"};
    t.legende = QStringList{"as found", "as left", "tolerance band"};
    t.regel = "Decision rule: within when |deviation| + U <= tolerance.";
    t.klasse = "IEC 60751 class %1: ±(%2 + %3·|t|) °C";
    t.fest = "fixed ±%1";
    t.toleranz = "Tolerance";
    t.verfahren = "Method";
    return t;
}

Berichtsdaten Daten(int punkte) {
    Berichtsdaten d;
    d.nummer = "2026-0042";
    d.labor = "Lab, \"North\"";
    d.programm = "KVXKonfig";
    d.version = "1.5.0";
    d.einheit = "°C";
    // Three decimals, as the CSV and PDF numbers show.
    d.stellen = 3;
    d.erstellt = QDateTime(QDate(2026, 3, 14), QTime(9, 30));
    d.toleranz = {Toleranzart::KlasseA, 0};
    d.verfahren = "2-point adjustment";
    // These coefficients need full double precision, and the second needs an exponent.
    d.koeffizienten = {{"m", 1.0002856734752184}, {"C", -4.183e-12}};
    for (int i = 0; i < punkte; ++i) {
        // At t = 0 as found, 0.2 + 0.05 > 0.15 but 0.2 - 0.05 is not > 0.15, so not decidable. As
        // left, 0.01 + 0.05 is within.
        d.punkte.push_back({i * 10.0, i * 10.0 + 0.2, i * 10.0 - 0.01, 0.05});
    }
    return d;
}

TEST(Csv, OneLinePerReferenceWithPointDecimalsAndQuotedTexts) {
    Berichtsdaten d = Daten(2);
    // A comma in the number forces the CSV to quote it.
    d.nummer = "A,1";
    const QString csv = QString::fromUtf8(BerichtAlsCsv(d, Texte()));
    // Lines end in CRLF, and a trailing one would leave an empty piece, so empty pieces are
    // skipped.
    const QStringList zeilen = csv.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 3);
    // The unit goes in brackets after every numeric column but not after the verdicts.
    EXPECT_EQ(zeilen[0], "Report number,Reference [°C],As found [°C],Deviation as found [°C],As "
                         "left [°C],Deviation as left [°C],U (k = 2) [°C],Tolerance [°C],Verdict "
                         "as found,Verdict as left");
    // Fixed three decimals with a point, minus signs but no plus signs. At 10 the tolerance widens
    // to 0.17.
    EXPECT_EQ(zeilen[1],
              "\"A,1\",0.000,0.200,0.200,-0.010,-0.010,0.050,0.150,not decidable,within");
    EXPECT_EQ(zeilen[2],
              "\"A,1\",10.000,10.200,0.200,9.990,-0.010,0.050,0.170,not decidable,within");
}

// Writes the PDF bytes to a temporary file for the text extractor. The directory is removed only
// when the function returns, after the text has been read.
QString PdfText(const QByteArray &pdf) {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("b.pdf");
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    f.close();
    return testhilfe::PdfText(pfad);
}

TEST(Pdf, TheNumberAndThePageCountStandOnEveryPageOfALongTable) {
    // Sixty rows in the English locale must spill over at least three pages, which the extractor
    // separates with form feeds. The last row, at 590, has the tolerance 0.15 + 0.002·590 = 1.33.
    const QString text = PdfText(BerichtAlsPdf(Daten(60), Texte(), QLocale(QLocale::English)));
    const QStringList seiten = text.split(QChar('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(seiten.size(), 3) << text.toStdString();
    for (int i = 0; i < seiten.size(); ++i) {
        EXPECT_TRUE(seiten[i].contains("Calibration report 2026-0042")) << "page " << i + 1;
        // Every page knows the total page count.
        EXPECT_TRUE(seiten[i].contains(QString("Page %1 of %2").arg(i + 1).arg(seiten.size())))
            << "page " << i + 1;
        EXPECT_TRUE(seiten[i].contains("Produced by KVXKonfig 1.5.0.")) << "page " << i + 1;
    }
    // The last reference, the coefficient at full precision and the rule.
    EXPECT_TRUE(text.contains(QRegularExpression("590\\.000 +590\\.200 +\\+0\\.200 +589\\.990 +"
                                                 "-0\\.010 +0\\.050 +±1\\.330 +within +within")))
        << text.toStdString();
    // The coefficients keep all their significant digits, and the tiny one is written with an
    // upper-case E.
    EXPECT_TRUE(text.contains("1.0002856734752184")) << text.toStdString();
    EXPECT_TRUE(text.contains("-4.183E-12")) << text.toStdString();
    EXPECT_TRUE(text.contains("Decision rule"));
    // The class formula is filled in with class A's own coefficients.
    EXPECT_TRUE(text.contains("IEC 60751 class A: ±(0.15 + 0.002·|t|) °C"));
}

} // namespace
