// How every part of the program talks to an instrument: result codes, texts
// from the bus library, number formats and blocking waits.
#pragma once

#include <QString>
#include <cstdint>

namespace bus {

// Result codes the program tells apart.
enum Ergebnis : int16_t {
    ErgOk = 0,
    ErgUngueltig = -13,
    ErgKeineAntwort22 = -22,
    ErgKeineAntwort = -23,
    ErgLeitungWechseln = -32,
    ErgToleriert = -36,
    ErgNichtVorhanden = -38,
    ErgGeaendert = -44,
    // The program's own: the write was refused because it could not be
    // journalled and the settings require a journal.
    ErgKeinJournal = -150,
};

// A measured value above this is an error state of the instrument.
constexpr double MesswertFehlergrenze = 99999999.0;

// Whether a search hit is a handheld this program opens (not a bus device).
bool IstHandgeraet(uint32_t typkennung);
QString HoleFehlertext(int code);
QString HoleMesswertFehlertext(double wert);
QString HoleEinheit(int code);
QString HoleMessart(int code);
QString HoleTypbezeichnung(uint32_t typkennung);
QString HoleDllVersion();
QString DllVersionText(int version);
// The characters up to the first zero byte, at most 255, in the language's code page.
QString PufferZuText(const char *puffer256);
// The decimals a value with n decimals is shown with: 0 and 2 to 5 as they
// are, any other count as one.
int Anzeigestellen(int n);
QString FormatDezimal(double wert, int n);
QString Messwerttext(double wert, int dezimalstellen, const QString &einheit);
// Blocks the user's input for the given seconds while the windows go on
// painting; with a caption, the progress window counts the wait down under it.
void Warte(double sekunden, const QString &anzeige = QString());

} // namespace bus
