// The logger identifiers: the texts a logger keeps for its measuring
// points, read as one string, written word by word into parameter set 1.
#pragma once

#include "dienste/Schreibschutz.h"
#include "dienste/Zugang.h"

#include <QByteArray>

#include <vector>

namespace dienste {

struct Kennungslesen {
    int16_t code = 0;
    // Where the read stopped: 1 the count, 2 the length, 3 a size the
    // receive buffer cannot hold, 4 the texts; 0 when it came through.
    int stufe = 0;
    int32_t anzahl = 0;
    int32_t laenge = 0;
    // Each identifier in the instrument's code page, `laenge` bytes.
    std::vector<QByteArray> kennungen;
};

struct Kennungsschreiben : Ergebnis {
    // Items are the words: index (i - 1) * words + j for word j of entry i;
    // a clipped word holds the word the instrument kept.
    // Where the sequence failed: 1 the set selection, 2 the enable code,
    // 4 the return to the standard set; 0 when it did not.
    int punkt = 0;
    int16_t abbruch = 0;
    int woerter = 0;
};

class Kennungsdienst {
public:
    explicit Kennungsdienst(Zugang zugang) : m_zugang(zugang) {}

    static constexpr int Puffergroesse = 1001;
    // Parameters of set 1 the identifiers may use: below the write enable.
    static constexpr int LetzterParameter = 248;

    Kennungslesen Lies() const;
    // Writes every identifier (in the instrument's code page) under the
    // write-enable code, after the logger guard; the instrument goes back to
    // its standard set at the end, also after a failure.
    Kennungsschreiben Schreibe(const std::vector<QByteArray> &kennungen, int laenge,
                               int32_t freigabecode, const Schutzfreigabe &freigabe,
                               Fortschritt &fortschritt) const;

private:
    Zugang m_zugang;
};

} // namespace dienste
