#include "ui/Uhr.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>

#include <optional>

namespace {

struct ZonenFall {
    const char *name;
    std::optional<QByteArray> vorher; // TZ at the start; nullopt: unset
    std::optional<QByteArray> nachher;
};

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

} // namespace
