/*
 * Fills the deviation plot: each stored and grid curve becomes points of its deviation from the
 * Pt100 standard, and each reference becomes a point at its set temperature.
 */
#include "tabs/Abweichungsdiagramm.h"

#include "curves/Kurvenmathe.h"
#include "texts/Texte.h"

#include <QtCharts/QValueAxis>

#include <cmath>

namespace tabs {

namespace {
// One point per entry of AbweichungVonPt100: temperature across, deviation in kelvin up.
QList<QPointF> Abweichung(const curves::Kennlinie &kurve) {
    QList<QPointF> p;
    for (const curves::Abweichungspunkt &a : curves::AbweichungVonPt100(kurve)) {
        p.append({a.temperatur, a.kelvin});
    }
    return p;
}
} // namespace

Abweichungsdiagramm::Abweichungsdiagramm(QWidget *eltern)
    : Kurvendiagramm(QStringLiteral("cht_64Abweichung"), 550,
                     {curves::NormMin, curves::NormMax, -0.1, 0.1}, 0.01, eltern) {
    Stellen(0, 3);
    Beschriften();
}

void Abweichungsdiagramm::Beschriften() {
    Kurvendiagramm::Beschriften();
    Achsentitel(QStringLiteral("°C"), texts::HoleText(550));
}

void Abweichungsdiagramm::Zeigen(const curves::Kennlinie &gespeichert,
                                 const curves::Kennlinie &gitter,
                                 const std::vector<curves::Referenz> &referenzen) {
    QList<QPointF> refs;
    for (const curves::Referenz &r : referenzen) {
        // A reference whose resistance gives 99.98 °C on the standard and whose T soll is 100
        // plots at 100 with +0.02 K; a non-finite standard temperature drops it.
        const double norm = curves::Pt100Temperatur(r.widerstand);
        if (std::isfinite(norm)) {
            refs.append({r.tSoll, r.tSoll - norm});
        }
    }
    Kurvendiagramm::Zeigen(Abweichung(gespeichert), Abweichung(gitter), refs);
}

} // namespace tabs
