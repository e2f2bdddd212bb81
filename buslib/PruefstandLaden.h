// Benches described in JSON.
//
// {
//   "Bibliotheksversion": 537,            GetVersionNumber (default 537)
//   "Schnittstellen": [1, 2],             ports SearchForComPorts lists
//   "BelegteSchnittstellen": [3],         listed ports another application holds
//   "Busschnittstelle": 2,                the port the instruments hang on
//   "Leitungszeit": {"TransaktionMs": 3, "SucheMs": 20, "ZeitueberschreitungMs": 30},
//   "Geraete": [{
//     "Adresse": 1, "Typkennung": "0x32510001", "Firmware": 15, "Geraetecode": 64,
//     "Leitung": "beide" | "4800/8" | "3840/10",
//     "Uhr": true, "UhrVersatzS": 0,
//     "Logger": {"Datensaetze": 0}  or null for none (default: empty logger),
//     "LoggerIds": {"Anzahl": 16, "Laenge": 12, "Texte": ["..."]},
//     "Freigabecode": 0, "FehlendeBefehle": [200],
//     "Parameter": {"2": 365},                 standard set, word by number
//     "Parametersaetze": {"2": {"1": 0}},      numbered sets
//     "Parametergrenzen": [{"Satz": 0, "Parameter": 3, "Min": 0, "Max": 100}],
//     "Kanaele": [{"Messart": 1, "Einheit": 1, "Dezimalstellen": 2, "Min": -200,
//                  "Max": 850, "Nennwert": 21.5, "Schwankung": 0.2, "PeriodeS": 60,
//                  "Fehlerwert": 100000002, "Messergebnis": -36}]
//   }],
//   "Stoerungen": [{"Adresse": 5, "Befehl": 233, "Teilcode": 13, "Zeichenkette": false,
//                   "Ergebnis": -23, "Wert": 0, "Daten": 0, "AbAufruf": 1, "Anzahl": 0}]
// }
// Every object may carry a "Kommentar". Unknown keys, wrong types, values out
// of range and instruments whose address ranges overlap are errors; the
// message names the place, e.g. "Geraete[2].Kanaele[0].Dezimalstellen: ...".
#pragma once

#include "buslib/Pruefstand.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace buslib {

struct Ladeergebnis {
    std::shared_ptr<Pruefstand> Stand; // null on failure
    QString Fehler;
};

inline constexpr const char *STANDARD_PRUEFSTAND = ":/resources/bench_default.json";

Ladeergebnis PruefstandAusJson(const QByteArray &json);
// A file or a Qt resource path.
Ladeergebnis PruefstandAusDatei(const QString &pfad);
// The embedded default bench.
Ladeergebnis StandardPruefstand();

} // namespace buslib
