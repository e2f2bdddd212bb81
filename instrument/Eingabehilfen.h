// Small helpers the settings tabs share: the hourglass while a routine
// runs, message boxes under it, numbers as the user types them, and controls
// created per row.
#pragma once

#include "dienste/Einstellungsdienst.h"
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

// Whether a value read can be what the field holds: finite and inside
// [min, max]. The tabs probe a field by writing back what they read; a value
// that fails this is never written back, or the instrument would clamp its
// real setting to it.
using dienste::MaxKorrektur;
using dienste::MaxMinuten;
using dienste::Plausibel;
// How a value that fails the check is shown: "---" when not finite, else
// its order of magnitude, never three hundred digits.
QString Unplausibel(double wert);
// The box shows it, disabled and red, and its tooltip says why.
void MarkiereUnplausibel(QWidget *box, double wert);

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
