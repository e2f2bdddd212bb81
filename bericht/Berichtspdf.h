// The calibration report as a PDF document: A4, the lab and the report number
// on every page with the page count, the instrument, the method with its
// coefficients, the table as found and as left with the verdicts, the
// deviation plot with the tolerance band, environment, remarks and the
// signature lines. Numbers in the given locale.
#pragma once

#include "bericht/Berichtsdaten.h"

#include <QByteArray>
#include <QLocale>

namespace bericht {

QByteArray BerichtAlsPdf(const Berichtsdaten &daten, const Berichtstexte &texte,
                         const QLocale &ort);

} // namespace bericht
