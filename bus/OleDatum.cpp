#include "bus/OleDatum.h"

#include <cmath>

namespace bus {

namespace {
const QDate kNullpunkt(1899, 12, 30);
constexpr double kMsProTag = 86400000.0;
} // namespace

QDateTime OleDatumZuZeit(double tage) {
    auto ganz = static_cast<qint64>(std::floor(tage));
    auto ms = static_cast<qint64>(std::llround((tage - std::floor(tage)) * kMsProTag));
    if (ms >= static_cast<qint64>(kMsProTag)) {
        ++ganz;
        ms = 0;
    }
    // Date and time of day as the instrument counts them; milliseconds added
    // to midnight would gain or lose the hour of a daylight-saving change.
    return QDateTime(kNullpunkt.addDays(ganz),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

double ZeitZuOleDatum(const QDateTime &zeit) {
    const double tage = static_cast<double>(kNullpunkt.daysTo(zeit.date()));
    return tage + zeit.time().msecsSinceStartOfDay() / kMsProTag;
}

} // namespace bus
