// The interface dialog: choose the serial port and give it a name.
#pragma once

#include <QDialog>
#include <QVector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bus {

class frm_ConfigCom : public QDialog {
    Q_OBJECT
public:
    explicit frm_ConfigCom(QWidget *eltern = nullptr);

    QComboBox *cmb_ComPorts = nullptr;
    QLabel *lbl_newName = nullptr;
    QLineEdit *txb_PortBezeichnung = nullptr;
    QPushButton *btn_Ok = nullptr;
    QPushButton *btn_Cancel = nullptr;

    void btn_Ok_Click();

private:
    void cmb_ComPorts_Click(int index);
    QVector<int> m_ports;

protected:
    void keyPressEvent(QKeyEvent *ereignis) override;
};

} // namespace bus
