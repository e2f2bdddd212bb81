// Controls created in code keep their name as object name, so that tests and
// the dispatch find them.
#pragma once

#include <QLabel>
#include <QList>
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

// The keyboard's Tab order, in the order given.
inline void Tabfolge(const QList<QWidget *> &reihe) {
    for (int i = 1; i < reihe.size(); ++i) {
        QWidget::setTabOrder(reihe[i - 1], reihe[i]);
    }
}

} // namespace ui
