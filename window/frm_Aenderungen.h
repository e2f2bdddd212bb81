// The change history: every write into an instrument the journal kept,
// newest first, with the values before, written and read back, and the way
// back to the state before a write.
#pragma once

#include "journal/Journal.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace window {

class frm_Aenderungen : public QDialog {
    Q_OBJECT
public:
    // `adresse` 0 shows every instrument.
    explicit frm_Aenderungen(int adresse, QWidget *eltern = nullptr);

    void Laden();
    void Filtern();
    void EintragZeigen();
    void btn_CsvExport_Click();
    void btn_Wiederherstellen_Click();

    QComboBox *cmb_Geraet = nullptr;
    QComboBox *cmb_Art = nullptr;
    QTableWidget *grd_Eintraege = nullptr;
    QTableWidget *grd_Posten = nullptr;
    QPushButton *btn_Wiederherstellen = nullptr;
    QPushButton *btn_CsvExport = nullptr;
    QPushButton *btn_Schliessen = nullptr;

private:
    const journal::Eintrag *Gewaehlt() const;

    int m_adresse;
    std::vector<journal::Eintrag> m_alle;
    std::vector<const journal::Eintrag *> m_gezeigt;
};

} // namespace window
