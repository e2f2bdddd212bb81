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
//       with "An": true, "Zyklisch": false, "IntervallS": 60, "Zustand": 0
//       (logger switch, cyclic switch, interval, state code: 0 idle, 7 waiting)
//     "Abgezogen": false,                  unplugged: answers nothing, not scanned
//     "Hupe": false,                       the one horn, shown by every channel
//     "AutoAus": 20,                       power-off minutes, kept in 0 .. 120
//     "LoggerIds": {"Anzahl": 16, "Laenge": 12, "Texte": ["..."]},
//     "Freigabecode": 0, "FehlendeBefehle": [200],
//     "Parameter": {"2": 365},                 standard set, word by number
//     "Parametersaetze": {"2": {"1": 0}},      numbered sets
//     "Parametergrenzen": [{"Satz": 0, "Parameter": 3, "Min": 0, "Max": 100}],
//     "Anwenderkennlinie": {"Punkte": [[18.52008, -200], [100, 0]],
//                           "Geaendert": "2025-09-16T10:42:00"},
//                                          64 family: up to 50 points of the user
//                                          curve (resistance ascending) and the
//                                          date of its last change; "Parameter"
//                                          words override what they give
//     "Fuehlerabweichung": 0.05,           64 family: ohm above the Pt100 value
//                                          that a resistance measurement reports
//     "Druck": {"Einheiten": [25, 21], "TaraPa": 0},
//                                          pressure instruments: the display units
//                                          command 194 takes (others: -44 with
//                                          the unit kept; -38 while the logger
//                                          holds records), and the tare in pascal
//                                          that parameter 32 sets (1) or clears (2)
//     "Kanaele": [{"Messart": 1, "Einheit": 1, "Dezimalstellen": 2, "Min": -200,
//                  "Max": 850, "Nennwert": 21.5, "Schwankung": 0.2, "PeriodeS": 60,
//                  "Fehlerwert": 100000002, "Messergebnis": -36,
//                  "Alarm": {"Min": -50, "Max": {"Wert": 250, "Max": 250},
//                            "Verzoegerung": 5, "An": true},
//                  "Offset": 0, "Steigung": {"Wert": 0, "Schreibbar": false},
//                  "Anzeigekorrektur": {"Wert": 1, "Dezimalstellen": 3}}]
//   }],
//   "Stoerungen": [{"Adresse": 5, "Befehl": 233, "Teilcode": 13, "Zeichenkette": false,
//                   "Ergebnis": -23, "Wert": 0, "Daten": 0, "AbAufruf": 1, "Anzahl": 0,
//                   "Ausfuehren": false}]     true: the instrument carries the command
//                                             out with Wert/Daten and answers Ergebnis
// }
// Settings (the alarm keys, "Offset", "Steigung", "Anzeigekorrektur", "Hupe",
// "AutoAus") are a number or true/false (offered, writable), null (absent, as
// when the key is missing), or an object with "Wert", "Schreibbar" (false: a
// write answers -38), "Min" and "Max" (a write outside keeps the nearest and
// answers -44) and "Dezimalstellen" (reported with a correction; default the
// channel's for the offset, 3 otherwise). "Alarm": {} offers limits kept
// inside the measuring range and open, a delay of 0 .. 99 minutes and the
// alarm switch, off; null or no "Alarm" offers none of them.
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
// A bench file a user gives: also every instrument of a family the program
// knows, so that a typing error in a type id does not start a bench of
// unknown instruments.
Ladeergebnis PruefstandAusBenutzerdatei(const QString &pfad);
// The embedded default bench.
Ladeergebnis StandardPruefstand();

} // namespace buslib
