/*
 * Classifies an instrument by the top 12 bits of its type id, decodes calibration-history fields
 * into fixed-point values with units, checks calibration intervals and packs logger identifiers
 * into words. The functions are independent. The conductivity decoders take the zellkorrektur flag
 * that KalibrierArt derives, and that flag changes both the divisor and the unit.
 */
#include "encoders/Kalibrierung.h"

#include <cmath>

namespace encoders {

namespace {

bool In(uint32_t gruppe, std::initializer_list<uint32_t> liste) {
    for (uint32_t g : liste) {
        if (g == gruppe) {
            return true;
        }
    }
    return false;
}

constexpr int32_t NegativAb = 16001;

} // namespace

Kalibriergeraet KalibrierArt(uint32_t typkennung) {
    // Only bits 20 to 31 decide. Any group not listed stays a pH instrument with no suffix.
    const uint32_t g = typkennung >> 20;
    Kalibriergeraet k;
    if (In(g, {0x344, 0x345, 0x346, 0x347, 0x373, 0x944, 0x945, 0x946, 0x947})) {
        k.art = KalArt::Leitfaehigkeit;
        k.zellkorrektur = In(g, {0x346, 0x347, 0x946, 0x947});
    } else if (In(g, {0x355, 0x955, 0x360, 0x960})) {
        k.art = KalArt::Sauerstoff;
        k.suffix = QStringLiteral(" dO2");
    } else if (In(g, {0x357, 0x957, 0x362, 0x962})) {
        k.art = KalArt::Sauerstoff;
        k.suffix = QStringLiteral(" O2");
    }
    return k;
}

int32_t KalVorzeichen(int32_t roh) {
    // Values from 16001 up are read as 16-bit negatives: 65535 becomes -1, and 16001 becomes
    // -49535.
    return roh >= NegativAb ? roh - 65536 : roh;
}

std::optional<Festkomma> Zellkonstante(int32_t m, int32_t c, bool zellkorrektur) {
    // With the correction the raw field is in thousandths and carries no unit; without it, it is
    // in ten-thousandths of 1/cm. For example, c 12345 in range 1 without correction gives 1.2345
    // with 4 decimals.
    const double x = c / (zellkorrektur ? 1000.0 : 10000.0);
    const QString einheit = zellkorrektur ? QString() : QStringLiteral(" 1/cm");
    switch (m) {
    case 0:
        return Festkomma{x * 10.0, 3, einheit};
    case 1:
        return Festkomma{x, 4, einheit};
    case 2:
        return Festkomma{x * 0.1, 5, einheit};
    case 3:
        return Festkomma{x * 0.01, 6, einheit};
    default:
        return std::nullopt;
    }
}

std::optional<Festkomma> Kalibrierwert(int32_t r, int32_t v) {
    const QString milli = QStringLiteral(" mS/cm");
    const QString mikro = QString::fromUtf8(" µS/cm");
    // Ranges 0 to 3 are in mS/cm and ranges 4 to 7 in µS/cm. Within each unit, every step down
    // scales by a tenth and adds a decimal, except range 0, which multiplies by ten and shows one
    // decimal.
    switch (r) {
    case 0:
        return Festkomma{v * 10.0, 1, milli};
    case 1:
        return Festkomma{static_cast<double>(v), 0, milli};
    case 2:
        return Festkomma{v * 0.1, 1, milli};
    case 3:
        return Festkomma{v * 0.01, 2, milli};
    case 4:
        return Festkomma{static_cast<double>(v), 0, mikro};
    case 5:
        return Festkomma{v * 0.1, 1, mikro};
    case 6:
        return Festkomma{v * 0.01, 2, mikro};
    case 7:
        return Festkomma{v * 0.001, 3, mikro};
    default:
        return std::nullopt;
    }
}

bool IntervallGueltig(double tage, bool leitfaehigkeit) {
    // Comparing with nearbyint rejects fractions, so 365.5 fails. 730 passes only for
    // conductivity.
    return std::isfinite(tage) && tage >= 0 && tage == std::nearbyint(tage) &&
           tage <= (leitfaehigkeit ? 730 : 365);
}

int LidWortzahl(int laenge) {
    // Length 5 gives 2.5, which rounds to 2, so the fifth character is dropped. Length 7 gives
    // 3.5, which rounds to 4.
    return static_cast<int>(std::nearbyint(laenge / 2.0));
}

std::vector<uint16_t> LidWorte(const QByteArray &kennung, int laenge) {
    const int woerter = LidWortzahl(laenge);
    std::vector<uint16_t> worte(static_cast<std::size_t>(woerter), 0);
    // An empty or all-blank identifier returns zero words rather than words filled with blanks.
    if (kennung.trimmed().isEmpty()) {
        return worte;
    }
    auto zeichen = [&](int i) -> uint8_t {
        // Positions beyond the identifier read as blanks.
        return i < kennung.size() ? static_cast<uint8_t>(kennung[i]) : static_cast<uint8_t>(' ');
    };
    for (int j = 0; j < woerter; ++j) {
        worte[static_cast<std::size_t>(j)] =
            static_cast<uint16_t>(zeichen(2 * j) | (zeichen(2 * j + 1) << 8));
    }
    return worte;
}

} // namespace encoders
