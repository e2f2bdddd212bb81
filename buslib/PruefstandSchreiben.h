// A bench as it stands, written in the description the loader reads: what a
// trainer set up by hand (a filled logger, a written curve, an unplugged
// instrument, a fault) becomes a file to start the next course with.
#pragma once

#include "buslib/Pruefstand.h"

#include <QByteArray>

namespace buslib {

// Every key is written, so that loading the text gives the same bench and
// writing that again gives the same text. Transient state (the port, the
// selected parameter set, a running measurement, fault counters) is left out.
QByteArray PruefstandAlsJson(const Pruefstand &stand);

} // namespace buslib
