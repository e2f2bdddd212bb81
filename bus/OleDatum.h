// Dates on the bus: whole days since 30 December 1899, the fraction being the time of day.
#pragma once

#include <QDateTime>

namespace bus {

QDateTime OleDatumZuZeit(double tage);
double ZeitZuOleDatum(const QDateTime &zeit);

} // namespace bus
