// Tab 0 of the instrument window: one row per channel with its live value,
// and the instrument's clock below.
#pragma once

#include "tabs/Registerseite.h"

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace tabs {

class TabMessungen : public Registerseite {
    Q_OBJECT
public:
    TabMessungen(instrument::Fensterkontext &kontext, QWidget *eltern = nullptr);

    int Textnummer() const override { return 933; }
    void SetzeTexte() override;
    void NachIdentifikation() override;
    void NachLaden(bool erkannt, bool angeboten) override;
    bool Abfrage() override { return LeseEchtzeit(); }

    QFrame *pic_Messungen = nullptr;
    QLabel *lbl_Messungen = nullptr;
    QTableWidget *grd_Messungen = nullptr;
    QPushButton *btn_Aktualisieren = nullptr;
    QFrame *pic_Echtzeit = nullptr;
    QLabel *lbl_Echtzeit = nullptr;
    QLabel *lbl_KVXZeit = nullptr;
    QPushButton *btn_Gleichsetzen = nullptr;

    // Successful clock reads since the last logger-state refresh.
    int16_t Uhrzaehler = 0;

    bool MesswerteLesen();
    void MessgitterLayout();
    void BreitenAnpassen();
    bool LeseEchtzeit();
    void btn_Gleichsetzen_Click();

private:
    int TextBreite(const QString &text) const;
    void SpalteAnpassen(int spalte, const QString &text, int zugabe, int schwelle);
    instrument::Geraetedaten &d;
};

} // namespace tabs
