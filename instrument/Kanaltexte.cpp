/*
 * Channel texts for a window: a channel's measuring range, a fresh read of a channel's measurand
 * and unit through the device service, and the fixed list of pressure-parameter names.
 */
#include "instrument/Kanaltexte.h"

#include "bus/Zugriff.h"
#include "dienste/Geraetedienst.h"
#include "texts/Texte.h"

namespace instrument {

// k must lie within 1..Kanalanzahl, because the per-channel arrays are read directly.
QString Messbereich(const Geraetedaten &d, int k) {
    return bus::FormatDezimal(d.BereichMin[k], d.Dezimalstellen[k]) + QStringLiteral("..") +
           bus::FormatDezimal(d.BereichMax[k], d.Dezimalstellen[k]) + QLatin1Char(' ') +
           d.Einheit[k];
}

void KanalNeuLesen(Geraetedaten &d, int k) {
    // Without an address the window is passive and has nothing to ask; an index outside the arrays
    // also leaves the data unchanged.
    if (d.Basisadresse <= 0 || k < 1 || k >= d.Messart.size() || k >= d.Einheit.size()) {
        return;
    }
    dienste::Kanalkennung c;
    // The known codes go in first, so a field the read cannot fill comes back as it was.
    c.messartcode = d.Messartcode[k];
    c.einheitcode = d.Einheitcode[k];
    dienste::Geraetedienst(dienste::Zugang(d.Basisadresse)).LiesKanaltexte(k, c);
    d.Messartcode[k] = c.messartcode;
    d.Einheitcode[k] = c.einheitcode;
    d.Einheit[k] = bus::HoleEinheit(d.Einheitcode[k]);
    d.Messart[k] = bus::HoleMessart(d.Messartcode[k]);
}

QStringList Druckparameternamen() {
    using texts::HoleText;
    const QString dezimal = HoleText(920);
    // The list is positional: text 610 appears three times, and the decimal text appears twice
    // with different suffixes.
    return {HoleText(603),
            HoleText(604),
            HoleText(608),
            HoleText(610),
            HoleText(612),
            dezimal + QStringLiteral(" (dp user)"),
            HoleText(614),
            HoleText(615),
            HoleText(620),
            HoleText(624),
            HoleText(610),
            HoleText(610),
            HoleText(634),
            HoleText(635),
            HoleText(636),
            HoleText(637),
            dezimal + QStringLiteral(" (dP)"),
            HoleText(638)};
}

} // namespace instrument
