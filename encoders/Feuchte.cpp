/*
 * Packs curve names into and out of three 16-bit words, encodes hundredths as signed or unsigned
 * 16-bit fields, and builds a material's display abbreviation from its number and the group
 * counts. The functions share no state. Callers pair NameZuWorten with WorteZuName, and
 * Hundertstel with Vorzeichen16, for the two directions.
 */
#include "encoders/Feuchte.h"

#include <cmath>

namespace encoders {

std::array<int32_t, 3> NameZuWorten(const QByteArray &zeichen) {
    auto code = [&zeichen](int i) -> int32_t {
        if (i < zeichen.size()) {
            return static_cast<uint8_t>(zeichen[i]);
        }
        // The name "A" gives the words 65, 0x2020 and 0x2020: byte 1 pads with 0, and bytes 2 to 5
        // pad with blanks.
        return i < 2 ? 0 : 0x20;
    };
    std::array<int32_t, 3> worte{};
    for (int w = 0; w < 3; ++w) {
        worte[w] = code(2 * w) + 256 * code(2 * w + 1);
    }
    return worte;
}

QByteArray WorteZuName(const std::array<int32_t, 3> &worte) {
    QByteArray name;
    for (int32_t w : worte) {
        for (int32_t b : {w & 0xFF, (w >> 8) & 0xFF}) {
            if (b != 0) {
                name.append(static_cast<char>(b));
            }
        }
    }
    // Drops the blank padding that NameZuWorten adds, and with it any trailing blanks the name
    // itself had.
    while (name.endsWith(' ')) {
        name.chop(1);
    }
    return name;
}

bool Hundertstel(double x, int32_t min, int32_t max, bool vorzeichen, int32_t &wort) {
    const double skaliert = std::nearbyint(x * 100.0);
    const double unten = vorzeichen ? -32768.0 : 0.0;
    const double oben = vorzeichen ? 32767.0 : 65535.0;
    if (!std::isfinite(skaliert) || skaliert < std::max<double>(min, unten) ||
        skaliert > std::min<double>(max, oben)) {
        return false;
    }
    // The mask keeps the two's-complement pattern: -1.00 becomes -100 and is stored as 65436.
    wort = static_cast<int32_t>(skaliert) & 0xFFFF;
    return true;
}

int32_t Vorzeichen16(int32_t wort) {
    const int32_t w = wort & 0xFFFF;
    return w > 32767 ? w - 65536 : w;
}

QString MaterialName(int32_t n, const Materialzahlen &z) {
    static const char *const fest[] = {"h.  A", "h.  b", "h.  c", "h.  d", "h. AS"};
    auto name = [](const char *praefix, int32_t m) {
        return QString::fromLatin1(praefix) + (m >= 0 ? QStringLiteral(" ") : QString()) +
               QString::number(m);
    };
    const int32_t t = z.Summe();
    // The reference has the number Summe(), and user curves follow it. With H 10, B 3, P 2 and S
    // 1, material 16 is .ref and material 17 is "usr. 1".
    if (n == t) {
        return QStringLiteral(".ref");
    }
    if (n >= 0 && n <= 4) {
        return QString::fromLatin1(fest[n]);
    }
    if (n >= 5 && n < z.H) {
        return name("h.", n - 4);
    }
    if (n >= z.H && n < z.H + z.B) {
        return name("b.", n - z.H + 1);
    }
    if (n >= z.H + z.B && n < z.H + z.B + z.P) {
        return name("P.", n - z.H - z.B + 1);
    }
    if (n >= z.H + z.B + z.P && n < t) {
        return name("S.", n - z.H - z.B - z.P + 1);
    }
    if (n > t && n <= t + z.Usr) {
        return name("usr.", n - t);
    }
    // A number outside every group shows as the number alone, with a leading blank when it is not
    // negative.
    return name("", n);
}

} // namespace encoders
