/*
 * Asks the instrument whether offset or scale corrections are active and, if the user agrees,
 * clears them. The check repeats until nothing is left to ask, a bus error occurs, or the user
 * declines.
 */
#include "instrument/Korrektur.h"

#include "bus/Zugriff.h"
#include "dienste/Schreibschutz.h"
#include "texts/Texte.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"

namespace instrument {

bool CheckKorr(const Geraetedaten &d) {
    return PruefeKorrektur(d) != Korrekturstand::Frei;
}

Korrekturstand PruefeKorrektur(const Geraetedaten &d) {
    // A window without an address cannot check, so it counts as having a correction that stays.
    if (d.Basisadresse <= 0) {
        return Korrekturstand::Aktiv;
    }
    const dienste::Zugang zugang(d.Basisadresse);
    dienste::Schutzfreigabe freigabe;
    for (;;) {
        dienste::Ergebnis e;
        dienste::KorrekturPruefen(zugang, freigabe, e);
        if (e.sperre == dienste::Sperre::Busfehler) {
            // A check that cannot read or clear a correction stops the
            // caller, once reported.
            ui::dialoge().Meldung(ui::Symbol::Warnung, ui::Produktname(),
                                  bus::HoleFehlertext(e.code));
            return e.code == bus::ErgKeineAntwort22 || e.code == bus::ErgKeineAntwort
                       ? Korrekturstand::Stumm
                       : Korrekturstand::Busfehler;
        }
        if (e.frage == dienste::Frage::Keine) {
            return Korrekturstand::Frei;
        }
        if (!ui::dialoge().FrageJaNein(ui::Produktname(), texts::HoleText(773))) {
            return Korrekturstand::Aktiv;
        }
        // On the next pass the service is asked to clear the corrections and check again; if they
        // remain, the user is asked once more.
        freigabe.korrekturenLoeschen = true;
    }
}

} // namespace instrument
