// The small dialog that edits one value: a box, OK and Cancel. OK or Enter
// in the box keep the box's text in EditValueText; Cancel and Escape keep
// the text that came in.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tabs {

class frm_EditValue : public QDialog {
    Q_OBJECT
public:
    frm_EditValue(const QString &titel, const QString &text, QWidget *eltern = nullptr);

    QString EditValueText;
    QLineEdit *txb_edit = nullptr;
    QPushButton *btn_Ok = nullptr;
    QPushButton *btn_Cancel = nullptr;

private:
    void btn_Ok_Click();
};

} // namespace tabs
