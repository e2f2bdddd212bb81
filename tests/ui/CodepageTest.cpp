// The 8-bit code pages: what has a byte keeps it, what has none becomes '?'.
#include "ui/Codepage.h"

#include <gtest/gtest.h>

namespace {

struct Codefall {
    const char *name;
    ui::Codepage cp;
    QString text;
    QByteArray bytes;
};

class InDieCodepage : public ::testing::TestWithParam<Codefall> {};

TEST_P(InDieCodepage, UndZurueck) {
    const Codefall &f = GetParam();
    EXPECT_EQ(ui::InCodepage(f.text, f.cp), f.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, InDieCodepage,
    ::testing::Values(
        Codefall{"Umlaute1252", ui::Codepage::Westeuropa1252, QString::fromUtf8("Prüf €"),
                 QByteArray("Pr\xfc"
                            "f \x80")},
        Codefall{"Hacek1250", ui::Codepage::Mitteleuropa1250, QString::fromUtf8("Čáp"),
                 QByteArray("\xc8\xe1p")},
        Codefall{"OhneZeichen1252", ui::Codepage::Westeuropa1252, QString::fromUtf8("Č"), "?"},
        // The replacement character stands in the tables for undefined bytes;
        // it once came out as byte 0x81, which no code page defines.
        Codefall{"Ersatzzeichen1252", ui::Codepage::Westeuropa1252, QString(QChar(0xFFFD)), "?"},
        Codefall{"Ersatzzeichen1250", ui::Codepage::Mitteleuropa1250, QString(QChar(0xFFFD)), "?"}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(AusDerCodepage, UndefinierteBytesWerdenZumErsatzzeichenUndZurueckZuFragezeichen) {
    const QByteArray undefiniert("\x81\x8d\x8f\x90\x9d", 5);
    const QString text = ui::AusCodepage(undefiniert, ui::Codepage::Westeuropa1252);
    EXPECT_EQ(text, QString(5, QChar(0xFFFD)));
    EXPECT_EQ(ui::InCodepage(text, ui::Codepage::Westeuropa1252), "?????");
}

} // namespace
