// The user's regional date order and separator, read once at start-up.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace settings {

// 0 month-day-year, 1 day-month-year, any other value year-month-day.
extern int Datumsreihenfolge;
extern QString Datumstrenner;

// Derives order and separator from a locale's short date format.
void LeseRegionaleEinstellungen();
void RegionalAusFormat(const QString &kurzformat);

QString FormatDatumRegional(const QDate &datum);
// The date a box shows in the regional form; invalid when the text is none.
QDate LeseDatumRegional(const QString &text);
// The time to the minute in the locale's short format, for what changes on
// the minute: some short formats (the C locale's) carry seconds, which such
// a text would show standing still.
QString MinutenZeitRegional(const QTime &zeit);
// The time in the locale's long format, without a time zone, and back;
// with milliseconds, the seconds get three decimals.
QString LangeZeitRegional(const QTime &zeit, bool mitMillisekunden = false);
QTime LeseZeitRegional(const QString &text);

} // namespace settings
