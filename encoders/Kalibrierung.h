// What the calibration-history tab and the logger-identifier tab need to know
// about the words an electrochemical instrument or a logger keeps: the kind
// of instrument, the history's signed fields and ranges, the interval rule,
// and the identifier words. No widgets, no bus.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace encoders {

enum class KalArt { PH, Leitfaehigkeit, Sauerstoff };

struct Kalibriergeraet {
    KalArt art = KalArt::PH;
    // Conductivity instruments whose column 2 is a cell correction.
    bool zellkorrektur = false;
    // Appended to the tab's caption for oxygen instruments: " dO2" or " O2".
    QString suffix;
};

Kalibriergeraet KalibrierArt(uint32_t typkennung);

// History fields above 16000 stand for negative values.
int32_t KalVorzeichen(int32_t roh);

// A number with the decimals it is shown with and the unit after it.
struct Festkomma {
    double wert = 0;
    int stellen = 0;
    QString einheit;
};

// The conductivity record's column 2 (cell constant by range m) and column 3
// (calibration value by range r); nothing for a range the instrument does not use.
std::optional<Festkomma> Zellkonstante(int32_t m, int32_t c, bool zellkorrektur);
std::optional<Festkomma> Kalibrierwert(int32_t r, int32_t v);

// Whole days, not negative, at most 730 for conductivity and 365 for the others.
bool IntervallGueltig(double tage, bool leitfaehigkeit);

// Words per logger identifier: half the length, halves to the even number.
int LidWortzahl(int laenge);
// The words of one identifier (8-bit codes, laenge of them): the first
// character of a pair in the low byte. An identifier of blanks only is all
// zeros; an odd length fills the missing high byte of its last word with a
// blank.
std::vector<uint16_t> LidWorte(const QByteArray &kennung, int laenge);

} // namespace encoders
