// The bus trace window: switches the trace on and off, shows the recorded
// transactions filtered by address and command, clears and saves them.
#pragma once

#include "bus/Busmitschnitt.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace bus {

class MitschnittModell;

class frm_Busmitschnitt : public QDialog {
    Q_OBJECT
public:
    explicit frm_Busmitschnitt(QWidget *eltern = nullptr);

    QCheckBox *chk_Aufzeichnen = nullptr;
    QLineEdit *txb_Adresse = nullptr;
    QLineEdit *txb_Befehl = nullptr;
    QTableView *grd_Mitschnitt = nullptr;
    QPushButton *btn_Leeren = nullptr;
    QPushButton *btn_Speichern = nullptr;

    void SetzeTexte();
    // The filter the two boxes give; a box that holds no number filters nothing.
    Mitschnittfilter Filter() const;
    void Anzeigen();
    void btn_Speichern_Click();

private:
    MitschnittModell *m_modell = nullptr;
    // New transactions are shown in batches, not one repaint per call.
    QTimer *m_anzeige = nullptr;
};

} // namespace bus
