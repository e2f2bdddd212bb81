// Addresses as technicians type them: "3", "3,5,7-9".
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace cli {

// Each address once, in the order given; empty on anything else than bus
// addresses 1 .. 254, commas and ascending ranges.
std::optional<std::vector<int16_t>> LiesAdressliste(const QString &text);

} // namespace cli
