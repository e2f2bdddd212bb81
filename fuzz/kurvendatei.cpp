// Curve and configuration files are whatever lies on the technician's disk.
// The window reads them through the code page and tries every reader the
// file kind allows, so each reader gets every input. A file written back
// from what was read must read again to as many points.
#include "files/Kurvendatei.h"
#include "ui/Codepage.h"

#include <cstddef>
#include <cstdint>

namespace {

void GleichePunkte(const std::vector<files::Kurvenpunkt> &a,
                   const std::vector<files::Kurvenpunkt> &b) {
    if (a.size() != b.size()) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = ui::AusCodepage(
        QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)),
        ui::Codepage::Westeuropa1252);
    const int art = files::Dateiart(text);
    if (art != 0 && art != 1 && art != 2 && art != 7) {
        __builtin_trap();
    }

    const files::Gelesen t = files::LiesTemperaturkurve(text);
    if (!t.unbekannt && t.laufzeitfehler == 0 && t.datenErreicht) {
        files::Temperaturkurve k;
        k.punkte = t.punkte;
        k.referenzen = t.referenzen.value_or(std::vector<files::Referenzzeile>{});
        GleichePunkte(files::LiesTemperaturkurve(files::TemperaturkurveText({}, k)).punkte,
                      t.punkte);
    }

    files::LiesFeuchtekurve(text);

    encoders::Druckkonfiguration d;
    files::LiesDruck(text, d);
    return 0;
}
