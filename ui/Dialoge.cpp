#include "ui/Dialoge.h"

#include "ui/Drucker.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace ui {

namespace {
Dialoge *g_dialoge = nullptr;

QWidget *Eltern() {
    return QApplication::activeWindow();
}
} // namespace

Dialoge &dialoge() {
    static QtDialoge qt;
    return g_dialoge ? *g_dialoge : qt;
}

Dialoge *SetzeDialoge(Dialoge *neu) {
    Dialoge *alt = g_dialoge;
    g_dialoge = neu;
    return alt;
}

void QtDialoge::Meldung(Symbol symbol, const QString &titel, const QString &text) {
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (symbol) {
    case Symbol::Information:
        icon = QMessageBox::Information;
        break;
    case Symbol::Warnung:
        icon = QMessageBox::Warning;
        break;
    case Symbol::Kritisch:
        icon = QMessageBox::Critical;
        break;
    case Symbol::Frage:
        icon = QMessageBox::Question;
        break;
    case Symbol::Keins:
        icon = QMessageBox::NoIcon;
        break;
    }
    QMessageBox box(icon, titel, text, QMessageBox::Ok, Eltern());
    box.exec();
}

bool QtDialoge::FrageJaNein(const QString &titel, const QString &text) {
    QMessageBox box(QMessageBox::Question, titel, text, QMessageBox::Yes | QMessageBox::No,
                    Eltern());
    return box.exec() == QMessageBox::Yes;
}

QString QtDialoge::DateiOeffnenName(QWidget *eltern, const QString &titel,
                                    const QString &verzeichnis, const QString &filter) {
    return QFileDialog::getOpenFileName(eltern, titel, verzeichnis, filter);
}

QString QtDialoge::DateiSpeichernName(QWidget *eltern, const QString &titel,
                                      const QString &vorschlag, const QString &filter) {
    return QFileDialog::getSaveFileName(eltern, titel, vorschlag, filter);
}

int QtDialoge::DruckerEinrichten(QWidget *eltern, const QString &titel) {
    QPrintDialog dialog(&Drucker(), eltern);
    dialog.setWindowTitle(titel);
    return dialog.exec() == QDialog::Accepted ? 0 : AbbruchFehler;
}

int QtDialoge::Modal(QDialog *dialog) {
    return dialog->exec();
}

} // namespace ui
