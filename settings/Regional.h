// The user's regional date order and separator, read once at start-up.
#pragma once

#include <QDate>
#include <QString>

namespace settings {

// 0 month-day-year, 1 day-month-year, any other value year-month-day.
extern int Datumsreihenfolge;
extern QString Datumstrenner;

// Derives order and separator from a locale's short date format.
void LeseRegionaleEinstellungen();
void RegionalAusFormat(const QString &kurzformat);

QString FormatDatumRegional(const QDate &datum);

} // namespace settings
