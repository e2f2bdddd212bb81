/*
 * Checks the LID strings text both ways: LidText joins a header, the marker line, the count and
 * length fields and the numbered entries with CR LF, and LidLesen reads such a text back against
 * an expected count and length. Every malformed or cut text must make LidLesen return false and
 * leave the caller's list exactly as it was. The list is therefore replaced only when the whole
 * text reads. The last test covers the print-zone rows, number fields and history text of the
 * other text files.
 */
#include "files/Liddatei.h"
#include "files/Historiendatei.h"
#include "files/Textdatei.h"

#include <gtest/gtest.h>

#include <string>

using namespace files;

namespace {

// Three CR LF lines, as the expected text below shows: program name, date and time.
const QString KOPF = Kopf("KVXKonfig", "Freitag, 13. März 2026", "09:30");

// Numbers the entries from 1 with three zero-padded digits and pads each name with blanks to 8
// characters, without cutting longer names: "Lager" gives "001: Lager   ".
QStringList Eintraege(std::initializer_list<const char *> kennungen) {
    QStringList l;
    int i = 1;
    for (const char *k : kennungen) {
        l << QStringLiteral("%1: ").arg(i++, 3, 10, QLatin1Char('0')) +
                 QString::fromUtf8(k).leftJustified(8);
    }
    return l;
}

TEST(Liddatei, WritesTheHeaderMarkerNumbersAndEntries) {
    const QString text = LidText(KOPF, 2, 8, Eintraege({"Lager", "Halle 2"}));
    EXPECT_EQ(text, "KVXKonfig\r\nFreitag, 13. März 2026\r\n09:30\r\nLogger LID Strings File\r\n"
                    " 2 \r\n 8 \r\n001: Lager   \r\n002: Halle 2 \r\n");
}

TEST(Liddatei, EntryWithACommaSurvivesTheRoundTrip) {
    // Read entries keep the width they were written with: with length 10, "Halle" comes back as
    // "002: Halle     ".
    QStringList gelesen = Eintraege({"", ""});
    ASSERT_TRUE(LidLesen(LidText(KOPF, 2, 10, Eintraege({"Kühl, Nord", "Halle"})), 2, 10, gelesen));
    EXPECT_EQ(gelesen[0], QString::fromUtf8("001: Kühl, Nord"));
    EXPECT_EQ(gelesen[1], "002: Halle     ");

    QStringList zitat = Eintraege({"", ""});
    const QStringList mitZitat = {"001: a\"b,c     ", "002: Halle     "};
    ASSERT_TRUE(LidLesen(LidText(KOPF, 2, 10, mitZitat), 2, 10, zitat));
    EXPECT_EQ(zitat, mitZitat) << "a quote in a quoted entry survives";
}

struct Schlecht {
    const char *name;
    const char *text;
};

class LidDateiFehler : public ::testing::TestWithParam<Schlecht> {};

TEST_P(LidDateiFehler, LeavesTheEntriesAlone) {
    QStringList eintraege = Eintraege({"a", "b"});
    const QStringList vorher = eintraege;
    EXPECT_FALSE(LidLesen(QString::fromUtf8(GetParam().text), 2, 8, eintraege));
    EXPECT_EQ(eintraege, vorher);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, LidDateiFehler,
    ::testing::Values(
        Schlecht{"NoMarker", "x\r\ny\r\n 2 \r\n 8 \r\n001: a\r\n"},
        Schlecht{"EndsAtTheMarker", "Logger LID Strings File\r\n"},
        Schlecht{"CountOfAnotherInstrument",
                 "Logger LID Strings File\r\n 10 \r\n 8 \r\n001: a\r\n"},
        Schlecht{"LengthDiffers", "Logger LID Strings File\r\n 2 \r\n 9 \r\n"},
        Schlecht{"OutOfOrder", "Logger LID Strings File\r\n 2 \r\n 8 \r\n002: a\r\n001: b\r\n"},
        Schlecht{"CutAfterTheFirstEntry", "Logger LID Strings File\r\n 2 \r\n 8 \r\n001: a\r\n"},
        // The open quote would carry CR LF and entry 2 into entry 1.
        Schlecht{"QuoteNeverClosed", "Logger LID Strings File\r\n 2 \r\n 8 "
                                     "\r\n\"001: a,b\r\n002: c\r\n"}),
    [](const auto &i) { return std::string(i.param.name); });

// Cut after each line end and inside each line: taken whole or not at all.
TEST(LidDatei, ACutFileIsRefused) {
    const QStringList ganz = Eintraege({"Kuehlhaus 1", "Lager, Nord", "Halle"});
    const QString text = LidText(KOPF, 3, 12, ganz);
    // After each LF the cut falls just behind that line end. At each LF itself the cut drops the
    // CR and the two characters before it, so it falls inside the line.
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i - 1] != QLatin1Char('\n') && text[i] != QLatin1Char('\n')) {
            continue;
        }
        const QString teil = text.left(text[i - 1] == QLatin1Char('\n') ? i : i - 3);
        QStringList gelesen = Eintraege({"a", "b", "c"});
        const QStringList vorher = gelesen;
        EXPECT_FALSE(LidLesen(teil, 3, 12, gelesen)) << teil.right(20).toStdString();
        EXPECT_EQ(gelesen, vorher);
    }
    // The loop never cuts after the final LF, so the whole text is checked here, and it reads even
    // into an empty list.
    QStringList gelesen;
    EXPECT_TRUE(LidLesen(text, 3, 12, gelesen));
}

TEST(Textdatei, CellsStartOnPrintZones) {
    EXPECT_EQ(Druckzonenzeile({"Nr", "01.02.2026 10:00"}),
              "Nr            \t01.02.2026 10:00           \t\r\n");
    // A number gets a blank on each side, and a minus sign takes the place of the leading blank.
    EXPECT_EQ(ZahlFeld(8), " 8 ");
    EXPECT_EQ(ZahlFeld(-3), "-3 ");
    EXPECT_EQ(HistorieText(KOPF, "Kalibrierhistorie", "KVX 33 pH V2.0", {{"Nr"}}),
              KOPF + "Kalibrierhistorie\r\nKVX 33 pH V2.0\r\nNr            \t\r\n");
}

} // namespace
