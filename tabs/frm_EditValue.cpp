/*
 * A modal dialog for editing a single text value. The constructor builds a line box over
 * right-aligned OK and Cancel buttons. OK, or Return in the box, copies the box's text into
 * EditValueText and accepts the dialog. Cancel rejects it and leaves EditValueText as it was
 * passed in.
 */
#include "tabs/frm_EditValue.h"

#include "texts/Texte.h"
#include "ui/Twips.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tabs {

frm_EditValue::frm_EditValue(const QString &titel, const QString &text, QWidget *eltern)
    : QDialog(eltern), EditValueText(text) {
    setObjectName(QStringLiteral("frm_EditValue"));
    setWindowTitle(titel);
    // A fixed frame without minimise, maximise or close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    txb_edit = new QLineEdit(text, this);
    txb_edit->setObjectName(QStringLiteral("txb_edit"));
    txb_edit->setMinimumWidth(ui::Twips(3000));
    btn_Ok = new QPushButton(texts::HoleText(200), this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Ok->setDefault(true);
    btn_Cancel = new QPushButton(texts::HoleText(201), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(txb_edit);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(btn_Ok);
    knoepfe->addWidget(btn_Cancel);
    spalte->addLayout(knoepfe);
    // Taken after the layout is filled, so the size fits the box and buttons and the frame cannot
    // be resized.
    setFixedSize(sizeHint());
    connect(btn_Ok, &QPushButton::clicked, this, &frm_EditValue::btn_Ok_Click);
    // Return in the box does the same as OK, so typing and pressing Return is enough.
    connect(txb_edit, &QLineEdit::returnPressed, this, &frm_EditValue::btn_Ok_Click);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frm_EditValue::btn_Ok_Click() {
    EditValueText = txb_edit->text();
    accept();
}

} // namespace tabs
