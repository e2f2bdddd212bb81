/*
 * Checks the settings readers and writers against the fixture's environment. Absent keys give
 * defaults, and values go into the KVXKonfig file as text, while port names go into a separate
 * ZT_COMPorts file. The recent-file list keeps four names, newest first, and only counts when the
 * first entry is present. Print settings round-trip unchanged. The regional date format follows a
 * short format's order and separator, always with a four-digit year. The two variants of the
 * support-point table are compared point by point.
 */
#include "settings/Einstellungen.h"
#include "settings/Regional.h"
#include "settings/Stuetzpunkte.h"
#include "support/Umgebung.h"

#include <QSettings>

using namespace settings;

namespace {

class Einstellungen : public testhilfe::Umgebung {};

TEST_F(Einstellungen, AbsentKeysGiveTheirDefaults) {
    // The defaults are language "NONE", port 0, window state 2 at 9000 x 6000, top margin 5, left
    // margin 15, and both flags on.
    EXPECT_EQ(LeseSprache(), "NONE");
    EXPECT_EQ(LesePort(), 0);
    const Platzierung p = LesePlatzierung();
    EXPECT_EQ(p.zustand, 2);
    EXPECT_EQ(p.breite, 9000);
    EXPECT_EQ(p.hoehe, 6000);
    const Druckeinstellungen d = LeseDruckeinstellungen();
    EXPECT_EQ(d.oben, "5");
    EXPECT_EQ(d.links, "15");
    EXPECT_TRUE(d.druckdatum && d.bemerkung);
    EXPECT_EQ(LesePortName(3, "Enter New Name"), "Enter New Name");
}

TEST_F(Einstellungen, PortThatIsNotANumberCountsAsZero) {
    // "COM4" does not parse as a number and reads as 0. SchreibePort stores the number as the text
    // "4".
    Schreibe("KVXKonfig", "Interface", "Port", "COM4");
    EXPECT_EQ(LesePort(), 0);
    SchreibePort(4);
    EXPECT_EQ(Lese("KVXKonfig", "Interface", "Port"), "4");
    EXPECT_EQ(LesePort(), 4);
}

TEST_F(Einstellungen, PortNamesLiveInTheirOwnFileAndAreCut) {
    const QString sechzig = QString(60, QLatin1Char('x'));
    // The 60-character name is cut to 50, and the leading blanks of the second name are stripped.
    SchreibePortName(3, sechzig);
    SchreibePortName(4, "   Labor links");
    EXPECT_EQ(LesePortName(3, {}), sechzig.left(50));
    EXPECT_EQ(LesePortName(4, {}), "Labor links");
    QSettings portDatei(DateiFuer("ZT_COMPorts"), QSettings::IniFormat);
    // Names are stored under Interface/<n>PortName in their own file and never in KVXKonfig.
    EXPECT_EQ(portDatei.value("Interface/3PortName").toString(), sechzig.left(50));
    EXPECT_FALSE(Vorhanden("KVXKonfig", "Interface", "3PortName"));
}

TEST_F(Einstellungen, PlacementKeepsSizeUnlessNormal) {
    SchreibePlatzierung({0, 8000, 5000, 300, 200});
    // A state other than 0 keeps the size and position from the state-0 write.
    SchreibePlatzierung({2, 1, 1, 1, 1});
    const Platzierung p = LesePlatzierung();
    EXPECT_EQ(p.zustand, 2);
    EXPECT_EQ(p.breite, 8000);
    EXPECT_EQ(p.hoehe, 5000);
    EXPECT_EQ(p.oben, 300);
    EXPECT_EQ(p.links, 200);
}

TEST_F(Einstellungen, RecentFilesNeedTheFirstEntry) {
    // RecentFile2 alone, or with an empty RecentFile1, gives an empty list.
    Schreibe("KVXKonfig", "Recent Files", "RecentFile2", "/tmp/b.lin");
    EXPECT_TRUE(LetzteDateien().isEmpty());
    Schreibe("KVXKonfig", "Recent Files", "RecentFile1", "");
    EXPECT_TRUE(LetzteDateien().isEmpty());
}

TEST_F(Einstellungen, RecentFileAddShiftsAndSkipsKnownNames) {
    for (const char *f : {"/a.lin", "/b.lin", "/c.lin", "/d.lin", "/e.lin"}) {
        // After five adds the newest four remain and /a.lin is dropped. Re-adding the known /c.lin
        // leaves the order unchanged.
        LetzteDateiHinzufuegen(f);
    }
    EXPECT_EQ(LetzteDateien(), QStringList({"/e.lin", "/d.lin", "/c.lin", "/b.lin"}));
    LetzteDateiHinzufuegen("/c.lin");
    EXPECT_EQ(LetzteDateien(), QStringList({"/e.lin", "/d.lin", "/c.lin", "/b.lin"}));
}

TEST_F(Einstellungen, MoreThanFourRecentKeysShowTheFirstFour) {
    for (int i = 1; i <= 6; ++i) {
        Schreibe("KVXKonfig", "Recent Files", QStringLiteral("RecentFile%1").arg(i),
                 QStringLiteral("/f%1.lin").arg(i));
    }
    EXPECT_EQ(LetzteDateien(), QStringList({"/f1.lin", "/f2.lin", "/f3.lin", "/f4.lin"}));
}

TEST_F(Einstellungen, PrintSettingsRoundTrip) {
    Druckeinstellungen d;
    d.oben = "7";
    // The margin keeps its comma as written, and the remark flag is stored as "0".
    d.links = "20,5";
    d.bemerkung = false;
    SchreibeDruckeinstellungen(d);
    const Druckeinstellungen r = LeseDruckeinstellungen();
    EXPECT_EQ(r.oben, "7");
    EXPECT_EQ(r.links, "20,5");
    EXPECT_TRUE(r.druckdatum);
    EXPECT_FALSE(r.bemerkung);
    EXPECT_EQ(Lese("KVXKonfig", "Print", "Option Remark"), "0");
}

struct DatumsFall {
    const char *name;
    const char *kurzformat;
    int reihenfolge;
    const char *erwartet; // for 2026-03-04
};

class RegionalesDatum : public ::testing::TestWithParam<DatumsFall> {};

TEST_P(RegionalesDatum, FollowsOrderAndSeparator) {
    const auto &f = GetParam();
    // The order code is 1 for day first, 0 for month first and 2 for year first. Even the "yy"
    // formats print 2026 in full.
    RegionalAusFormat(QString::fromLatin1(f.kurzformat));
    EXPECT_EQ(Datumsreihenfolge, f.reihenfolge);
    EXPECT_EQ(FormatDatumRegional(QDate(2026, 3, 4)), QString::fromLatin1(f.erwartet));
}

INSTANTIATE_TEST_SUITE_P(Formate, RegionalesDatum,
                         ::testing::Values(DatumsFall{"German", "dd.MM.yy", 1, "04.03.2026"},
                                           DatumsFall{"American", "M/d/yy", 0, "03/04/2026"},
                                           DatumsFall{"Iso", "yyyy-MM-dd", 2, "2026-03-04"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Stuetzpunkte, VariantsShareEndsAndUpperRange) {
    // Both variants run from -200 upward in 50 strictly rising points. Zero sits at index 12 in
    // the true variant and 16 in the false one. Points 28 to 49 are equal in both, and the false
    // variant ends at 850.
    FuelleStuetzpunkte(true);
    const auto werk = Stuetzpunkte;
    FuelleStuetzpunkte(false);
    EXPECT_EQ(Stuetzpunkte.front(), -200);
    EXPECT_EQ(Stuetzpunkte.back(), 850);
    EXPECT_EQ(werk.front(), -200);
    EXPECT_EQ(werk[12], 0);
    EXPECT_EQ(Stuetzpunkte[16], 0);
    for (std::size_t i = 28; i < 50; ++i) {
        EXPECT_EQ(Stuetzpunkte[i], werk[i]) << i;
    }
    for (std::size_t i = 1; i < 50; ++i) {
        EXPECT_LT(Stuetzpunkte[i - 1], Stuetzpunkte[i]) << i;
        EXPECT_LT(werk[i - 1], werk[i]) << i;
    }
}

} // namespace
