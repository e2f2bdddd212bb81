// The control panel of the simulated bench, offered while the program runs
// on the stand-in library: the instruments with their state, and what a
// trainer or tester does to them (unplug, change a value, fill a logger,
// inject a fault), and the bench's line time and reset.
#pragma once

#include <QDialog>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace buslib {
class Geraet;
class Pruefstand;
} // namespace buslib

namespace app {

class frm_Pruefstand : public QDialog {
    Q_OBJECT
public:
    // quelle: the bench file to reset to; empty for the built-in bench.
    frm_Pruefstand(std::shared_ptr<buslib::Pruefstand> stand, QString quelle,
                   QWidget *eltern = nullptr);

    QTableWidget *grd_Geraete = nullptr;
    QPushButton *btn_Abziehen = nullptr;
    QLineEdit *txb_Messwert = nullptr;
    QLineEdit *txb_Schwankung = nullptr;
    QPushButton *btn_Messwert = nullptr;
    QCheckBox *chk_LoggerAn = nullptr;
    QLineEdit *txb_Datensaetze = nullptr;
    QPushButton *btn_LoggerFuellen = nullptr;
    QPushButton *btn_LoggerLeeren = nullptr;
    QLineEdit *txb_Befehl = nullptr;
    QLineEdit *txb_Ergebnis = nullptr;
    // With a value the instrument carries the command out with it and
    // answers the result: -44 and a value is a write clipped to that value.
    QLineEdit *txb_Behaltwert = nullptr;
    QCheckBox *chk_Stumm = nullptr;
    QPushButton *btn_Stoerung = nullptr;
    QPushButton *btn_StoerungenLoeschen = nullptr;
    QLineEdit *txb_Leitungszeit = nullptr;
    QPushButton *btn_Leitungszeit = nullptr;
    QPushButton *btn_Zuruecksetzen = nullptr;
    QPushButton *btn_Speichern = nullptr;

    void SetzeTexte();
    void Auffrischen();
    // The instrument of the selected row, or null.
    buslib::Geraet *Gewaehlt() const;
    void btn_Abziehen_Click();
    void btn_Messwert_Click();
    void btn_LoggerFuellen_Click();
    void btn_LoggerLeeren_Click();
    void chk_LoggerAn_Click(bool an);
    void btn_Stoerung_Click();
    void btn_StoerungenLoeschen_Click();
    void btn_Leitungszeit_Click();
    void btn_Zuruecksetzen_Click();
    // The bench as it stands now, as a file to start with --bench.
    void btn_Speichern_Click();

private:
    // A number from a box, or a message naming the box and false.
    bool Zahl(QLineEdit *box, double &wert, double min, double max);
    void AuswahlGeaendert();
    std::shared_ptr<buslib::Pruefstand> m_stand;
    QString m_quelle;
};

} // namespace app
