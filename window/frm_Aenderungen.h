// The change history: every write into an instrument the journal kept,
// newest first, with the values before, written and read back, and the way
// back to the state before a write.
#pragma once

#include "journal/Journal.h"

#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace window {

class frm_Aenderungen : public QDialog {
    Q_OBJECT
public:
    // `adresse` 0 shows every instrument; otherwise the instrument there
    // with its `kanaele` channels at the addresses that follow.
    explicit frm_Aenderungen(int adresse, QWidget *eltern = nullptr, int kanaele = 1);

    // Hears the address a restore wrote to, so that windows of that
    // instrument forget what they kept of it.
    std::function<void(int)> Geschrieben;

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
    int m_kanaele;
    std::vector<journal::Eintrag> m_alle;
    std::vector<const journal::Eintrag *> m_gezeigt;
};

} // namespace window
