#include "tabs/Registerseite.h"

#include "texts/Texte.h"

namespace tabs {

Registerseite::Registerseite(instrument::Fensterkontext &kontext, QWidget *eltern)
    : QWidget(eltern), m_kontext(kontext) {}

QString Registerseite::Reitertext() const {
    return texts::HoleText(Textnummer());
}

LeereSeite::LeereSeite(instrument::Fensterkontext &kontext, int textnummer, QWidget *eltern)
    : Registerseite(kontext, eltern), m_textnummer(textnummer) {}

} // namespace tabs
