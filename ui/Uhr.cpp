#include "ui/Uhr.h"

#include <QElapsedTimer>
#include <QThread>

#include <cmath>

namespace ui {

namespace {
QElapsedTimer &Zeitgeber() {
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t;
}
Uhr *g_uhr = nullptr;
} // namespace

SystemUhr::SystemUhr() : m_start(Zeitgeber().elapsed()) {}

QDateTime SystemUhr::Jetzt() const {
    return QDateTime::currentDateTime();
}

qint64 SystemUhr::TickMs() const {
    return Zeitgeber().elapsed();
}

void SystemUhr::Warte(double s) {
    if (s <= 0) {
        return;
    }
    const qint64 ziel = TickMs() + static_cast<qint64>(s * 1000.0);
    while (TickMs() < ziel) {
        QThread::msleep(static_cast<unsigned long>(qMin<qint64>(ziel - TickMs(), 50)));
    }
}

TestUhr::TestUhr(QDateTime start) : m_start(std::move(start)) {}

QDateTime TestUhr::Jetzt() const {
    return m_start.addMSecs(m_tick);
}

void TestUhr::Warte(double s) {
    if (s > 0) {
        const auto ms = static_cast<qint64>(std::llround(s * 1000.0));
        m_tick += ms;
        m_gewartet += ms;
    }
}

Uhr &uhr() {
    static SystemUhr system;
    return g_uhr ? *g_uhr : system;
}

Uhr *SetzeUhr(Uhr *neu) {
    Uhr *alt = g_uhr;
    g_uhr = neu;
    return alt;
}

} // namespace ui
