// How a window names what it knows of a channel.
#pragma once

#include "instrument/Geraetedaten.h"

#include <QString>
#include <QStringList>

namespace instrument {

// "-200.000..850.000 °C": the measuring range of channel k in its decimals and unit.
QString Messbereich(const Geraetedaten &d, int k);

// Reads measurand and unit of channel k anew (a write may have switched the
// unit); what cannot be read keeps the code known before.
void KanalNeuLesen(Geraetedaten &d, int k);

// The names of the pressure configuration's parameters, as the form and
// its files give them.
QStringList Druckparameternamen();

} // namespace instrument
