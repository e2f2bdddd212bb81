// The material selection of a material-moisture meter: the group counts
// that number the materials, the favourites and the material in use.
#pragma once

#include "dienste/Schreibschutz.h"
#include "dienste/Zugang.h"

#include <array>
#include <optional>
#include <utility>

namespace dienste {

// What the instrument said; a field is empty where its read failed or where
// the mode makes it pointless.
struct Materialstand {
    std::array<std::optional<int32_t>, 4> gruppen; // H, B, P, S
    std::optional<int32_t> anwenderkurven;
    std::optional<int32_t> favoritenzahl;
    // Without favourites (count 0): the material in use.
    std::optional<int32_t> material;
    // With 1 .. 8 favourites: each favourite and the one in use.
    std::array<std::optional<int32_t>, 8> favoriten;
    std::optional<int32_t> favorit;
    // A favourite count the instrument cannot hold (9 or more).
    bool favoritenzahlFalsch = false;
};

enum class Materialfeld { Favoritenzahl, Favorit, FavoritAktuell, MaterialAktuell };

class Materialdienst {
public:
    explicit Materialdienst(Zugang zugang) : m_zugang(zugang) {}

    Materialstand LiesStand() const;
    // The favourite count alone (the mode: 0 without favourites).
    int16_t LiesFavoritenzahl(int32_t &anzahl) const;
    // One choice; `favorit` numbers the favourite (0 .. 7) for Favorit.
    // Refused while the logger holds records.
    Ergebnis Schreibe(Materialfeld feld, int32_t wert, const Schutzfreigabe &freigabe,
                      int favorit = 0) const;

    static constexpr int Favoriten = 8;
    // The field (and favourite) the parameter of a write stands for, as the
    // journal names it ("P<n>"); none for a parameter no write uses.
    static std::optional<std::pair<Materialfeld, int>> FeldVon(int parameter);

private:
    Zugang m_zugang;
};

} // namespace dienste
