/*
 * Stands in for the program's dialogs. Messages and questions are recorded; questions, file
 * dialogs and printer set-ups take their answers from the front of the test's queues, and modal
 * windows go to a handler registered under their object name.
 */
#include "support/SkriptDialoge.h"

#include <gtest/gtest.h>

#include <QDialog>

namespace testhilfe {

void SkriptDialoge::Meldung(ui::Symbol symbol, const QString &titel, const QString &text) {
    meldungen.append({symbol, titel, text});
}

bool SkriptDialoge::FrageJaNein(const QString &titel, const QString &text) {
    fragen.append({ui::Symbol::Frage, titel, text});
    // Running out of scripted answers fails the test and answers No.
    if (antworten.empty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return false;
    }
    const bool a = antworten.front();
    antworten.pop_front();
    return a;
}

QString SkriptDialoge::DateiOeffnenName(QWidget *, const QString &titel, const QString &vorschlag,
                                        const QString &filter) {
    dateidialoge << titel + " | " + vorschlag + " | " + filter;
    // An empty queue reads as a cancelled dialog, an empty name.
    if (dateinamen.empty()) {
        return {};
    }
    QString n = dateinamen.front();
    dateinamen.pop_front();
    return n;
}

QString SkriptDialoge::DateiSpeichernName(QWidget *w, const QString &t, const QString &v,
                                          const QString &f) {
    // Save shares the open dialog's queue and log, so a test scripts both in one sequence.
    return DateiOeffnenName(w, t, v, f);
}

int SkriptDialoge::DruckerEinrichten(QWidget *, const QString &) {
    // Without a scripted result it returns 0.
    if (druckerergebnisse.empty()) {
        return 0;
    }
    const int r = druckerergebnisse.front();
    druckerergebnisse.pop_front();
    return r;
}

int SkriptDialoge::Modal(QDialog *dialog) {
    modale.append(dialog->objectName());
    const auto it = m_handler.find(dialog->objectName());
    if (it == m_handler.end()) {
        ADD_FAILURE() << "unexpected modal window: " << dialog->objectName().toStdString();
        return QDialog::Rejected;
    }
    // Cleared first, so a handler that neither accepts nor rejects leaves 0, which is
    // QDialog::Rejected.
    dialog->setResult(0);
    dialog->show();
    it->second(dialog);
    // Hidden so the dialog is not left shown once the call returns.
    if (dialog->isVisible()) {
        dialog->hide();
    }
    return dialog->result();
}

QString SkriptDialoge::Protokoll() const {
    QStringList l;
    for (const auto &m : meldungen) {
        l << m.titel + QStringLiteral(": ") + m.text;
    }
    return l.join(QStringLiteral(" | "));
}

} // namespace testhilfe
