#include "instrument/Korrektur.h"

#include "bus/BusBibliothek.h"
#include "bus/Zugriff.h"
#include "texts/Texte.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"

#include <utility>

namespace instrument {

namespace {
enum : int16_t {
    SteigungLesen = 214,
    SteigungSchreiben = 215,
    OffsetLesen = 216,
    OffsetSchreiben = 217,
};
} // namespace

bool CheckKorr(const Geraetedaten &d) {
    return PruefeKorrektur(d) != Korrekturstand::Frei;
}

Korrekturstand PruefeKorrektur(const Geraetedaten &d) {
    if (d.Basisadresse <= 0) {
        return Korrekturstand::Aktiv;
    }
    auto &bus = bus::Bus();
    // A check that cannot read or clear a correction stops the caller, once
    // reported: a curve written over an unknown correction is a wrong curve.
    auto fehler = [](int16_t code) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, ui::Produktname(), bus::HoleFehlertext(code));
        return code == bus::ErgKeineAntwort22 || code == bus::ErgKeineAntwort
                   ? Korrekturstand::Stumm
                   : Korrekturstand::Busfehler;
    };
    bool geloescht = false;
    for (;;) {
        double wert = 0;
        int32_t daten = 0;
        int16_t r = bus.VXTransmit(d.Basisadresse, SteigungLesen, bus::BusStatus, wert, daten);
        if (r < 0 && r != bus::ErgNichtVorhanden) {
            return fehler(r);
        }
        const bool steigung = r >= 0 && wert != 0;
        wert = 0;
        r = bus.VXTransmit(d.Basisadresse, OffsetLesen, bus::BusStatus, wert, daten);
        if (r < 0 && r != bus::ErgNichtVorhanden) {
            return fehler(r);
        }
        const bool offset = r >= 0 && wert != 0;
        if (!steigung && !offset) {
            return Korrekturstand::Frei;
        }
        if (geloescht) {
            // The instrument took the zeros and kept a correction all the same.
            return fehler(bus::ErgGeaendert);
        }
        if (!ui::dialoge().FrageJaNein(ui::Produktname(), texts::HoleText(773))) {
            return Korrekturstand::Aktiv;
        }
        // Both are cleared; one the instrument does not have may refuse,
        // one that holds a correction may not.
        for (const auto &[da, befehl] :
             {std::pair{steigung, SteigungSchreiben}, std::pair{offset, OffsetSchreiben}}) {
            wert = 0;
            r = bus.VXTransmit(d.Basisadresse, befehl, bus::BusStatus, wert, daten);
            if (r < 0 && r != bus::ErgGeaendert && (da || r != bus::ErgNichtVorhanden)) {
                return fehler(r);
            }
        }
        geloescht = true;
    }
}

} // namespace instrument
