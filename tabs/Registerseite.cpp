#include "tabs/Registerseite.h"

#include "bus/GeraeteTabelle.h"
#include "texts/Laufzeitfehler.h"
#include "texts/Texte.h"
#include "ui/Dialoge.h"

namespace tabs {

Registerseite::Registerseite(instrument::Fensterkontext &kontext, QWidget *eltern)
    : QWidget(eltern), m_kontext(kontext) {}

QString Registerseite::Reitertext() const {
    return texts::HoleText(Textnummer());
}

void Registerseite::Bearbeitet() {
    if (m_kontext.Geaendert) {
        m_kontext.Geaendert();
    }
}

void Registerseite::DateiOeffnen(int typ) {
    if (m_kontext.DateiOeffnenProc) {
        m_kontext.DateiOeffnenProc(typ);
    }
}

void Registerseite::DateiSpeichernUnter(int typ) {
    if (m_kontext.DateiSpeichernUnter) {
        m_kontext.DateiSpeichernUnter(typ);
    }
}

void Registerseite::DateiGeladen() {
    const auto slot = static_cast<std::size_t>(m_kontext.Daten.MyIndex);
    if (slot < bus::GeraeteTabelle.size()) {
        bus::GeraeteTabelle[slot].Geaendert = false;
    }
}

void Registerseite::Lesefehler(int nummer, bool vorDenDaten) {
    ui::dialoge().Meldung(ui::Symbol::Warnung, texts::HoleText(639),
                          (vorDenDaten ? texts::HoleText(724) + QLatin1Char('\n') : QString()) +
                              texts::Laufzeitmeldung(nummer));
}

LeereSeite::LeereSeite(instrument::Fensterkontext &kontext, int textnummer, QWidget *eltern)
    : Registerseite(kontext, eltern), m_textnummer(textnummer) {}

} // namespace tabs
