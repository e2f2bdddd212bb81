#include "instrument/Loggerzustand.h"

#include "bus/BusBibliothek.h"
#include "bus/Zugriff.h"
#include "dienste/Schreibschutz.h"
#include "texts/Texte.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"

#include <algorithm>

namespace instrument {

namespace {
enum : int16_t {
    SchalterLesen = 32,
    SchalterSchreiben = 160,
    Kanalzahl = 208,
    Zykluszeit = 225,
    LoggerLoeschen = 227,
    Datensaetze = 228,
    Zustandscode = 229,
};
constexpr double SchalterLogger = 50;
constexpr double SchalterZyklisch = 51;
} // namespace

int32_t LeseLoggerzustand(Geraetedaten &d) {
    d.IsLogger = false;
    d.IsAktiv = false;
    if (d.Basisadresse <= 0) {
        return 0;
    }
    auto &bus = bus::Bus();
    double wert = SchalterLogger;
    int32_t daten = 0;
    int16_t r = bus.VXTransmit(d.Basisadresse, SchalterLesen, bus::BusStatus, wert, daten);
    if (r == bus::ErgNichtVorhanden) {
        d.Info_Datensaetze = 0;
        return 0;
    }
    if (r != 0) {
        return 0;
    }
    d.IsLogger = true;
    if (daten == 0) {
        d.LoggerAktiviert = false;
        d.Info_Datensaetze = 0;
        return 0;
    }
    d.LoggerAktiviert = true;
    wert = SchalterZyklisch;
    daten = 0;
    if (bus.VXTransmit(d.Basisadresse, SchalterLesen, bus::BusStatus, wert, daten) != 0) {
        return 0;
    }
    if (daten == 1) {
        d.LoggerZyklisch = true;
        if (bus.VXTransmit(d.Basisadresse, Zykluszeit, bus::BusStatus, wert, daten) != 0) {
            return 0;
        }
        d.LoggerZykluszeit = daten;
    } else {
        d.LoggerZyklisch = false;
    }
    if (bus.VXTransmit(d.Basisadresse, Zustandscode, bus::BusStatus, wert, daten) != 0) {
        return 0;
    }
    d.LoggerStatus = daten;
    d.IsAktiv = daten != 0 && daten != 7;
    if (bus.VXTransmit(d.Basisadresse, Kanalzahl, bus::BusStatus, wert, daten) != 0) {
        return 0;
    }
    // The rule of the opening holds here too: an instrument reporting no
    // channel has one. Channels beyond those identified have no resolution,
    // range or unit to show them with, and the per-channel arrays end there.
    const int identifiziert = static_cast<int>(d.Dezimalstellen.size()) - 1;
    d.Kanalanzahl = std::clamp<int32_t>(daten, 1, std::max(1, identifiziert));
    if (d.LoggerZyklisch) {
        if (bus.VXTransmit(d.Basisadresse, Datensaetze, bus::BusStatus, wert, daten) != 0) {
            return 0;
        }
        d.Info_Datensaetze = daten;
    }
    return d.Info_Datensaetze;
}

bool CheckLoggerDaten(Geraetedaten &d) {
    if (d.Basisadresse <= 0) {
        return d.LoggerDatenVorhanden = false;
    }
    int16_t status = 0;
    double wert = 0;
    int32_t daten = 0;
    const int16_t r = bus::Bus().VXTransmit(d.Basisadresse, Datensaetze, status, wert, daten);
    d.LoggerDatenVorhanden = r >= 0 && daten != 0;
    return d.LoggerDatenVorhanden;
}

bool LoggerSperrt(Geraetedaten &d, int textNr) {
    dienste::Ergebnis e;
    dienste::LoggerPruefen(dienste::Zugang(d.Basisadresse), {}, e);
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
    double wert = 0;
    int32_t daten = 7;
    const int16_t r =
        bus::Bus().VXTransmit(d.Basisadresse, LoggerLoeschen, bus::BusStatus, wert, daten);
    if (r < 0) {
        ui::dialoge().Meldung(ui::Symbol::Information,
                              d.Titel + QStringLiteral(": ") + texts::HoleText(322),
                              bus::HoleFehlertext(r));
    }
    LeseLoggerzustand(d);
}

void LoggerDeactivate(Geraetedaten &d) {
    double wert = SchalterLogger;
    int32_t daten = 0;
    const int16_t r =
        bus::Bus().VXTransmit(d.Basisadresse, SchalterSchreiben, bus::BusStatus, wert, daten);
    if (r < 0) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, texts::HoleText(454), bus::HoleFehlertext(r));
        return;
    }
    LeseLoggerzustand(d);
}

} // namespace instrument
