// Which tabs of the instrument window a type supports.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace instrument {

enum Tab {
    TabGeraet = 0,
    TabAnwenderkennlinie = 1,
    TabFeuchtekennlinien = 2,
    TabMaterialwahl = 3,
    TabAlarm = 4,
    TabLoggerIds = 5,
    TabKalibrierhistorie = 6,
    TabDruck = 7,
    TabWeiteres = 8,
    TabAnzahl = 9,
};

// The top 12 bits of the type id as the tables name them ("325").
QString Typgruppe(uint32_t typkennung);
// Visibility of tabs 1, 2, 3, 6 and 7 by type and firmware; the others are left as given.
void TypTabs(uint32_t typkennung, double firmwareversion, std::array<bool, TabAnzahl> &sichtbar);
// Whether the type offers a tab decided by type and firmware (1, 2, 3, 6, 7);
// every write path asks it again, whatever tab the window shows.
bool TabAngeboten(uint32_t typkennung, double firmwareversion, Tab tab);
// "Name #0325A001 V1.5", or without the id for the WRPKonfig edition.
QString Typzeile(const QString &typbezeichnung, uint32_t typkennung, double firmwareversion,
                 bool mitKennung);

} // namespace instrument
