#include "instrument/Kanaltexte.h"

#include "bus/Zugriff.h"

namespace instrument {

QString Messbereich(const Geraetedaten &d, int k) {
    return bus::FormatDezimal(d.BereichMin[k], d.Dezimalstellen[k]) + QStringLiteral("..") +
           bus::FormatDezimal(d.BereichMax[k], d.Dezimalstellen[k]) + QLatin1Char(' ') +
           d.Einheit[k];
}

} // namespace instrument
