// The recorded live values as a CSV file for a spreadsheet: one line per
// record, the date-time in ISO 8601 with milliseconds, one column per
// channel headed by its measurand and unit, a point as the decimal separator
// whatever the locale.
#pragma once

#include "instrument/Messaufzeichnung.h"

#include <QByteArray>

namespace instrument {

QByteArray AufzeichnungAlsCsv(const Messaufzeichnung &aufzeichnung);

} // namespace instrument
