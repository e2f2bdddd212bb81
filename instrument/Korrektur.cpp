#include "instrument/Korrektur.h"

#include "bus/BusBibliothek.h"
#include "texts/Texte.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"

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
    auto &bus = bus::Bus();
    for (;;) {
        double wert = 0;
        int32_t daten = 0;
        int16_t r = bus.VXTransmit(d.Basisadresse, SteigungLesen, bus::BusStatus, wert, daten);
        const bool steigung = r >= 0 && wert != 0;
        wert = 0;
        r = bus.VXTransmit(d.Basisadresse, OffsetLesen, bus::BusStatus, wert, daten);
        const bool offset = r == 0 && wert != 0;
        if (!steigung && !offset) {
            return false;
        }
        if (!ui::dialoge().FrageJaNein(ui::Produktname(), texts::HoleText(773))) {
            return true;
        }
        wert = 0;
        bus.VXTransmit(d.Basisadresse, SteigungSchreiben, bus::BusStatus, wert, daten);
        wert = 0;
        bus.VXTransmit(d.Basisadresse, OffsetSchreiben, bus::BusStatus, wert, daten);
    }
}

} // namespace instrument
