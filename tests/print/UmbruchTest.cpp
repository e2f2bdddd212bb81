// Wrapping the report's comment: every line fits, a break falls after a
// blank or punctuation mark where the line has one, and nothing is lost.
#include "print/Umbruch.h"

#include <gtest/gtest.h>

namespace {

// One wrapping case: the comment text, the line width and the expected lines.
struct Fall {
    const char *name;
    const char *kommentar;
    double breite; // in characters: the measure below counts them
    QStringList zeilen;
};

class Umbruch : public ::testing::TestWithParam<Fall> {};

TEST_P(Umbruch, LinesFitAndBreakWhereTheTextAllows) {
    // The width measure counts characters, so a width of 12 means 12 characters.
    const auto zeichen = [](const QString &t) { return double(t.size()); };
    const QStringList zeilen = print::UmbrocheneZeilen(QString::fromUtf8(GetParam().kommentar),
                                                       GetParam().breite, zeichen);
    EXPECT_EQ(zeilen, GetParam().zeilen) << zeilen.join(QLatin1Char('|')).toStdString();
}

// "calibrated at the bench" at width 12 breaks after the blank, and the blank stays at the end of
// "calibrated ". \r, \r\n and \n each end one line, and a second \r yields an empty line. At width
// 0.5 each character still gets a line of its own, so wrapping ends.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Umbruch,
    ::testing::Values(Fall{"ShortLineStaysWhole", "Probe 4", 10, {"Probe 4"}},
                      Fall{"ExactFitStaysWhole", "0123456789", 10, {"0123456789"}},
                      Fall{"BreaksAfterTheLastBlank",
                           "calibrated at the bench",
                           12,
                           {"calibrated ", "at the bench"}},
                      Fall{"HyphenCommaSemicolonAndPointStayOnTheFirstPart",
                           "well-known,ok;done.end",
                           6,
                           {"well-", "known,", "ok;", "done.", "end"}},
                      Fall{"NoBreakCharacterCutsWhereTheLineIsFull",
                           "abcdefghijklmnop",
                           6,
                           {"abcdef", "ghijkl", "mnop"}},
                      Fall{"EveryKindOfLineEndStartsALine",
                           "one\rtwo\r\nthree\nfour",
                           10,
                           {"one", "two", "three", "four"}},
                      Fall{"EmptyLinesAreKept", "a\r\rb", 10, {"a", "", "b"}},
                      Fall{"ACharacterWiderThanThePageStillMovesOn", "abc", 0.5, {"a", "b", "c"}}),
    [](const auto &i) { return std::string(i.param.name); });

} // namespace
