/*
 * Checks ui::LiesZahl under a German or US default locale, one table row per case. The locale's
 * decimal separator is read, and any group separator makes the text refused. Surrounding spaces
 * and an exponent are accepted, while an overflowing or empty text is refused. TearDown puts the C
 * locale back so that no later test inherits the chosen one.
 */
#include "ui/Zahleingabe.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct Eingabe {
    const char *name;
    QLocale::Language sprache;
    const char *text;
    std::optional<double> wert;
};

class Zahleingabe : public ::testing::TestWithParam<Eingabe> {
protected:
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(Zahleingabe, TakesTheLocalesDecimalSeparatorAndNoGroupSeparator) {
    const Eingabe &e = GetParam();
    QLocale::setDefault(QLocale(e.sprache, e.sprache == QLocale::German ? QLocale::Germany
                                                                        : QLocale::UnitedStates));
    // Starts at -1 so a refused text can be told apart: LiesZahl must return false and leave this
    // value untouched.
    double wert = -1;
    const bool ok = ui::LiesZahl(QString::fromUtf8(e.text), wert);
    ASSERT_EQ(ok, e.wert.has_value());
    if (e.wert) {
        EXPECT_DOUBLE_EQ(wert, *e.wert);
    } else {
        EXPECT_EQ(wert, -1) << "a refused text leaves the value alone";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Zahleingabe,
    ::testing::Values(Eingabe{"GermanComma", QLocale::German, "0,5", 0.5},
                      Eingabe{"GermanGroupDot", QLocale::German, "0.500", std::nullopt},
                      Eingabe{"GermanThousands", QLocale::German, "1.500,25", std::nullopt},
                      Eingabe{"EnglishPoint", QLocale::English, " 1.5 ", 1.5},
                      Eingabe{"EnglishGroupComma", QLocale::English, "1,500", std::nullopt},
                      Eingabe{"Exponent", QLocale::English, "-4.183E-12", -4.183e-12},
                      Eingabe{"Infinite", QLocale::English, "1e999", std::nullopt},
                      Eingabe{"Empty", QLocale::English, "", std::nullopt}),
    [](const auto &i) { return std::string(i.param.name); });

} // namespace
