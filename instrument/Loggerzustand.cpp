/*
 * Reads and changes the instrument's logger state through the device service and mirrors it into
 * Geraetedaten. LeseLoggerzustand refreshes all logger fields, while CheckLoggerDaten and
 * LoggerSperrt set only the records flag. Clearing and deactivating end with a fresh read, so the
 * window's picture follows the instrument.
 */
#include "instrument/Loggerzustand.h"

#include "bus/Zugriff.h"
#include "dienste/Geraetedienst.h"
#include "dienste/Schreibschutz.h"
#include "texts/Texte.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"

#include <algorithm>

namespace instrument {

namespace {
dienste::Geraetedienst Dienst(const Geraetedaten &d) {
    return dienste::Geraetedienst(dienste::Zugang(d.Basisadresse));
}
} // namespace

int32_t LeseLoggerzustand(Geraetedaten &d) {
    // Cleared first, so any early return leaves the window seeing no logger and no active
    // recording.
    d.IsLogger = false;
    d.IsAktiv = false;
    if (d.Basisadresse <= 0) {
        return 0;
    }
    // Each field takes what the query got before it stopped.
    const dienste::Loggerstand s = Dienst(d).LiesLoggerstand();
    if (!s.logger) {
        if (s.code == bus::ErgNichtVorhanden) {
            d.Info_Datensaetze = 0;
        }
        return 0;
    }
    d.IsLogger = true;
    d.LoggerAktiviert = s.aktiviert;
    if (!s.aktiviert) {
        d.Info_Datensaetze = 0;
        return 0;
    }
    if (!s.zyklisch) {
        return 0;
    }
    d.LoggerZyklisch = *s.zyklisch;
    if (*s.zyklisch) {
        if (!s.zykluszeit) {
            return 0;
        }
        d.LoggerZykluszeit = *s.zykluszeit;
    }
    if (!s.status) {
        return 0;
    }
    d.LoggerStatus = *s.status;
    // Status 0 and status 7 both count as not recording; every other status counts as recording.
    d.IsAktiv = *s.status != 0 && *s.status != 7;
    if (!s.kanalanzahl) {
        return 0;
    }
    // The rule of the opening holds here too: an instrument reporting no
    // channel has one. Channels beyond those identified have no resolution,
    // range or unit to show them with, and the per-channel arrays end there.
    const int identifiziert = static_cast<int>(d.Dezimalstellen.size()) - 1;
    // Example: with arrays for four channels (size 5), a reported 0 becomes 1 and a reported 9
    // becomes 4; with no arrays at all the count is 1.
    d.Kanalanzahl = std::clamp<int32_t>(*s.kanalanzahl, 1, std::max(1, identifiziert));
    if (*s.zyklisch) {
        if (!s.datensaetze) {
            return 0;
        }
        d.Info_Datensaetze = *s.datensaetze;
    }
    // For a non-cyclic logger the count is not queried, so the value held from an earlier read is
    // returned.
    return d.Info_Datensaetze;
}

bool CheckLoggerDaten(Geraetedaten &d) {
    if (d.Basisadresse <= 0) {
        return d.LoggerDatenVorhanden = false;
    }
    int32_t anzahl = 0;
    const int16_t r = Dienst(d).LiesDatensaetze(anzahl, false);
    d.LoggerDatenVorhanden = r >= 0 && anzahl != 0;
    return d.LoggerDatenVorhanden;
}

bool LoggerSperrt(Geraetedaten &d, int textNr) {
    dienste::Ergebnis e;
    dienste::LoggerPruefen(dienste::Zugang(d.Basisadresse), {}, e);
    // A logger that was not reached blocks the write without a message here.
    if (e.sperre == dienste::Sperre::NichtErreicht) {
        return true;
    }
    if (e.sperre == dienste::Sperre::Busfehler) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, ui::Produktname(), bus::HoleFehlertext(e.code));
        return true;
    }
    d.LoggerDatenVorhanden = e.sperre == dienste::Sperre::LoggerDaten;
    if (d.LoggerDatenVorhanden) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, ui::Produktname(), texts::HoleText(textNr));
    }
    return d.LoggerDatenVorhanden;
}

void LoggerClear(Geraetedaten &d) {
    const int16_t r = Dienst(d).LoggerLoeschen();
    if (r < 0) {
        ui::dialoge().Meldung(ui::Symbol::Information,
                              d.Titel + QStringLiteral(": ") + texts::HoleText(322),
                              bus::HoleFehlertext(r));
    }
    // The state is reread even after a failure, so the window shows what the instrument now holds.
    LeseLoggerzustand(d);
}

void LoggerDeactivate(Geraetedaten &d) {
    const int16_t r = Dienst(d).LoggerDeaktivieren();
    if (r < 0) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, texts::HoleText(454), bus::HoleFehlertext(r));
        // On failure the state is not reread and stays as it was.
        return;
    }
    LeseLoggerzustand(d);
}

} // namespace instrument
