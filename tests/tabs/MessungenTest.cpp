// Tab 0 of an instrument window: the instrument's clock as the technician
// reads it, on the days the computer's clock changes its hour.
#include "buslib/Umrechnung.h"
#include "tabs/TabMessungen.h"
#include "window/Fensterumgebung.h"

#include <QLabel>

#include <ctime>

namespace {

struct Uhrfall {
    const char *name;
    QDate tag;
    QTime zeit;
    const char *gezeigt; // the time as the label shows it
};

// The computer stands in Central Europe, whatever the machine running the test says.
class Sommerzeit : public testhilfe::Fensterumgebung,
                   public ::testing::WithParamInterface<Uhrfall> {
protected:
    void SetUp() override {
        m_zone = qgetenv("TZ");
        m_zoneGesetzt = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "Europe/Berlin");
        tzset();
        Fensterumgebung::SetUp();
    }
    void TearDown() override {
        Fensterumgebung::TearDown();
        if (m_zoneGesetzt) {
            qputenv("TZ", m_zone);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }

private:
    QByteArray m_zone;
    bool m_zoneGesetzt = false;
};

TEST_P(Sommerzeit, InstrumentTimeIsShownAsTheInstrumentCountsIt) {
    window::frm_KVX &w = Mit(R"("Typkennung": "0x31210007", "Kanaele": [{}])");
    Geraet(3).StelleUhr(buslib::OleDatum(QDateTime(GetParam().tag, QTime(10, 0))));
    ASSERT_TRUE(w.LeseEchtzeit());
    EXPECT_EQ(
        w.Seite<tabs::TabMessungen>()->lbl_KVXZeit->text().toStdString(),
        (QLocale().toString(GetParam().tag, QLocale::ShortFormat) + ", 10:00:00 AM").toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Tage, Sommerzeit,
    ::testing::Values(Uhrfall{"SummerTimeBegins", QDate(2026, 3, 29), QTime(10, 0), "10:00:00 AM"},
                      Uhrfall{"InTheHourTheComputerSkips", QDate(2026, 3, 29), QTime(2, 30),
                              "2:30:00 AM"},
                      Uhrfall{"SummerTimeEnds", QDate(2026, 10, 25), QTime(10, 0), "10:00:00 AM"},
                      Uhrfall{"OrdinaryDay", QDate(2026, 3, 14), QTime(10, 0), "10:00:00 AM"}),
    [](const auto &i) { return std::string(i.param.name); });

} // namespace
