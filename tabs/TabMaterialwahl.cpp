/*
 * Shows and changes the instrument's material choice: either one material picked freely from all,
 * or a preselection of favourites of which one is current. MaterialTabLesen reads the whole state
 * through the Materialdienst, fills every combo box with names built from the group counts, and
 * records the mode in m_modus. Every user choice goes through Uebernehmen, which writes one field
 * and then reads everything again, so the boxes show what the instrument kept. The context flag
 * KVX52_ReadMat_Active is set during a read and makes the change handlers ignore events;
 * KVX52_ReadMaterialwahl does the same while a mode click is handled.
 */
#include "tabs/TabMaterialwahl.h"

#include "dienste/Materialdienst.h"

#include "bus/Zugriff.h"
#include "instrument/Eingabehilfen.h"
#include "instrument/Loggerzustand.h"
#include "instrument/Tabregeln.h"
#include "texts/Texte.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"
#include "ui/Steuerelemente.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tabs {

using texts::HoleText;

namespace {} // namespace

// The change handlers hang on activated, which Qt emits only for a user's choice, so the indices
// MaterialTabLesen sets do not write back.
TabMaterialwahl::TabMaterialwahl(instrument::Fensterkontext &kontext, QWidget *eltern)
    : Registerseite(kontext, eltern) {
    setObjectName(QStringLiteral("TabMaterialwahl"));
    frm_52Materialwahl = ui::Benannt<QGroupBox>("frm_52Materialwahl", this);
    // Option 0 is the free choice of any material, option 1 the preselection of favourites.
    for (int i = 0; i < 2; ++i) {
        opt_52Materialwahl[i] = instrument::Neu<QRadioButton>(QStringLiteral("opt_52Materialwahl"),
                                                              i, frm_52Materialwahl);
        connect(opt_52Materialwahl[i], &QRadioButton::clicked, this,
                [this, i] { opt_52Materialwahl_Click(i); });
        lbl_52Materialzahl[i] =
            instrument::Neu<QLabel>(QStringLiteral("lbl_52Materialzahl"), i, frm_52Materialwahl);
        lbl_52MaterialAktuell[i] =
            instrument::Neu<QLabel>(QStringLiteral("lbl_52MaterialAktuell"), i, frm_52Materialwahl);
    }
    cmb_52Favoritenzahl = ui::Benannt<QComboBox>("cmb_52Favoritenzahl", frm_52Materialwahl);
    connect(cmb_52Favoritenzahl, qOverload<int>(&QComboBox::activated), this,
            &TabMaterialwahl::cmb_52Favoritenzahl_Click);
    for (int k = 0; k < Favoriten; ++k) {
        cmb_52Favorit[k] =
            instrument::Neu<QComboBox>(QStringLiteral("cmb_52Favorit"), k, frm_52Materialwahl);
        connect(cmb_52Favorit[k], qOverload<int>(&QComboBox::activated), this,
                [this, k] { cmb_52Favorit_Click(k); });
    }
    cmb_52MaterialAktuell = ui::Benannt<QComboBox>("cmb_52MaterialAktuell", frm_52Materialwahl);
    connect(cmb_52MaterialAktuell, qOverload<int>(&QComboBox::activated), this,
            &TabMaterialwahl::cmb_52MaterialAktuell_Click);
    cmb_52FavoritAktuell = ui::Benannt<QComboBox>("cmb_52FavoritAktuell", frm_52Materialwahl);
    connect(cmb_52FavoritAktuell, qOverload<int>(&QComboBox::activated), this,
            &TabMaterialwahl::cmb_52FavoritAktuell_Click);
    BaueLayout();
    SetzeTexte();
}

void TabMaterialwahl::BaueLayout() {
    auto *rahmen = new QVBoxLayout(frm_52Materialwahl);
    rahmen->addWidget(opt_52Materialwahl[0]);
    auto *frei = new QHBoxLayout;
    frei->addSpacing(ui::Twips(300));
    frei->addWidget(lbl_52MaterialAktuell[0]);
    frei->addWidget(cmb_52MaterialAktuell);
    frei->addStretch(1);
    rahmen->addLayout(frei);
    rahmen->addSpacing(ui::Twips(200));
    auto *vorauswahl = new QHBoxLayout;
    vorauswahl->addWidget(opt_52Materialwahl[1]);
    vorauswahl->addWidget(lbl_52Materialzahl[0]);
    vorauswahl->addWidget(cmb_52Favoritenzahl);
    vorauswahl->addWidget(lbl_52Materialzahl[1]);
    vorauswahl->addStretch(1);
    rahmen->addLayout(vorauswahl);
    auto *favoriten = new QGridLayout;
    favoriten->setContentsMargins(ui::Twips(300), 0, 0, 0);
    for (int k = 0; k < Favoriten; ++k) {
        // Four favourites per column: k = 5 goes to row 1, column 1.
        favoriten->addWidget(cmb_52Favorit[k], k % 4, k / 4);
    }
    // Column 2 takes the spare width, so the favourite columns keep their size.
    favoriten->setColumnStretch(2, 1);
    rahmen->addLayout(favoriten);
    auto *aktuell = new QHBoxLayout;
    aktuell->addSpacing(ui::Twips(300));
    aktuell->addWidget(lbl_52MaterialAktuell[1]);
    aktuell->addWidget(cmb_52FavoritAktuell);
    aktuell->addStretch(1);
    rahmen->addLayout(aktuell);

    auto *seite = new QVBoxLayout(this);
    seite->setContentsMargins(ui::Twips(200), ui::Twips(100), ui::Twips(200), ui::Twips(100));
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(frm_52Materialwahl);
    zeile->addStretch(1);
    seite->addLayout(zeile);
    seite->addStretch(1);
}

void TabMaterialwahl::SetzeTexte() {
    opt_52Materialwahl[0]->setText(HoleText(752));
    opt_52Materialwahl[1]->setText(HoleText(753));
    lbl_52Materialzahl[0]->setText(HoleText(754));
    lbl_52Materialzahl[1]->setText(HoleText(755));
    lbl_52MaterialAktuell[0]->setText(HoleText(750));
    // Both modes label their current-material box with the same text.
    lbl_52MaterialAktuell[1]->setText(HoleText(750));
}

// The group counts as last read, plus the user curve count kept in the window's context.
encoders::Materialzahlen TabMaterialwahl::Zahlen() const {
    return {AnzahlH, AnzahlB, AnzahlP, AnzahlS, m_kontext.AnzahlUsr};
}

QString TabMaterialwahl::MaterialName(int32_t n) const {
    return encoders::MaterialName(n, Zahlen());
}

dienste::Materialdienst TabMaterialwahl::Dienst() const {
    return dienste::Materialdienst(dienste::Zugang(m_kontext.Daten.Basisadresse));
}

// Auto-exclusive radio buttons cannot be unchecked one at a time, so exclusivity is off while
// setting; an index other than 0 or 1 leaves both unchecked.
void TabMaterialwahl::ZeigeModus(int index) {
    for (int i = 0; i < 2; ++i) {
        opt_52Materialwahl[i]->setAutoExclusive(false);
        opt_52Materialwahl[i]->setChecked(i == index);
        opt_52Materialwahl[i]->setAutoExclusive(true);
    }
}

void TabMaterialwahl::MaterialTabLesen(bool melden) {
    QCoreApplication::processEvents();
    // Stops a second read while one runs; the change handlers also return while it is set.
    if (m_kontext.KVX52_ReadMat_Active) {
        return;
    }
    m_kontext.KVX52_ReadMat_Active = true;
    instrument::Sanduhr sanduhr;
    const dienste::Materialstand stand = Dienst().LiesStand();
    // The names are numbered within their groups: without every count the
    // list would give each material another's name.
    bool namenGelesen = true;
    // A group count that could not be read keeps its old value, but the name lists are then
    // emptied.
    int16_t *ziele[] = {&AnzahlH, &AnzahlB, &AnzahlP, &AnzahlS};
    for (size_t g = 0; g < stand.gruppen.size(); ++g) {
        if (stand.gruppen[g]) {
            *ziele[g] = static_cast<int16_t>(*stand.gruppen[g]);
        } else {
            namenGelesen = false;
        }
    }
    bool unlesbar = !namenGelesen;
    // A choice as a list index; -1 shows nothing when it could not be read.
    auto auswahl = [&unlesbar](const std::optional<int32_t> &wort, int32_t grenze) {
        if (!wort) {
            unlesbar = true;
            return -1;
        }
        // A value read but out of range shows nothing without counting as unreadable: with 12
        // names, 12 gives -1.
        return *wort >= 0 && *wort < grenze ? static_cast<int>(*wort) : -1;
    };
    if (stand.anwenderkurven) {
        // The user curve count is held to 0..4: 7 becomes 4.
        m_kontext.AnzahlUsr =
            static_cast<int16_t>(std::clamp<int32_t>(*stand.anwenderkurven, 0, 4));
    }
    QStringList namen;
    // No names at all when any group count is missing, so every box is emptied rather than
    // misnamed.
    const int32_t anzahl = namenGelesen ? Zahlen().Anzahl() : 0;
    for (int32_t n = 0; n < anzahl; ++n) {
        namen << MaterialName(n);
    }
    cmb_52Favoritenzahl->clear();
    // The count box always offers 1 to Favoriten; index f - 1 shows f.
    for (int i = 1; i <= Favoriten; ++i) {
        cmb_52Favoritenzahl->addItem(QString::number(i));
    }
    for (QComboBox *c : cmb_52Favorit) {
        c->clear();
        c->addItems(namen);
    }
    auto zeigeFavoriten = [this](bool sichtbar) {
        for (QComboBox *c : cmb_52Favorit) {
            c->setVisible(sichtbar);
        }
    };
    const int32_t f = stand.favoritenzahl.value_or(0);
    // Without a favourite count the mode is unknown and the whole frame is hidden.
    if (!stand.favoritenzahl) {
        frm_52Materialwahl->hide();
        m_modus = -1;
        unlesbar = true;
    } else {
        frm_52Materialwahl->show();
        // A count marked as wrong shows option 0 with the count box disabled and every material
        // box hidden.
        if (stand.favoritenzahlFalsch) {
            m_modus = -1;
            ui::dialoge().Meldung(ui::Symbol::Warnung, ui::Produktname(),
                                  QStringLiteral("Falsche Favoritenzahl im Gerät!"));
            ZeigeModus(0);
            cmb_52Favoritenzahl->setEnabled(false);
            zeigeFavoriten(false);
            cmb_52FavoritAktuell->hide();
            cmb_52MaterialAktuell->hide();
        } else if (f < 1) {
            m_modus = 0;
            ZeigeModus(0);
            cmb_52Favoritenzahl->setEnabled(false);
            cmb_52Favoritenzahl->setCurrentIndex(-1);
            cmb_52MaterialAktuell->show();
            lbl_52MaterialAktuell[0]->show();
            cmb_52FavoritAktuell->hide();
            lbl_52MaterialAktuell[1]->hide();
            zeigeFavoriten(false);
            cmb_52MaterialAktuell->clear();
            cmb_52MaterialAktuell->addItems(namen);
            cmb_52MaterialAktuell->setCurrentIndex(auswahl(stand.material, anzahl));
        } else {
            m_modus = 1;
            ZeigeModus(1);
            cmb_52Favoritenzahl->setEnabled(true);
            cmb_52Favoritenzahl->setCurrentIndex(f - 1);
            lbl_52MaterialAktuell[1]->show();
            lbl_52MaterialAktuell[0]->hide();
            zeigeFavoriten(true);
            QStringList gewaehlt;
            for (int k = 0; k < Favoriten; ++k) {
                cmb_52Favorit[k]->setEnabled(k < f);
                cmb_52Favorit[k]->setCurrentIndex(
                    auswahl(stand.favoriten[static_cast<size_t>(k)], anzahl));
                if (k < f) {
                    gewaehlt << cmb_52Favorit[k]->currentText();
                }
            }
            cmb_52MaterialAktuell->hide();
            cmb_52FavoritAktuell->show();
            cmb_52FavoritAktuell->clear();
            cmb_52FavoritAktuell->addItems(gewaehlt);
            cmb_52FavoritAktuell->setCurrentIndex(auswahl(stand.favorit, f));
        }
    }
    // Cleared before the message, so the handlers work again while it shows.
    m_kontext.KVX52_ReadMat_Active = false;
    if (unlesbar && melden) {
        instrument::Melde(ui::Symbol::Warnung, texts::HoleText(810));
    }
}

// Checked on each change: the tab must be offered for the instrument's type and firmware.
bool TabMaterialwahl::Gesperrt() {
    instrument::Geraetedaten &d = m_kontext.Daten;
    if (!instrument::TabAngeboten(d.Typkennung, d.Firmwareversion, instrument::TabMaterialwahl)) {
        instrument::Melde(ui::Symbol::Warnung, bus::HoleFehlertext(bus::ErgNichtVorhanden));
        return true;
    }
    return false;
}

// favorit selects the favourite slot for a Materialfeld::Favorit write; the other fields ignore
// which slot it names.
void TabMaterialwahl::Uebernehmen(dienste::Materialfeld feld, int32_t wort, const char *titel,
                                  int favorit) {
    const dienste::Ergebnis e = Dienst().Schreibe(feld, wort, {}, favorit);
    if (e.sperre != dienste::Sperre::Keine) {
        // The guard says why; the boxes go back to what the instrument holds.
        instrument::Melde(ui::Symbol::Warnung, e.sperre == dienste::Sperre::LoggerDaten
                                                   ? texts::HoleText(748)
                                                   : bus::HoleFehlertext(e.code));
        MaterialTabLesen(false);
        return;
    }
    // The first result's code tells whether the instrument took the word.
    const int16_t r = e.posten.front().code;
    if (r != 0) {
        ui::dialoge().Meldung(ui::Symbol::Kritisch, QString::fromLatin1(titel),
                              bus::HoleFehlertext(r));
    }
    // Also after a refusal: the boxes show what the instrument kept, never
    // a choice it did not take. A failure already said is not said twice.
    MaterialTabLesen(r == 0);
}

void TabMaterialwahl::cmb_52Favoritenzahl_Click() {
    if (cmb_52Favoritenzahl->currentIndex() < 0 || m_kontext.KVX52_ReadMat_Active) {
        return;
    }
    if (Gesperrt()) {
        // The guard has said why; the boxes go back to what the instrument holds.
        MaterialTabLesen(false);
        return;
    }
    // The count is the index plus one: index 2 writes 3 favourites.
    Uebernehmen(dienste::Materialfeld::Favoritenzahl, cmb_52Favoritenzahl->currentIndex() + 1,
                "cmb_52Favoritenzahl_Click");
}

void TabMaterialwahl::cmb_52Favorit_Click(int k) {
    if (Gesperrt()) {
        // The guard has said why; the boxes go back to what the instrument holds.
        MaterialTabLesen(false);
        return;
    }
    if (m_kontext.KVX52_ReadMat_Active || cmb_52Favorit[k]->currentIndex() < 0) {
        return;
    }
    // The word is the material's index in the full name list, written into favourite slot k.
    Uebernehmen(dienste::Materialfeld::Favorit, cmb_52Favorit[k]->currentIndex(),
                "cmb_52Favorit_Click", k);
}

void TabMaterialwahl::cmb_52FavoritAktuell_Click() {
    if (Gesperrt()) {
        // The guard has said why; the boxes go back to what the instrument holds.
        MaterialTabLesen(false);
        return;
    }
    if (m_kontext.KVX52_ReadMat_Active) {
        return;
    }
    // The index counts within the first f favourites, as MaterialTabLesen filled this box.
    Uebernehmen(dienste::Materialfeld::FavoritAktuell, cmb_52FavoritAktuell->currentIndex(),
                "cmb_52FavoritAktuell_Click");
}

void TabMaterialwahl::cmb_52MaterialAktuell_Click() {
    if (Gesperrt()) {
        // The guard has said why; the boxes go back to what the instrument holds.
        MaterialTabLesen(false);
        return;
    }
    if (m_kontext.KVX52_ReadMat_Active || cmb_52MaterialAktuell->currentIndex() < 0) {
        return;
    }
    // The index counts within the full name list, as the free choice shows it.
    Uebernehmen(dienste::Materialfeld::MaterialAktuell, cmb_52MaterialAktuell->currentIndex(),
                "cmb_52MaterialAktuell_Click");
}

void TabMaterialwahl::opt_52Materialwahl_Click(int index) {
    // A click during a read or during another mode change is ignored.
    if (m_kontext.KVX52_ReadMat_Active || m_kontext.KVX52_ReadMaterialwahl) {
        return;
    }
    // A click on the mode the instrument already has changes nothing; the
    // preselection's favourite count must not fall back to 1 for it.
    if (index == m_modus) {
        return;
    }
    // Set for the whole click, so an option click arriving meanwhile returns at once.
    m_kontext.KVX52_ReadMaterialwahl = true;
    if (Gesperrt()) {
        // The options show the instrument's mode again.
        int32_t f = 1;
        Dienst().LiesFavoritenzahl(f);
        ZeigeModus(f != 0 ? 1 : 0);
    } else if (opt_52Materialwahl[index]->isChecked()) {
        // Only a button that ended up checked writes: the preselection starts with one favourite,
        // the free choice is a count of 0; the read in Uebernehmen then sets m_modus.
        Uebernehmen(dienste::Materialfeld::Favoritenzahl, index == 1 ? 1 : 0,
                    "opt_52Materialwahl_Click");
    }
    m_kontext.KVX52_ReadMaterialwahl = false;
}

} // namespace tabs
