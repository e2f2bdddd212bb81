// Tab 3 of the instrument window: which material a material-moisture meter
// measures. It shows the instrument's mode (free choice or a preselection of
// favourites), the favourites and the current material, writes every change
// at once and reads the tab again, so that it always shows what the
// instrument stored.
#pragma once

#include "dienste/Materialdienst.h"

#include "encoders/Feuchte.h"
#include "tabs/Registerseite.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace tabs {

class TabMaterialwahl : public Registerseite {
    Q_OBJECT
public:
    explicit TabMaterialwahl(instrument::Fensterkontext &kontext, QWidget *eltern = nullptr);

    int Textnummer() const override { return 750; }
    void SetzeTexte() override;
    void Eintritt() override { MaterialTabLesen(); }

    static constexpr int Favoriten = 8;

    QGroupBox *frm_52Materialwahl = nullptr;
    std::array<QRadioButton *, 2> opt_52Materialwahl{};
    std::array<QLabel *, 2> lbl_52Materialzahl{};
    QComboBox *cmb_52Favoritenzahl = nullptr;
    std::array<QComboBox *, Favoriten> cmb_52Favorit{};
    QComboBox *cmb_52MaterialAktuell = nullptr;
    QComboBox *cmb_52FavoritAktuell = nullptr;
    std::array<QLabel *, 2> lbl_52MaterialAktuell{};

    // AnzahlUsr is the window's, shared with the curve tab.
    int16_t AnzahlH = 0;
    int16_t AnzahlB = 0;
    int16_t AnzahlP = 0;
    int16_t AnzahlS = 0;

    // Reads what the tab shows. A value that cannot be read shows as nothing,
    // never as material 0 or a name shifted by a missing group count; with
    // `melden` the tab says so once.
    void MaterialTabLesen(bool melden = true);
    QString MaterialName(int32_t n) const;

    void cmb_52Favoritenzahl_Click();
    void cmb_52Favorit_Click(int k);
    void cmb_52FavoritAktuell_Click();
    void cmb_52MaterialAktuell_Click();
    void opt_52Materialwahl_Click(int index);

private:
    void BaueLayout();
    encoders::Materialzahlen Zahlen() const;
    dienste::Materialdienst Dienst() const;
    // The write guards: the family offers the tab and the logger is empty.
    bool Gesperrt();
    // Writes, then reads the tab again; a refusal gets its box under `titel`.
    void Uebernehmen(dienste::Materialfeld feld, int32_t wort, const char *titel, int favorit = 0);
    // Shows option index as chosen without running its handler.
    void ZeigeModus(int index);

    // The mode the last read found: 0 free choice, 1 preselection, -1 unknown.
    int m_modus = -1;
};

} // namespace tabs
