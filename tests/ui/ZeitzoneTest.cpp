#include "ui/Uhr.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>

#include <optional>
#include <ostream>

namespace {

struct ZonenFall {
    const char *name;
    std::optional<QByteArray> vorher; // TZ at the start; nullopt: unset
    std::optional<QByteArray> nachher;
};

void PrintTo(const ZonenFall &f, std::ostream *aus) {
    *aus << f.name;
}

class Zeitzone : public ::testing::TestWithParam<ZonenFall> {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsSet("TZ")) {
            m_alt = qgetenv("TZ");
        }
    }
    void TearDown() override { Setze(m_alt); }
    static void Setze(const std::optional<QByteArray> &tz) {
        if (tz) {
            qputenv("TZ", *tz);
        } else {
            qunsetenv("TZ");
        }
    }

private:
    std::optional<QByteArray> m_alt;
};

// The zone stays the machine's, or the one the user chose: only how often
// the C library looks at it changes.
TEST_P(Zeitzone, NamesTheMachinesZoneFileOnlyWhereNothingWasChosen) {
    const ZonenFall &f = GetParam();
    Setze(f.vorher);
    const auto versaetze = [] {
        // A winter and a summer instant, so that daylight saving shows too.
        return std::pair(QDateTime::fromMSecsSinceEpoch(1768392000000).offsetFromUtc(),
                         QDateTime::fromMSecsSinceEpoch(1784116800000).offsetFromUtc());
    };
    const auto vorher = versaetze();
    ui::ZeitzoneEinmalLesen();
    const std::optional<QByteArray> tz =
        qEnvironmentVariableIsSet("TZ") ? std::optional(qgetenv("TZ")) : std::nullopt;
    EXPECT_EQ(tz, f.nachher);
    EXPECT_EQ(versaetze(), vorher);
}

INSTANTIATE_TEST_SUITE_P(
    Uhr, Zeitzone,
    ::testing::Values(
        ZonenFall{"Unset", std::nullopt,
                  QFileInfo::exists("/etc/localtime") ? std::optional<QByteArray>(":/etc/localtime")
                                                      : std::nullopt},
        ZonenFall{"ChosenZone", QByteArray("Europe/Berlin"), QByteArray("Europe/Berlin")},
        // Empty is UTC to the C library.
        ZonenFall{"EmptyMeansUtc", QByteArray(""), QByteArray("")}),
    [](const auto &i) { return std::string(i.param.name); });

// The poll stamps its readings with the local wall clock worked out from
// the zone's offset, taken once a minute: it is the time of day a date and
// time made at the same moment show, in zones east and west, with half
// hours and with daylight saving (given as rules, so that no zone files
// are needed).
class Wanduhr : public Zeitzone {};

TEST_P(Wanduhr, IsTheLocalTimeOfNow) {
    Setze(GetParam().vorher);
    const auto wand = [](const QDateTime &lokal) {
        return QDateTime(lokal.date(), lokal.time(), Qt::UTC).toMSecsSinceEpoch();
    };
    ui::SystemUhr uhr;
    for (int i = 0; i < 3; ++i) {
        const qint64 vor = wand(QDateTime::currentDateTime());
        const qint64 jetzt = uhr.WandzeitMs();
        const qint64 nach = wand(QDateTime::currentDateTime());
        EXPECT_LE(vor, jetzt);
        EXPECT_LE(jetzt, nach);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Uhr, Wanduhr,
    ::testing::Values(
        ZonenFall{"Utc", QByteArray("UTC0"), std::nullopt},
        ZonenFall{"CentralEurope", QByteArray("CET-1CEST,M3.5.0,M10.5.0/3"), std::nullopt},
        ZonenFall{"India", QByteArray("IST-5:30"), std::nullopt},
        ZonenFall{"Newfoundland", QByteArray("NST3:30NDT,M3.2.0,M11.1.0"), std::nullopt}),
    [](const auto &i) { return std::string(i.param.name); });

// The offset is taken once a minute: a change of it (to summer time and
// back, in central Europe's rules) shows from the first millisecond of the
// minute it happens in, and not before, whichever way the clock moves.
TEST(Wanduhr, FollowsAChangeOfOffsetFromItsMinute) {
    class Gestellt : public ui::SystemUhr {
    public:
        qint64 ms = 0;

    protected:
        qint64 UtcMs() const override { return ms; }
    };
    const std::optional<QByteArray> alt =
        qEnvironmentVariableIsSet("TZ") ? std::optional(qgetenv("TZ")) : std::nullopt;
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    const auto utc = [](int monat, int tag, int stunde) {
        return QDateTime(QDate(2026, monat, tag), QTime(stunde, 0), Qt::UTC).toMSecsSinceEpoch();
    };
    const qint64 sommer = utc(3, 29, 1), winter = utc(10, 25, 1);
    const struct {
        qint64 utcMs;
        int stunden;
    } faelle[] = {{sommer - 60000, 1}, {sommer - 1, 1}, {sommer, 2}, {sommer + 59999, 2},
                  {sommer - 1, 1},     {winter - 1, 2}, {winter, 1}, {winter - 30000, 2}};
    Gestellt uhr;
    for (const auto &f : faelle) {
        uhr.ms = f.utcMs;
        EXPECT_EQ(uhr.WandzeitMs() - f.utcMs, f.stunden * 3600000LL) << f.utcMs;
    }
    if (alt) {
        qputenv("TZ", *alt);
    } else {
        qunsetenv("TZ");
    }
}

} // namespace
