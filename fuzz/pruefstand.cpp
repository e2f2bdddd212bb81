// Bench descriptions come from files the user names on the command line;
// whatever the loader accepts, the bench must then answer a scan and a
// command to every instrument without faulting.
#include "buslib/PruefstandLaden.h"
#include "ui/Uhr.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Described line times would otherwise be slept through.
    static ui::TestUhr uhr;
    static const bool gesetzt = (ui::SetzeUhr(&uhr), true);
    (void)gesetzt;
    const auto geladen = buslib::PruefstandAusJson(
        QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    if (!geladen.Stand) {
        if (geladen.Fehler.isEmpty()) {
            __builtin_trap(); // a refusal must say why
        }
        return 0;
    }
    buslib::Pruefstand &s = *geladen.Stand;
    if (s.VXOpenCom(s.Busschnittstelle, 4800, 8) != 0) {
        return 0;
    }
    s.VXSysinit(0);
    for (const auto &[adresse, geraet] : s.Geraete()) {
        (void)geraet;
        for (const int16_t befehl : {0, 12, 199, 202, 228, 233, 248}) {
            int16_t status = 0;
            double wert = 0;
            int32_t daten = 0;
            s.VXTransmit(adresse, befehl, status, wert, daten);
        }
    }
    return 0;
}
