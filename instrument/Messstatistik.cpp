/*
 * Sums up each column of a record over a range of records, skipping error codes and cells that are
 * not finite numbers.
 */
#include "instrument/Messstatistik.h"

#include "bus/Zugriff.h"

#include <algorithm>
#include <cmath>

namespace instrument {

QVector<Spaltenstatistik> Statistik(const Messaufzeichnung &a, int von, int bis) {
    QVector<Spaltenstatistik> spalten(a.Kanalzahl());
    von = std::max(von, 1);
    // The range is clipped to 1..Datensaetze(). If nothing is left, each column keeps Anzahl 0 and
    // NaN values.
    bis = std::min(bis, a.Datensaetze());
    for (int k = 1; k <= a.Kanalzahl(); ++k) {
        Spaltenstatistik &s = spalten[k - 1];
        double summe = 0;
        for (int i = von; i <= bis; ++i) {
            const double w = a.Wert(i, k);
            if (!std::isfinite(w) || w > bus::MesswertFehlergrenze) {
                continue;
            }
            s.Minimum = s.Anzahl == 0 ? w : std::min(s.Minimum, w);
            s.Maximum = s.Anzahl == 0 ? w : std::max(s.Maximum, w);
            summe += w;
            ++s.Anzahl;
        }
        if (s.Anzahl > 0) {
            // Never outside the values it averages, whatever the rounding.
            s.Mittelwert = std::clamp(summe / s.Anzahl, s.Minimum, s.Maximum);
        }
    }
    return spalten;
}

} // namespace instrument
