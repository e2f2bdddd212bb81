#include "tabs/Registerseite.h"

namespace tabs {

Registerseite::Registerseite(instrument::Fensterkontext &kontext, QWidget *eltern)
    : QWidget(eltern), m_kontext(kontext) {}

LeereSeite::LeereSeite(instrument::Fensterkontext &kontext, int textnummer, QWidget *eltern)
    : Registerseite(kontext, eltern), m_textnummer(textnummer) {}

} // namespace tabs
