// The program's own drawn icons: toolbar images and window icons.
#pragma once

#include <QIcon>

namespace ui {

enum class Bild {
    Oeffnen = 1,
    Speichern,
    Drucken,
    Suchen = 5,
    SuchenMarke = 7, // image 7: the search button of the branded editions
    Schnittstelle = 8,
    Info = 9,
    Fenster20 = 20, // instrument window, standard edition
    Fenster40 = 40, // instrument window, other editions
    Programm = 100,
};

QIcon Symbol(Bild bild);
// Bitmap 41: the logo of the about box in the NIVRA edition.
QPixmap Logo41();

} // namespace ui
