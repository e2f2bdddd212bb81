/*
 * Implements the dialog seam and the Qt dialogs behind it. dialoge() hands out the installed
 * Dialoge or a static QtDialoge. The file dialogs derive a kind from the filter's extensions,
 * start in the folder remembered for that kind and, once a file is chosen, remember its folder for
 * next time. Message boxes take the active window as parent.
 */
#include "ui/Dialoge.h"

#include "ui/Drucker.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMap>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>

#include <memory>

namespace ui {

namespace {
Dialoge *g_dialoge = nullptr;

QWidget *Eltern() {
    return QApplication::activeWindow();
}

Ordnerablage &Ablage() {
    static Ordnerablage ablage;
    // An empty Lesen, at first or after SetzeOrdnerablage, is replaced by a map that both lambdas
    // share and that lasts for the run.
    if (!ablage.Lesen) {
        auto ordner = std::make_shared<QMap<QString, QString>>();
        ablage.Lesen = [ordner](const QString &art) { return ordner->value(art); };
        ablage.Merken = [ordner](const QString &art, const QString &o) { ordner->insert(art, o); };
    }
    return ablage;
}

QString Ordner(const QString &art) {
    // An empty kind (a filter of all files) never asks the keeper; a remembered folder that no
    // longer exists falls back to documents, then home.
    const QString gemerkt = art.isEmpty() ? QString() : Ablage().Lesen(art);
    if (!gemerkt.isEmpty() && QDir(gemerkt).exists()) {
        return gemerkt;
    }
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !dokumente.isEmpty() && QDir(dokumente).exists() ? dokumente : QDir::homePath();
}

// A chosen file's folder becomes the start of the next dialog of its kind.
QString Gewaehlt(const QString &datei, const QString &art) {
    if (!datei.isEmpty() && !art.isEmpty()) {
        Ablage().Merken(art, QFileInfo(datei).absolutePath());
    }
    return datei;
}
} // namespace

void SetzeOrdnerablage(Ordnerablage ablage) {
    Ablage() = std::move(ablage);
}

QString Dateiart(const QString &filter) {
    static const QRegularExpression muster(QStringLiteral("\\*\\.(\\w+)"));
    QStringList endungen;
    // Example: "Listen (*.LIN *.kdm)|*.lin" yields lin, kdm, lin; sorting and removing duplicates
    // gives "kdm lin", the same key whatever the order or case.
    for (const QRegularExpressionMatch &m : muster.globalMatch(filter)) {
        endungen << m.captured(1).toLower();
    }
    endungen.sort();
    endungen.removeDuplicates();
    return endungen.join(QLatin1Char(' '));
}

QString Startpfad(const QString &vorschlag, const QString &art) {
    const QFileInfo info(vorschlag);
    // Any slash counts as a folder; a relative path is made absolute against the current
    // directory.
    if (vorschlag.contains(QLatin1Char('/'))) {
        return info.absoluteFilePath();
    }
    return vorschlag.isEmpty() ? Ordner(art) : QDir(Ordner(art)).filePath(vorschlag);
}

Dialoge &dialoge() {
    static QtDialoge qt;
    // Falls back to a QtDialoge that lives for the run whenever no seam is installed.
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
    // The local box blocks in exec() until closed; its result is not needed since only Ok is
    // offered.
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
    const QString art = Dateiart(filter);
    return Gewaehlt(
        QFileDialog::getOpenFileName(eltern, titel, Startpfad(verzeichnis, art), filter), art);
}

QString QtDialoge::DateiSpeichernName(QWidget *eltern, const QString &titel,
                                      const QString &vorschlag, const QString &filter) {
    const QString art = Dateiart(filter);
    return Gewaehlt(QFileDialog::getSaveFileName(eltern, titel, Startpfad(vorschlag, art), filter),
                    art);
}

int QtDialoge::DruckerEinrichten(QWidget *eltern, const QString &titel) {
    // Works on the shared printer, so what the user picks here is what later prints use.
    QPrintDialog dialog(&Drucker(), eltern);
    dialog.setWindowTitle(titel);
    // Any rejection, closing the window included, counts as cancelled.
    return dialog.exec() == QDialog::Accepted ? 0 : AbbruchFehler;
}

int QtDialoge::Modal(QDialog *dialog) {
    return dialog->exec();
}

} // namespace ui
