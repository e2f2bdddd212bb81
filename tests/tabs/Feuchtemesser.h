// A material-moisture meter for the bench, with its user curves filled in,
// shared by the tests that read and write them.
#pragma once

#include "encoders/Feuchte.h"

#include <QByteArray>

namespace testhilfe {

inline constexpr double Punkte[encoders::FeuchtePunkte] = {
    -0.49, 0.66,  2.67,  4.50,  6.51,  8.35,  10.35, 12.19, 14.20, 16.03,
    18.04, 19.87, 21.88, 23.71, 25.72, 27.55, 29.56, 31.39, 32.55, 33.40};

// A meter with `kurven` curves "USr.k", wet 20, dry 8, curve 1 on the wood
// compensation and the others on 100, and the factory points.
inline QByteArray Feuchtemesser(int kurven, const QByteArray &weitere = {}) {
    using namespace encoders;
    QByteArray p = R"("16": )" + QByteArray::number(kurven) + R"(, "9": 100, "10": 45000)";
    auto wort = [&p](int n, int32_t w) {
        p += ", \"" + QByteArray::number(n) + "\": " + QByteArray::number(w & 0xFFFF);
    };
    for (int k = 0; k < kurven; ++k) {
        const auto name = NameZuWorten("USr." + QByteArray::number(k + 1));
        for (int i = 0; i < 3; ++i) {
            wort(FeuchteName(k) + i, name[i]);
        }
        wort(FeuchteNass(k), 2000);
        wort(FeuchteTrocken(k), 800);
        wort(FeuchteKompensation(k), k == 0 ? HolzKompensation : 100);
        for (int j = 1; j <= FeuchtePunkte; ++j) {
            int32_t w = 0;
            Hundertstel(Punkte[j - 1], -32768, 32767, true, w);
            wort(FeuchtePunktX(k, j), w);
            wort(FeuchtePunktY(k, j), w);
        }
    }
    return R"("Typkennung": "0x92810002", "Firmware": 21, "Freigabecode": 4711, "Parameter": {)" +
           p + R"(}, "Kanaele": [{"Messart": 16, "Einheit": 4, "Dezimalstellen": 1, "Min": 0,
           "Max": 100, "Nennwert": 14.2}])" +
           weitere;
}

} // namespace testhilfe
