// Tab 0 of the instrument window: one row per channel with its live value,
// and the instrument's clock below.
#pragma once

#include "instrument/Geraetedaten.h"

#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace instrument {

class TabMessungen : public QWidget {
    Q_OBJECT
public:
    TabMessungen(Geraetedaten &daten, QWidget *eltern = nullptr);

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

    // The window's logger refresh, run from the clock read.
    std::function<void()> LeseLoggerzustand;

    void SetzeTexte();
    bool MesswerteLesen();
    void MessgitterLayout();
    void BreitenAnpassen();
    bool LeseEchtzeit();
    void btn_Gleichsetzen_Click();
    QString Messbereich(int k) const;

private:
    int TextBreite(const QString &text) const;
    void SpalteAnpassen(int spalte, const QString &text, int zugabe, int schwelle);
    Geraetedaten &d;
};

} // namespace instrument
