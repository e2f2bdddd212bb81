// The pressure gauge's configuration (its 18 parameters of the standard
// set) and its tare.
#pragma once

#include "dienste/Schreibschutz.h"
#include "dienste/Zugang.h"
#include "encoders/Druckkonfiguration.h"

namespace dienste {

struct Drucklesen {
    int16_t code = 0;
    // 1 for the set selection, 2 + i for parameter i: where a read stopped.
    int fehlerpunkt = 0;
    bool abgebrochen = false;
};

class Druckdienst {
public:
    explicit Druckdienst(Zugang zugang) : m_zugang(zugang) {}

    // Selects the standard set and reads every parameter into `konfig`,
    // whose kinds and codes are set from the instrument table; values of
    // the parameters not reached stay as they were.
    Drucklesen LiesKonfiguration(encoders::Druckkonfiguration &konfig,
                                 Fortschritt &fortschritt) const;
    // Writes every parameter of `konfig` after the logger guard; a display
    // unit the program cannot name is left as the instrument has it. Items
    // are the parameter numbers. After any refusal the configuration is
    // read again into `konfig` (`gehalten` on each item); when that read
    // fails, `konfig` keeps what was written.
    Ergebnis SchreibeKonfiguration(encoders::Druckkonfiguration &konfig, bool einheitBehalten,
                                   const Schutzfreigabe &freigabe, Fortschritt &fortschritt) const;
    // Sets (true) or clears the tare.
    int16_t Tara(bool setzen) const;

private:
    Zugang m_zugang;
};

} // namespace dienste
