// How a calibration history shows: its column captions and each record's
// cells, for the grid, its text file and the command-line tool alike.
#pragma once

#include "dienste/Historiendienst.h"
#include "encoders/Kalibrierung.h"

#include <QStringList>

namespace instrument {

struct Historienspalte {
    int text;
    int breite; // twips
    QString zusatz;
};

std::vector<Historienspalte> Historienspalten(const encoders::Kalibriergeraet &art);
QStringList Historienkoepfe(const encoders::Kalibriergeraet &art);
// Record `nummer` (1 based); a field that failed shows "---", never an
// invented value.
QStringList Historienzellen(const encoders::Kalibriergeraet &art, int nummer,
                            const dienste::Kalibriersatz &satz);

} // namespace instrument
