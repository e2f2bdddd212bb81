// The column of adjustment commands beside the reference table: 1-point and
// 2-point adjustment on the Pt100 table, regressions of order 2 to 4 on the
// support temperatures, and Callendar–Van Dusen with its coefficients. Each
// turns the references into a new curve in the grid; nothing reaches the
// instrument before the tab's write.
#pragma once

#include "bericht/Berichtsdaten.h"
#include "curves/Kurvenmathe.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tabs {

class TabAnwenderkennlinie;

class Abgleichrechnung : public QWidget {
    Q_OBJECT
public:
    Abgleichrechnung(TabAnwenderkennlinie &tab, QWidget *eltern);

    QPushButton *btn_64_1pt = nullptr;
    QPushButton *btn_64_2pt = nullptr;
    QPushButton *btn_64_r2 = nullptr;
    QPushButton *btn_64_r3 = nullptr;
    QPushButton *btn_64_r4 = nullptr;
    QCheckBox *chk_RegressionLimit = nullptr;
    // The tab places these two below the reference frame.
    QCheckBox *chk_CallendarVanDusen = nullptr;
    QCheckBox *chk_WerkskalibrierscheinZT = nullptr;
    QPushButton *btn_64_CvD_Coeff = nullptr;
    QPushButton *btn_64_CvD = nullptr;
    QLineEdit *txb_64_CvD_R0 = nullptr;
    QLineEdit *txb_64_CvD_A = nullptr;
    QLineEdit *txb_64_CvD_B = nullptr;
    QLineEdit *txb_64_CvD_C = nullptr;
    QLineEdit *txb_64_CvD_alpha = nullptr;
    QLineEdit *txb_64_CvD_delta = nullptr;
    QLineEdit *txb_64_CvD_beta = nullptr;
    QLabel *lbl_CvD_R0 = nullptr;
    QLabel *lbl_CvD_A = nullptr;
    QLabel *lbl_CvD_B = nullptr;
    QLabel *lbl_CvD_C = nullptr;
    QLabel *lbl_CvD_alpha = nullptr;
    QLabel *lbl_CvD_delta = nullptr;
    QLabel *lbl_CvD_beta = nullptr;
    // The largest absolute residual of the last calculation's references.
    QLabel *lbl_64MaxResiduum = nullptr;

    void SetzeTexte();
    void WerksausgabeZeigen(bool werksausgabe);

    void Abgleich1Punkt();
    void Abgleich2Punkt();
    void Regression(int ordnung);
    void CvDKoeffizienten();
    void CvDKennlinie();
    void chk_CallendarVanDusen_Click();
    void chk_WerkskalibrierscheinZT_Click();
    // The residual column and the largest residual: each reference against
    // the curve in the grid, whatever put it there (a calculation, an edit,
    // a file, a read), so that they never describe a curve no longer shown;
    // "---" where the grid gives no temperature for it.
    void ResiduenZeigen();

private:
    // Refusals and run-time errors of a calculation, as its message.
    void ZeigeFehler(const curves::Berechnung &b);
    void ZeigeCvD(bool an);
    bool Korrekturen();
    // The 1- and 2-point adjustments: on the Pt100 table, from the references.
    // True when the grid took the new curve.
    bool PunktAbgleich(curves::Berechnung (*rechnung)(const std::vector<curves::Referenz> &));
    // The method and its coefficients, for the calibration report.
    // `verfahren`: the entry of the methods' text; `ordnung` of a regression.
    void VerfahrenMerken(int verfahren, int ordnung,
                         std::vector<bericht::Koeffizient> koeffizienten);

    TabAnwenderkennlinie &m_tab;
};

} // namespace tabs
