/*
 * Parses typed lists of addresses and ascending ranges into bus addresses, keeping first-seen
 * order and dropping repeats.
 */
#include "cli/Adressliste.h"

#include <QStringList>

#include <algorithm>

namespace cli {

namespace {
constexpr int Hoechste = 254;

std::optional<int> Adresse(const QString &teil) {
    bool ok = false;
    const int a = teil.trimmed().toInt(&ok);
    if (!ok || a < 1 || a > Hoechste) {
        return std::nullopt;
    }
    return a;
}
} // namespace

// Each comma part is split at '-': one piece is a single address (first and last are the same),
// two are a range, more are refused. Example: "3,5,7-9,5" gives 3 5 7 8 9; "9-7", "3-", "1,,2" or
// 255 give nothing.
std::optional<std::vector<int16_t>> LiesAdressliste(const QString &text) {
    std::vector<int16_t> liste;
    if (text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    for (const QString &teil : text.split(QLatin1Char(','))) {
        const QStringList grenzen = teil.split(QLatin1Char('-'));
        if (grenzen.size() > 2) {
            return std::nullopt;
        }
        const std::optional<int> von = Adresse(grenzen.first());
        const std::optional<int> bis = Adresse(grenzen.last());
        if (!von || !bis || *bis < *von) {
            return std::nullopt;
        }
        for (int a = *von; a <= *bis; ++a) {
            if (std::find(liste.begin(), liste.end(), a) == liste.end()) {
                liste.push_back(static_cast<int16_t>(a));
            }
        }
    }
    return liste;
}

} // namespace cli
