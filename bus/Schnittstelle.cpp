/*
 * Opens the serial port with a probe for the line setting, and closes it once no open window holds
 * a bus address.
 */
#include "bus/Schnittstelle.h"

#include "bus/BusBibliothek.h"
#include "bus/GeraeteTabelle.h"
#include "bus/Zugriff.h"
#include "bus/Zustand.h"
#include "ui/Rahmen.h"

namespace bus {

int16_t OeffnePort() {
    int16_t r = Bus().VXOpenCom(ComPort, 4800, 8);
    int16_t status = 0;
    double wert = 0;
    int32_t daten = 0;
    if (Bus().VXTransmit(1, 0, status, wert, daten) == ErgLeitungWechseln) {
        Bus().VXCloseCom();
        r = Bus().VXOpenCom(ComPort, 3840, 10);
    }
    return r;
}

void CheckSchnittstelle() {
    PortBelegt = false;
    // Slot 0 is never free but has base address 0, so it never counts; neither does a window
    // opened with address 0.
    for (const Slot &s : GeraeteTabelle) {
        if (!s.Frei && s.Basisadresse != 0) {
            PortBelegt = true;
        }
    }
    if (!PortBelegt) {
        Bus().VXCloseCom();
    }
    if (auto *r = ui::rahmen()) {
        r->SchnittstelleFreigeben(!PortBelegt);
    }
}

} // namespace bus
