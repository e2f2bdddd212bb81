/*
 * Defines the shared bus state with its start values; messages built before BaueFehlerpraefix runs
 * begin with the English default prefix.
 */
#include "bus/Zustand.h"

#include "texts/Texte.h"

namespace bus {

int16_t ComPort = 0;
bool PortBelegt = false;
bool SuchdialogOffen = false;
bool FensterLaedt = false;
QString Fehlerpraefix = QStringLiteral("Error ");

void BaueFehlerpraefix() {
    Fehlerpraefix = texts::HoleText(702) + QLatin1Char(' ');
}

} // namespace bus
