#include "app/frm_WaitProgress.h"

#include "texts/Texte.h"
#include "ui/Twips.h"
#include "ui/Uhr.h"

#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

frm_WaitProgress::frm_WaitProgress(QWidget *eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("frm_WaitProgress"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    auto *spalte = new QVBoxLayout(this);
    pgb_Fortschritt = new QProgressBar(this);
    pgb_Fortschritt->setObjectName(QStringLiteral("pgb_Fortschritt"));
    pgb_Fortschritt->setRange(0, 100);
    pgb_Fortschritt->setMinimumWidth(ui::Twips(4500));
    btn_Abbrechen = new QPushButton(texts::HoleText(201), this);
    btn_Abbrechen->setObjectName(QStringLiteral("btn_Abbrechen"));
    btn_Abbrechen->setVisible(false);
    spalte->addWidget(pgb_Fortschritt);
    spalte->addWidget(btn_Abbrechen, 0, Qt::AlignHCenter);
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { CancelPressed = true; });
}

void frm_WaitProgress::Zeigen(const QString &titel, bool mitAbbrechen) {
    CancelPressed = false;
    setWindowTitle(titel);
    btn_Abbrechen->setText(texts::HoleText(201));
    btn_Abbrechen->setVisible(mitAbbrechen);
    pgb_Fortschritt->setValue(0);
    m_drossel.Zuruecksetzen();
    show();
    raise();
    ui::Zeichnen();
}

void frm_WaitProgress::Setzen(int prozent) {
    const int wert = qBound(0, prozent, 100);
    // A painted step of the bar costs more than a fast bus transaction, and
    // nobody sees more than a few steps a second: the ends always, between
    // them at most ten a second. setValue paints at once, which the blocking
    // bus calls need.
    if (!m_drossel.Frei() && wert != 0 && wert != 100) {
        return;
    }
    pgb_Fortschritt->setValue(wert);
}

void frm_WaitProgress::SetzeText(const QString &text) {
    pgb_Fortschritt->setFormat(text);
}

void frm_WaitProgress::Schliessen() {
    hide();
    // The next caller starts with the percentage again.
    pgb_Fortschritt->resetFormat();
}

} // namespace app
