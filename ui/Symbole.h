// The program's own drawn icons: toolbar images and window icons.
#pragma once

#include <QIcon>

class QPainter;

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
// The same strokes at any size and on any paint device, so that the desktop's
// icons are drawn rather than blown up from 32 pixels.
void SymbolZeichnen(Bild bild, QPainter &maler, int groesse);
// Bitmap 41: the logo of the about box in the NIVRA edition.
QPixmap Logo41();

} // namespace ui
