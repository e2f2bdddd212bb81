// Benches of many alike handhelds, for tests and benchmarks that need more
// instruments than the default bench has: resistance thermometers with a
// user curve, one channel each, at addresses 1, 2, ... on port 2.
#pragma once

#include <QByteArray>
#include <QString>

namespace testhilfe {

inline QByteArray Thermometerbank(int anzahl, int punkte = 50, int transaktionMs = 0) {
    QString kurve;
    for (int i = 0; i < punkte; ++i) {
        // A Pt100-like line from -200 to 700 °C in even steps, ascending in
        // resistance and below the 400 ohm the curve editor accepts.
        const double t = -200.0 + i * (900.0 / qMax(1, punkte - 1));
        const double r = 100.0 * (1.0 + 0.00385 * t);
        kurve += QStringLiteral("%1[%2, %3]")
                     .arg(i ? QStringLiteral(", ") : QString())
                     .arg(r, 0, 'f', 4)
                     .arg(t, 0, 'f', 2);
    }
    QString geraete;
    for (int a = 1; a <= anzahl; ++a) {
        geraete += QStringLiteral(R"(%1{"Adresse": %2, "Typkennung": "0x3251%3", "Firmware": 15,
            "Geraetecode": 64, "Freigabecode": 4711, "Parameter": {"0": 0},
            "Anwenderkennlinie": {"Geaendert": "2025-09-16T10:42:00", "Punkte": [%4]},
            "Kanaele": [{"Messart": 1, "Einheit": 1, "Dezimalstellen": 3, "Min": -200,
                         "Max": 850, "Nennwert": 21.5, "Schwankung": 0.05, "PeriodeS": 90,
                         "Alarm": {"Min": 0, "Max": 100, "Verzoegerung": 2},
                         "Offset": 0, "Steigung": 0}]})")
                       .arg(a > 1 ? QStringLiteral(",\n") : QString())
                       .arg(a)
                       .arg(a, 4, 16, QLatin1Char('0'))
                       .arg(kurve);
    }
    return QStringLiteral(R"({"Schnittstellen": [2], "Busschnittstelle": 2,
        "Leitungszeit": {"TransaktionMs": %1, "SucheMs": 0, "ZeitueberschreitungMs": 0},
        "Geraete": [%2]})")
        .arg(transaktionMs)
        .arg(geraete)
        .toUtf8();
}

} // namespace testhilfe
