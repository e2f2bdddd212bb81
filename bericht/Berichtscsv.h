// The report's table as CSV for a lab's own systems: UTF-8, a comma between
// fields, a point as the decimal separator whatever the locale, one line per
// reference headed by the column names of the report's language.
#pragma once

#include "bericht/Berichtsdaten.h"

#include <QByteArray>

namespace bericht {

QByteArray BerichtAlsCsv(const Berichtsdaten &daten, const Berichtstexte &texte);

} // namespace bericht
