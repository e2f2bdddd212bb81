/*
 * Reads the material selection of an instrument parameter by parameter and writes one of its
 * fields at a time. LiesStand reads the group counts and the favourite count, and that count
 * decides which further parameters are read. Schreibe runs the logger guard, maps the field to its
 * parameter, journals the old and new value under "materials" and then writes. FeldVon maps a
 * parameter number back to its field, for journal entries that name it as "P<n>".
 */
#include "dienste/Materialdienst.h"

#include "bus/Zugriff.h"
#include "dienste/Schreibjournal.h"

namespace dienste {

namespace {
constexpr int ZahlH = 12;
constexpr int ZahlUsr = 16;
constexpr int Favoritenzahl = 17;
constexpr int ErsterFavorit = 18;
constexpr int FavoritAktuell = 26;
constexpr int MaterialAktuell = 27;
// More favourites than the instrument has places for.
constexpr int32_t FalscheFavoritenzahl = 9;
} // namespace

Materialstand Materialdienst::LiesStand() const {
    Materialstand s;
    // Only a code of exactly 0 counts as a read here; any other code leaves the field empty.
    auto lies = [this](int p) -> std::optional<int32_t> {
        int32_t wort = 0;
        if (m_zugang.LiesParameter(p, wort) == 0) {
            return wort;
        }
        return std::nullopt;
    };
    // The groups sit in consecutive parameters, so the four of them are parameters 12 to 15.
    for (size_t g = 0; g < s.gruppen.size(); ++g) {
        s.gruppen[g] = lies(ZahlH + static_cast<int>(g));
    }
    s.anwenderkurven = lies(ZahlUsr);
    s.favoritenzahl = lies(Favoritenzahl);
    if (!s.favoritenzahl) {
        return s;
    }
    const int32_t f = *s.favoritenzahl;
    // Example: a count of 3 reads all eight favourite parameters 18 to 25 and then 26; a count of
    // 0 reads only 27; a count of 9 or more only sets the flag.
    if (f >= FalscheFavoritenzahl) {
        s.favoritenzahlFalsch = true;
    } else if (f < 1) {
        s.material = lies(MaterialAktuell);
    } else {
        for (int k = 0; k < Favoriten; ++k) {
            s.favoriten[static_cast<size_t>(k)] = lies(ErsterFavorit + k);
        }
        s.favorit = lies(FavoritAktuell);
    }
    return s;
}

// This is the inverse of the switch in Schreibe: parameter 21, for instance, gives Favorit with
// index 3.
std::optional<std::pair<Materialfeld, int>> Materialdienst::FeldVon(int parameter) {
    if (parameter == Favoritenzahl) {
        return std::pair{Materialfeld::Favoritenzahl, 0};
    }
    if (parameter >= ErsterFavorit && parameter < ErsterFavorit + Favoriten) {
        return std::pair{Materialfeld::Favorit, parameter - ErsterFavorit};
    }
    if (parameter == FavoritAktuell) {
        return std::pair{Materialfeld::FavoritAktuell, 0};
    }
    if (parameter == MaterialAktuell) {
        return std::pair{Materialfeld::MaterialAktuell, 0};
    }
    return std::nullopt;
}

int16_t Materialdienst::LiesFavoritenzahl(int32_t &anzahl) const {
    return m_zugang.LiesParameter(Favoritenzahl, anzahl);
}

Ergebnis Materialdienst::Schreibe(Materialfeld feld, int32_t wert, const Schutzfreigabe &freigabe,
                                  int favorit) const {
    Ergebnis e;
    LoggerPruefen(m_zugang, freigabe, e);
    if (e.sperre != Sperre::Keine) {
        return e;
    }
    int p = MaterialAktuell;
    switch (feld) {
    case Materialfeld::Favoritenzahl:
        p = Favoritenzahl;
        break;
    case Materialfeld::Favorit:
        // `favorit` is used as given, so parameter 18 + favorit lands in 18 to 25 only for 0 to 7.
        p = ErsterFavorit + favorit;
        break;
    case Materialfeld::FavoritAktuell:
        p = FavoritAktuell;
        break;
    case Materialfeld::MaterialAktuell:
        break;
    }
    QString vorher;
    // The old value is read only when a journal is installed; a failed read is kept as "---".
    if (Journal()) {
        int32_t alt = 0;
        vorher = m_zugang.LiesParameter(p, alt) >= 0 ? QString::number(alt) : QStringLiteral("---");
    }
    Journalvorgang journal(
        QStringLiteral("materials"), m_zugang.Adresse(),
        {Journalpunkt(QStringLiteral("P%1").arg(p), vorher, QString::number(wert))});
    if (journal.Verweigert()) {
        e.code = bus::ErgKeinJournal;
        return e;
    }
    Posten posten;
    posten.index = p;
    posten.geschrieben = wert;
    posten.code = m_zugang.SchreibeParameter(p, wert);
    posten.ausgang = AusgangVon(posten.code);
    e.Nimm(posten);
    // When the code is not negative, the journal records the written value as what the instrument
    // now holds; nothing is read back.
    journal.Posten(0, posten.code,
                   posten.code >= 0 ? QString::number(wert) : QStringLiteral("---"));
    journal.Ende(e.code);
    return e;
}

} // namespace dienste
