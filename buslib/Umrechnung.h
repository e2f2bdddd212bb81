// The stand-in's own encoding of floats and dates in two 16-bit words, and the
// OLE Automation dates of the clock commands.
//
// Float: the IEEE-754 single-precision bit pattern; word 1 holds the low 16
// bits, word 2 the high 16 bits.
// Date: word 1 holds whole days since 30 December 1899, word 2 the time of day
// in steps of two seconds (0 .. 43199); resolution two seconds, range to 2079.
// The instruments keep a date in two consecutive extended parameters with
// word 2 in the lower and word 1 in the higher number, so that the program's
// ConvertIntsToDate(higher, lower) decodes it.
//
// A word may be given as 0 .. 65535 or sign-extended (-32768 .. -1); anything
// else, and words that encode no finite float or no valid time, give
// UngueltigesArgument. A word pair of two "not set" words (65535) never
// decodes.
#pragma once

#include <QDateTime>
#include <cstdint>

namespace buslib {

int16_t WorteZuFloat(int32_t wort1, int32_t wort2, float &wert);
int16_t FloatZuWorte(float wert, int32_t &wort1, int32_t &wort2);
int16_t WorteZuDatum(int32_t wort1, int32_t wort2, double &datum);
int16_t DatumZuWorte(double datum, int32_t &wort1, int32_t &wort2);

// Wall-clock time as OLE date: days since 1899-12-30, the fraction being the
// time of day. Daylight-saving changes do not enter: it is what a clock shows.
double OleDatum(const QDateTime &zeit);
QDateTime AusOleDatum(double datum);
// The same wall-clock time in milliseconds since 1899-12-30.
qint64 WandzeitMs(const QDateTime &zeit);
// The installed clock's now, the same way: an instrument answering a poll
// needs no date and time built for it.
qint64 WandzeitJetztMs();

} // namespace buslib
