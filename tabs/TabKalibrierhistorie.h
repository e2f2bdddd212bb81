// Tab 6 of the instrument window: the calibration history of a pH,
// conductivity or oxygen sensor, read on request into a grid, copied to the
// clipboard or saved as a text file; and the calibration interval.
#pragma once

#include "dienste/Historiendienst.h"

#include <QDate>

#include "encoders/Kalibrierung.h"
#include "tabs/Registerseite.h"

#include <QList>
#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tabs {

class TabKalibrierhistorie : public Registerseite {
    Q_OBJECT
public:
    explicit TabKalibrierhistorie(instrument::Fensterkontext &kontext, QWidget *eltern = nullptr);

    int Textnummer() const override { return 782; }
    QString Reitertext() const override;
    void SetzeTexte() override;
    void NachIdentifikation() override;

    QGroupBox *frm_KalData = nullptr;
    // Row 0 of the history is the grid's header.
    QTableWidget *grd_KalData = nullptr;
    QPushButton *btn_KalData_laden = nullptr;
    QPushButton *btn_KalData_saveFile = nullptr;
    QGroupBox *frm_CalInterval = nullptr;
    QLineEdit *txb_CalInterval = nullptr;
    QLabel *lbl_CalIntervalTage = nullptr;
    // When the next calibration is due: the latest record plus the interval.
    QLabel *lbl_KalFaellig = nullptr;
    QPushButton *btn_CalInterval_speichern = nullptr;

    int32_t KalAnzahl = 0;
    int32_t KalIntervall = 0;

    dienste::Historiendienst Dienst() const;
    void btn_KalData_laden_Click();
    void txb_CalInterval_Change();
    void btn_CalInterval_speichern_Click();
    // 0 saved, 2 cancelled, else the run-time error number.
    int16_t pHHistorieSpeichernUnter();
    int16_t pHHistorieSpeichern(const QString &datei);
    // Ctrl+C: the headings and the selected rows, tab-separated.
    void KopiereAuswahl();

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    // Shows the due date, and an overdue or soon due one also on the window.
    void FaelligZeigen();
    QDate m_letzteKalibrierung;
    // What a cell shows for a field that could not be read.
    static QString Unbekannt();

    void GitterLayout();
    QString Zelle(int zeile, int spalte) const;
    void SetzeZelle(int zeile, int spalte, const QString &text);
    QStringList Zeile(int zeile) const;
    bool Angeboten() const;

    encoders::Kalibriergeraet m_art;
    bool m_kopiert = false;
};

} // namespace tabs
