/*
 * Implements the behaviour every tab shares by forwarding to callbacks in the window context. Each
 * forward checks first that its callback is set, so a context without one makes the call do
 * nothing. File-reading errors are reported in message boxes built from numbered texts.
 */
#include "tabs/Registerseite.h"

#include "bus/GeraeteTabelle.h"
#include "texts/Laufzeitfehler.h"
#include "texts/Texte.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"

namespace tabs {

Registerseite::Registerseite(instrument::Fensterkontext &kontext, QWidget *eltern)
    : QWidget(eltern), m_kontext(kontext) {}

QString Registerseite::Reitertext() const {
    return texts::HoleText(Textnummer());
}

// The window gets the tab's caption number, so it knows which tab holds the unsaved edit.
void Registerseite::Bearbeitet() {
    if (m_kontext.Geaendert) {
        m_kontext.Geaendert(Textnummer());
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

void Registerseite::Bestaetigt() {
    if (m_kontext.Bestaetigen) {
        m_kontext.Bestaetigen(texts::HoleText(811));
    }
}

void Registerseite::DateiGeladen() {
    if (m_kontext.Gespeichert) {
        m_kontext.Gespeichert(Textnummer());
    }
}

void Registerseite::Lesefehler(int nummer, bool vorDenDaten) {
    // Text 724 stands on its own line above the run-time message only when the error came before
    // the file's data.
    ui::dialoge().Meldung(ui::Symbol::Kritisch, texts::HoleText(639),
                          (vorDenDaten ? texts::HoleText(724) + QLatin1Char('\n') : QString()) +
                              texts::Laufzeitmeldung(nummer));
}

bool Registerseite::Abgelehnt(const files::Gelesen &g, bool fehlerVorDenDaten) {
    // The checks run in this order: run-time error, then damage, then unknown format. So at most
    // one box shows. The result comes from Fehlerhaft, not from which box was shown.
    if (g.laufzeitfehler != 0) {
        Lesefehler(g.laufzeitfehler, fehlerVorDenDaten);
    } else if (g.beschaedigt) {
        ui::dialoge().Meldung(ui::Symbol::Kritisch, texts::HoleText(639), texts::HoleText(724));
    } else if (g.unbekannt) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, ui::Produktname(), texts::HoleText(724));
    }
    return g.Fehlerhaft();
}

LeereSeite::LeereSeite(instrument::Fensterkontext &kontext, int textnummer, QWidget *eltern)
    : Registerseite(kontext, eltern), m_textnummer(textnummer) {}

} // namespace tabs
