// The frame frm_64Regression of the thermometer-curve tab: the references of
// an adjustment, each a temperature the old curve gave, the sensor's
// resistance and the set temperature, and the capture of the next one, by a
// resistance measurement of the instrument or typed.
#pragma once

#include "curves/Kennlinie.h"

#include <QGroupBox>

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tabs {

class TabAnwenderkennlinie;

class Abgleichtabelle : public QGroupBox {
    Q_OBJECT
public:
    Abgleichtabelle(TabAnwenderkennlinie &tab, QWidget *eltern);

    // Data row i - 1 holds reference i, ascending by set temperature.
    QTableWidget *grd_64Regression = nullptr;
    QLabel *lbl_Istwert = nullptr;
    QLabel *lbl_Sollwert = nullptr;
    QLineEdit *txb_64akt_Tist = nullptr;
    QLineEdit *txb_64akt_Tsoll = nullptr;
    // "---" while no resistance was measured.
    QLabel *lbl_64Res = nullptr;
    QLabel *lbl_64_Ohm = nullptr;
    std::array<QLabel *, 2> lbl_64_C{};
    QPushButton *btn_64ReadR = nullptr;
    QPushButton *btn_64GetRef = nullptr;
    QPushButton *btn_64DelSel = nullptr;

    void SetzeTexte();
    // Row count including the header row, as the enabling rules count it.
    int R() const;
    // The references of the table; false when a cell holds no number.
    bool Referenzen(std::vector<curves::Referenz> &referenzen) const;
    // After a write to the instrument the next reference starts afresh.
    void ErfassungZuruecksetzen();
    void AbgleichLayout();
    // The residual column after a calculation: one per reference row, "---"
    // where the reference lies outside the curve.
    void ResiduenSetzen(const std::vector<double> &residuen);

    void btn_64ReadR_Click();
    void btn_64GetRef_Click();
    void btn_64DelSel_Click();

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void Sortieren();
    void grd_64Regression_EnterCell(int zeile);

    TabAnwenderkennlinie &m_tab;
};

} // namespace tabs
