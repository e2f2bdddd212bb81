// The language dialog: three buttons, each naming its language in all three.
#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace texts {

class frm_ConfigSprache : public QDialog {
    Q_OBJECT
public:
    explicit frm_ConfigSprache(QWidget *eltern = nullptr);

    std::array<QLabel *, 3> lbl_Query{};
    std::array<QPushButton *, 3> btn_Language{};

    void btn_Language_Click(int index);

protected:
    void closeEvent(QCloseEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;
};

} // namespace texts
