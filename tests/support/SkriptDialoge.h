// The dialog seam for tests: records every message, answers questions from a
// script and lets a test act inside a modal window.
#pragma once

#include "ui/Dialoge.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>

namespace testhilfe {

struct Gezeigt {
    ui::Symbol symbol;
    QString titel;
    QString text;
};

class SkriptDialoge : public ui::Dialoge {
public:
    // Acts on a modal window that was opened with the given object name; the
    // handler clicks its controls. A window without a handler fails the test.
    using Handler = std::function<void(QDialog *)>;
    void BeiModal(const QString &objektname, Handler h) { m_handler[objektname] = std::move(h); }

    std::deque<bool> antworten;        // Yes/No answers in order
    std::deque<QString> dateinamen;    // file dialog answers; empty = cancelled
    std::deque<int> druckerergebnisse; // printer set-up results
    QList<Gezeigt> meldungen;
    QList<Gezeigt> fragen;
    QStringList modale;       // object names of the modal windows, in order
    QStringList dateidialoge; // "title | proposed name | filter" of each file dialog shown

    void Meldung(ui::Symbol symbol, const QString &titel, const QString &text) override;
    bool FrageJaNein(const QString &titel, const QString &text) override;
    QString DateiOeffnenName(QWidget *, const QString &, const QString &, const QString &) override;
    QString DateiSpeichernName(QWidget *, const QString &, const QString &,
                               const QString &) override;
    int DruckerEinrichten(QWidget *, const QString &) override;
    int Modal(QDialog *dialog) override;

    // All message texts, joined; handy in failure output.
    QString Protokoll() const;

private:
    std::map<QString, Handler> m_handler;
};

} // namespace testhilfe
