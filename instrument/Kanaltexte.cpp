#include "instrument/Kanaltexte.h"

#include "bus/BusBibliothek.h"
#include "bus/Zugriff.h"

namespace instrument {

QString Messbereich(const Geraetedaten &d, int k) {
    return bus::FormatDezimal(d.BereichMin[k], d.Dezimalstellen[k]) + QStringLiteral("..") +
           bus::FormatDezimal(d.BereichMax[k], d.Dezimalstellen[k]) + QLatin1Char(' ') +
           d.Einheit[k];
}

void KanalNeuLesen(Geraetedaten &d, int k) {
    if (d.Basisadresse <= 0 || k < 1 || k >= d.Messart.size() || k >= d.Einheit.size()) {
        return;
    }
    constexpr int16_t MessartLesen = 199;
    constexpr int16_t EinheitLesen = 202;
    const int16_t adresse = d.Kanaladresse(k);
    double wert = 0;
    int32_t daten = 0;
    auto &bus = bus::Bus();
    if (bus.VXTransmit(adresse, MessartLesen, bus::BusStatus, wert, daten) == 0) {
        d.Messartcode[k] = daten;
    }
    if (bus.VXTransmit(adresse, EinheitLesen, bus::BusStatus, wert, daten) == 0) {
        d.Einheitcode[k] = daten;
    }
    d.Einheit[k] = bus::HoleEinheit(d.Einheitcode[k]);
    d.Messart[k] = bus::HoleMessart(d.Messartcode[k]);
}

} // namespace instrument
