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

namespace instrument {

QString Dateikopf() {
    const QDateTime jetzt = ui::uhr().Jetzt();
    const QString ende = QStringLiteral("\r\n");
    return ui::Exename() + ende + QLocale().toString(jetzt.date(), QLocale::LongFormat) + ende +
           QLocale().toString(jetzt.time(), QLocale::ShortFormat) + ende;
}

QString SpeichernUnterName(QWidget *eltern, const Fensterkontext &k, int filtertext) {
    const QString vorschlag = k.Daten.Basisadresse > 0 ? QString() : k.Daten.Titel;
    return ui::dialoge().DateiSpeichernName(eltern, texts::HoleText(6), vorschlag,
                                            ui::DateiFilter(texts::HoleText(filtertext)));
}

int16_t TextSpeichern(Fensterkontext &k, const QString &datei, const QString &text,
                      ui::Symbol symbol, const QString &titel) {
    const int fehler =
        ui::SchreibeDatei(datei, ui::InCodepage(text, ui::CodepageFuer(texts::SprachBasis)));
    if (fehler != 0) {
        ui::dialoge().Meldung(symbol, titel, texts::Laufzeitmeldung(fehler));
        return static_cast<int16_t>(fehler);
    }
    const auto slot = static_cast<std::size_t>(k.Daten.MyIndex);
    if (slot < bus::GeraeteTabelle.size()) {
        bus::GeraeteTabelle[slot].Geaendert = false;
    }
    k.Daten.Filename = datei;
    if (k.CheckMenues) {
        k.CheckMenues();
    }
    return 0;
}

} // namespace instrument
