// The search dialog: scans the bus, lists the handheld instruments with check
// boxes and opens a window for every checked one.
#pragma once

#include <QDialog>
#include <QString>
#include <QVector>

#include <cstdint>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace bus {

struct Fund {
    QString text;
    int16_t adresse = 0;
};

// The found list survives the dialog and is replaced by every search.
extern QVector<Fund> Fundliste;
extern int16_t Fundanzahl;
constexpr int FundlisteGroesse = 10;

// Handhelds: bits 28 and 29 both set, or bit 30, or bits 31 and 28 both set.
// "Adresse 05 " and the type name.
QString Listentext(int16_t adresse, uint32_t typkennung);

class frm_KVXOeffnen : public QDialog {
    Q_OBJECT
public:
    explicit frm_KVXOeffnen(QWidget *eltern = nullptr);
    ~frm_KVXOeffnen() override;

    QFrame *pic_KVXs = nullptr;
    QVector<QCheckBox *> chk_KVX; // index 1..n; [0] unused
    QPushButton *btn_Suchen = nullptr;
    QFrame *pic_Wait = nullptr;
    QLabel *lbl_Wait = nullptr;
    QPushButton *btn_Ok = nullptr;
    QPushButton *btn_Cancel = nullptr;

    // Activation: searches on the first showing when nothing was found yet;
    // false when the dialog closed itself because nothing was found.
    bool Aktivieren();
    void Suchen();
    void btn_Ok_Click();
    void btn_Cancel_Click();
    void reject() override;
    // True once the dialog has closed (unloaded); a hidden dialog keeps its list.
    bool Entladen() const { return m_entladen; }

private:
    void ListeAufbauen();
    void Schliessen();

    QVBoxLayout *m_kastenliste = nullptr;
    int m_erzeugteKaesten = 0;
    bool m_ersteAktivierung = true;
    bool m_entladen = false;
};

} // namespace bus
