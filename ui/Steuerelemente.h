// Controls created in code keep their name as object name, so that tests and
// the dispatch find them.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>

namespace ui {

template <typename T> T *Benannt(const char *name, QWidget *eltern) {
    auto *w = new T(eltern);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

inline QLabel *Beschriftung(const char *name, QWidget *eltern) {
    return Benannt<QLabel>(name, eltern);
}

inline QPushButton *Knopf(const char *name, QWidget *eltern) {
    return Benannt<QPushButton>(name, eltern);
}

} // namespace ui
