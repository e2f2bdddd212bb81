#include "instrument/Kanaltexte.h"

#include "bus/Zugriff.h"
#include "dienste/Geraetedienst.h"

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
    dienste::Kanalkennung c;
    c.messartcode = d.Messartcode[k];
    c.einheitcode = d.Einheitcode[k];
    dienste::Geraetedienst(dienste::Zugang(d.Basisadresse)).LiesKanaltexte(k, c);
    d.Messartcode[k] = c.messartcode;
    d.Einheitcode[k] = c.einheitcode;
    d.Einheit[k] = bus::HoleEinheit(d.Einheitcode[k]);
    d.Messart[k] = bus::HoleMessart(d.Messartcode[k]);
}

} // namespace instrument
