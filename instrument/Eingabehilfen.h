// Small helpers the settings tabs share: the hourglass while a routine
// runs, message boxes under it, numbers as the user types them, and controls
// created per row.
#pragma once

#include "ui/Dialoge.h"
#include "ui/Zahleingabe.h"

#include <QString>
#include <QVector>
#include <QWidget>

#include <cstdint>

namespace instrument {

// The hourglass while a routine runs; routines called inside leave it on.
class Sanduhr {
public:
    Sanduhr();
    ~Sanduhr();
    Sanduhr(const Sanduhr &) = delete;
    Sanduhr &operator=(const Sanduhr &) = delete;
};

// The boxes of these tabs carry the application's title; the hourglass makes
// way for the box while it is open.
void Melde(ui::Symbol symbol, const QString &text);

using ui::LiesZahl;
// Nearest whole number, halves to the even one; false outside 32 bits.
bool LiesGanzzahl(const QString &text, int32_t &wert);

int16_t Sende(int16_t adresse, int16_t befehl, double &wert, int32_t &daten);

// A control of row zeile, named "name(zeile)".
template <typename T> T *Neu(const QString &name, int zeile, QWidget *eltern) {
    auto *w = new T(eltern);
    w->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(zeile));
    w->setProperty("Index", zeile);
    return w;
}

template <typename T> void Erweitern(QVector<T> &feld, int zeile, T leer) {
    if (feld.size() <= zeile) {
        feld.resize(zeile + 1, leer);
    }
}

} // namespace instrument
