#include "texts/frm_ConfigSprache.h"

#include "settings/Einstellungen.h"
#include "texts/Texte.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace texts {

frm_ConfigSprache::frm_ConfigSprache(QWidget *eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("frm_ConfigSprache"));
    // No close box: at the first start the user leaves the dialog only by
    // choosing a language; opened later, Escape cancels it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(ui::Produktname());
    auto *raster = new QGridLayout(this);
    for (int i = 0; i < 3; ++i) {
        lbl_Query[i] = new QLabel(HoleResourceText((i + 1) * 1000 + 799), this);
        lbl_Query[i]->setObjectName(QStringLiteral("lbl_Query(%1)").arg(i));
        btn_Language[i] = new QPushButton(HoleResourceText(i), this);
        btn_Language[i]->setObjectName(QStringLiteral("btn_Language(%1)").arg(i));
        raster->addWidget(lbl_Query[i], i, 0);
        raster->addWidget(btn_Language[i], i, 1);
        connect(btn_Language[i], &QPushButton::clicked, this, [this, i] { btn_Language_Click(i); });
    }
    raster->setColumnStretch(0, 1);
    setFixedSize(sizeHint());
    // Enter picks the button with the focus, as Space does; it starts on the
    // language in use, so that Enter alone keeps it.
    const int aktuell = SprachBasis == 1000 ? 0 : (SprachBasis == 3000 ? 2 : 1);
    btn_Language[aktuell]->setDefault(true);
    btn_Language[aktuell]->setFocus();
}

void frm_ConfigSprache::btn_Language_Click(int index) {
    const int alt = SprachBasis;
    SprachBasis = index == 0 ? 1000 : (index == 2 ? 3000 : 2000);
    const bool geaendert = SprachBasis != alt;
    if (geaendert || settings::ErstStart) {
        settings::SchreibeSprache(SprachBasis);
    }
    if (geaendert && !settings::ErstStart) {
        ui::dialoge().Meldung(ui::Symbol::Information, ui::Produktname(), HoleText(700));
    }
    if (!settings::ErstStart) {
        // The running program keeps its language; the choice applies from the next start.
        SprachBasis = alt;
    }
    settings::ErstStart = false;
    accept();
}

void frm_ConfigSprache::closeEvent(QCloseEvent *ereignis) {
    if (settings::ErstStart && result() != QDialog::Accepted) {
        ereignis->ignore();
    }
}

void frm_ConfigSprache::keyPressEvent(QKeyEvent *ereignis) {
    // The first start must not go on without a language.
    if (ereignis->key() == Qt::Key_Escape && settings::ErstStart) {
        ereignis->ignore();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

} // namespace texts
