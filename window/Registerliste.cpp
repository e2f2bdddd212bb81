/*
 * Builds the instrument window's tab pages in one fixed order, each constructed with the shared
 * window context and the given parent. A page's position in the vector is its tab index. The
 * trailing comments name the instrument:: tab each position goes with, so a page inserted here
 * must keep that pairing.
 */
#include "window/Registerliste.h"

#include "instrument/Tabregeln.h"
#include "tabs/TabAlarm.h"
#include "tabs/TabAnwenderkennlinie.h"
#include "tabs/TabDruck.h"
#include "tabs/TabFeuchtekennlinien.h"
#include "tabs/TabKalibrierhistorie.h"
#include "tabs/TabLoggerIds.h"
#include "tabs/TabMaterialwahl.h"
#include "tabs/TabMessungen.h"
#include "tabs/TabWeiteres.h"

namespace window {

std::vector<tabs::Registerseite *> BaueRegisterseiten(instrument::Fensterkontext &kontext,
                                                      QWidget *eltern) {
    // Nine pages. Moving a line here changes which index each page answers to.
    return {
        new tabs::TabMessungen(kontext, eltern),         // instrument::TabGeraet
        new tabs::TabAnwenderkennlinie(kontext, eltern), // instrument::TabAnwenderkennlinie
        new tabs::TabFeuchtekennlinien(kontext, eltern), // instrument::TabFeuchtekennlinien
        new tabs::TabMaterialwahl(kontext, eltern),      // instrument::TabMaterialwahl
        new tabs::SeiteAlarm(kontext, eltern),           // instrument::TabAlarm
        new tabs::TabLoggerIds(kontext, eltern),         // instrument::TabLoggerIds
        new tabs::TabKalibrierhistorie(kontext, eltern), // instrument::TabKalibrierhistorie
        new tabs::TabDruck(kontext, eltern),             // instrument::TabDruck
        new tabs::SeiteWeiteres(kontext, eltern),        // instrument::TabWeiteres
    };
}

} // namespace window
