#include "bus/OleDatum.h"

#include <cmath>

namespace bus {

namespace {
const QDate kNullpunkt(1899, 12, 30);
constexpr double kMsProTag = 86400000.0;
} // namespace

QDateTime OleDatumZuZeit(double tage) {
    const double ganz = std::floor(tage);
    const auto ms = static_cast<qint64>(std::llround((tage - ganz) * kMsProTag));
    return QDateTime(kNullpunkt.addDays(static_cast<qint64>(ganz)), QTime(0, 0)).addMSecs(ms);
}

double ZeitZuOleDatum(const QDateTime &zeit) {
    const double tage = static_cast<double>(kNullpunkt.daysTo(zeit.date()));
    return tage + zeit.time().msecsSinceStartOfDay() / kMsProTag;
}

} // namespace bus
