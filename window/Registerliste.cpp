#include "window/Registerliste.h"

#include "instrument/Tabregeln.h"
#include "tabs/TabAlarm.h"
#include "tabs/TabAnwenderkennlinie.h"
#include "tabs/TabDruck.h"
#include "tabs/TabKalibrierhistorie.h"
#include "tabs/TabLoggerIds.h"
#include "tabs/TabMessungen.h"
#include "tabs/TabWeiteres.h"

namespace window {

std::vector<tabs::Registerseite *> BaueRegisterseiten(instrument::Fensterkontext &kontext,
                                                      QWidget *eltern) {
    using tabs::LeereSeite;
    return {
        new tabs::TabMessungen(kontext, eltern),         // instrument::TabGeraet
        new tabs::TabAnwenderkennlinie(kontext, eltern), // instrument::TabAnwenderkennlinie
        new LeereSeite(kontext, 751, eltern),            // instrument::TabFeuchtekennlinien
        new LeereSeite(kontext, 750, eltern),            // instrument::TabMaterialwahl
        new tabs::SeiteAlarm(kontext, eltern),           // instrument::TabAlarm
        new tabs::TabLoggerIds(kontext, eltern),         // instrument::TabLoggerIds
        new tabs::TabKalibrierhistorie(kontext, eltern), // instrument::TabKalibrierhistorie
        new tabs::TabDruck(kontext, eltern),             // instrument::TabDruck
        new tabs::SeiteWeiteres(kontext, eltern),        // instrument::TabWeiteres
    };
}

} // namespace window
