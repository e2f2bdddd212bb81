/*
 * Gives the windows their save path: a dated header, a name dialog that refuses a file another
 * window without an instrument already shows, and the write in the code page of the language base,
 * reporting any run-time error.
 */
#include "instrument/Dateiablage.h"

#include "bus/GeraeteTabelle.h"
#include "texts/Laufzeitfehler.h"
#include "texts/Texte.h"
#include "ui/Codepage.h"
#include "ui/Dateien.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"
#include "ui/Uhr.h"

#include <QLocale>
#include <QWidget>

namespace instrument {

QString Dateikopf() {
    const QDateTime jetzt = ui::uhr().Jetzt();
    const QString ende = QStringLiteral("\r\n");
    return ui::Exename() + ende + QLocale().toString(jetzt.date(), QLocale::LongFormat) + ende +
           QLocale().toString(jetzt.time(), QLocale::ShortFormat) + ende;
}

bool DateiBelegt(const QString &datei, int eigenerSlot) {
    // Slot 0 is never checked; a slot beyond the window list counts as having no window.
    for (std::size_t s = 1; s < bus::GeraeteTabelle.size(); ++s) {
        bus::Instrumentfenster *f =
            s < bus::GeraeteFenster.size() ? bus::GeraeteFenster[s] : nullptr;
        // Only a used slot with base address 0 whose window title equals the name counts; the
        // asking slot is skipped.
        if (static_cast<int>(s) != eigenerSlot && !bus::GeraeteTabelle[s].Frei &&
            bus::GeraeteTabelle[s].Basisadresse == 0 && f && f->Widget()->windowTitle() == datei) {
            return true;
        }
    }
    return false;
}

QString SpeichernUnterName(QWidget *eltern, const Fensterkontext &k, const QString &filter,
                           const QString &vorschlag) {
    // Repeats until the user cancels or picks a name no other window holds.
    for (;;) {
        const QString datei =
            ui::dialoge().DateiSpeichernName(eltern, texts::HoleText(6), vorschlag, filter);
        if (datei.isEmpty() || !DateiBelegt(datei, k.Daten.MyIndex)) {
            return datei;
        }
        ui::dialoge().Meldung(ui::Symbol::Warnung, k.Daten.Titel, texts::HoleText(728));
    }
}

QString SpeichernUnterName(QWidget *eltern, const Fensterkontext &k, int filtertext) {
    // Windows with an instrument propose no name.
    const QString vorschlag = k.Daten.Basisadresse > 0 ? QString() : k.Daten.Titel;
    return SpeichernUnterName(eltern, k, ui::DateiFilter(texts::HoleText(filtertext)), vorschlag);
}

int16_t TextSchreiben(const QString &datei, const QString &text, ui::Symbol symbol,
                      const QString &titel) {
    // An error number from the write is shown and also returned, narrowed to 16 bits.
    const int fehler =
        ui::SchreibeDatei(datei, ui::InCodepage(text, ui::CodepageFuer(texts::SprachBasis)));
    if (fehler != 0) {
        ui::dialoge().Meldung(symbol, titel, texts::Laufzeitmeldung(fehler));
    }
    return static_cast<int16_t>(fehler);
}

} // namespace instrument
