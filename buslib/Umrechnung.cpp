/*
 * Packs a float or a date into two 16-bit words and back, and converts wall-clock times to and
 * from days since 1899-12-30. The decoders normalise each word with Wort16 first, so unsigned and
 * sign-extended forms give the same bit pattern. Every conversion refuses out-of-range or
 * non-finite input with UngueltigesArgument and then leaves its outputs unchanged.
 */
#include "buslib/Umrechnung.h"

#include "ui/Uhr.h"

#include "buslib/Ergebnis.h"

#include <cmath>
#include <cstring>

namespace buslib {

namespace {

constexpr qint64 MS_PRO_TAG = 86400000;
constexpr int32_t SCHRITTE_PRO_TAG = 43200; // two-second steps

const QDate &Nulltag() {
    static const QDate tag(1899, 12, 30);
    return tag;
}

// The 16-bit pattern of a word, or -1 when the value is no 16-bit word.
int32_t Wort16(int32_t wort) {
    // Example: -1 becomes 65535, and 70000 gives -1, which every caller treats as invalid.
    if (wort < -32768 || wort > 65535) {
        return -1;
    }
    return wort < 0 ? wort + 65536 : wort;
}

} // namespace

int16_t WorteZuFloat(int32_t wort1, int32_t wort2, float &wert) {
    const int32_t lo = Wort16(wort1);
    const int32_t hi = Wort16(wort2);
    if (lo < 0 || hi < 0) {
        return ergebnis::UngueltigesArgument;
    }
    const uint32_t bits = (static_cast<uint32_t>(hi) << 16) | static_cast<uint32_t>(lo);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // Infinite or NaN patterns are refused, which is why two 65535 words never decode.
    if (!std::isfinite(f)) {
        return ergebnis::UngueltigesArgument;
    }
    wert = f;
    return ergebnis::Ok;
}

int16_t FloatZuWorte(float wert, int32_t &wort1, int32_t &wort2) {
    if (!std::isfinite(wert)) {
        return ergebnis::UngueltigesArgument;
    }
    uint32_t bits;
    std::memcpy(&bits, &wert, sizeof bits);
    wort1 = static_cast<int32_t>(bits & 0xFFFFu);
    wort2 = static_cast<int32_t>(bits >> 16);
    return ergebnis::Ok;
}

int16_t WorteZuDatum(int32_t wort1, int32_t wort2, double &datum) {
    const int32_t tage = Wort16(wort1);
    const int32_t schritte = Wort16(wort2);
    if (tage < 0 || schritte < 0 || schritte >= SCHRITTE_PRO_TAG) {
        return ergebnis::UngueltigesArgument;
    }
    datum = tage + static_cast<double>(schritte) / SCHRITTE_PRO_TAG;
    return ergebnis::Ok;
}

// Rounding the fraction can reach a full day: 0.9999999 rounds to 43200 steps, which carries into
// the next day, and that carry can push the day past 65535.
int16_t DatumZuWorte(double datum, int32_t &wort1, int32_t &wort2) {
    if (!(datum >= 0.0 && datum < 65536.0)) {
        return ergebnis::UngueltigesArgument;
    }
    auto tage = static_cast<int32_t>(std::floor(datum));
    auto schritte = static_cast<int32_t>(std::llround((datum - tage) * SCHRITTE_PRO_TAG));
    if (schritte >= SCHRITTE_PRO_TAG) {
        ++tage;
        schritte = 0;
    }
    if (tage > 65535) {
        return ergebnis::UngueltigesArgument;
    }
    wort1 = tage;
    wort2 = schritte;
    return ergebnis::Ok;
}

qint64 WandzeitMs(const QDateTime &zeit) {
    return Nulltag().daysTo(zeit.date()) * MS_PRO_TAG + zeit.time().msecsSinceStartOfDay();
}

qint64 WandzeitJetztMs() {
    static const qint64 bis1970 = Nulltag().daysTo(QDate(1970, 1, 1)) * MS_PRO_TAG;
    return ui::uhr().WandzeitMs() + bis1970;
}

double OleDatum(const QDateTime &zeit) {
    return static_cast<double>(WandzeitMs(zeit)) / MS_PRO_TAG;
}

QDateTime AusOleDatum(double datum) {
    const auto ms = static_cast<qint64>(std::llround(datum * MS_PRO_TAG));
    // Divides rounding toward minus infinity, so a negative date keeps a non-negative time of day:
    // -0.25 gives day -1 and 18:00, i.e. 1899-12-29 18:00.
    const qint64 tage = ms >= 0 ? ms / MS_PRO_TAG : -((-ms + MS_PRO_TAG - 1) / MS_PRO_TAG);
    const auto rest = static_cast<int>(ms - tage * MS_PRO_TAG);
    return QDateTime(Nulltag().addDays(tage), QTime::fromMSecsSinceStartOfDay(rest));
}

} // namespace buslib
