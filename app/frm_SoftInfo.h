// The about box: program, version and bus library version.
#pragma once

#include "app/Programmversion.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace app {

class frm_SoftInfo : public QDialog {
    Q_OBJECT
public:
    explicit frm_SoftInfo(QWidget *eltern = nullptr, Programmversion version = BauVersion());

    QFrame *frm_Rahmen = nullptr;
    QLabel *lbl_Prog = nullptr;
    QLabel *pic_LOGO = nullptr;
    QLabel *pic_Construction = nullptr;
    QLabel *lbl_Function = nullptr;
    QLabel *lbl_dll_Version = nullptr;
    QPushButton *btn_Ok = nullptr;
};

} // namespace app
