#include "curves/Abweichung.h"

#include "curves/Kurvenmathe.h"
#include "curves/Normkennlinien.h"

#include <cmath>
#include <limits>

namespace curves {

double Pt100Temperatur(double r) {
    // A little beyond the standard's range, where the formula still holds,
    // so that an adjusted curve's end points keep their deviation.
    double unten = NormMin - 50;
    double oben = NormMax + 50;
    if (!std::isfinite(r) || r < Pt100EN(unten) || r > Pt100EN(oben)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // The standard rises throughout; halving reaches a nanokelvin
    // in some forty steps.
    while (oben - unten > 1e-10) {
        const double mitte = (unten + oben) / 2;
        (Pt100EN(mitte) < r ? unten : oben) = mitte;
    }
    return (unten + oben) / 2;
}

std::vector<Abweichungspunkt> AbweichungVonPt100(const Kennlinie &kurve) {
    std::vector<Abweichungspunkt> punkte;
    for (int i = 0; i < kurve.anzahl && i < MaxPunkte; ++i) {
        const double r = kurve.widerstand[static_cast<std::size_t>(i)];
        const double t = kurve.temperatur[static_cast<std::size_t>(i)];
        const double norm = Pt100Temperatur(r);
        if (r == UNBEKANNT || t == UNBEKANNT || !std::isfinite(t) || !std::isfinite(norm)) {
            continue;
        }
        punkte.push_back({t, t - norm});
    }
    return punkte;
}

std::vector<double> Residuen(const std::vector<Referenz> &referenzen, const Kennlinie &kurve) {
    std::vector<double> r;
    for (const Referenz &ref : referenzen) {
        const Interpolation i = Lin64TausR(kurve, ref.widerstand);
        r.push_back(i.fehler == Fehler::Keiner ? RundeDezimal(ref.tSoll - i.wert, 3)
                                               : std::numeric_limits<double>::quiet_NaN());
    }
    return r;
}

} // namespace curves
