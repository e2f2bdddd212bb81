#include "ui/Uhr.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cmath>
#if defined(Q_OS_UNIX)
#include <cerrno>
#include <ctime>
#endif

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
int g_zeichnen = 0;
// Steps of a painting wait: short enough for a smooth countdown.
constexpr qint64 kSchrittMs = 50;
} // namespace

void Zeichnen() {
    if (!QCoreApplication::instance()) {
        return;
    }
    ++g_zeichnen;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --g_zeichnen;
}

bool ZeichnenLaeuft() {
    return g_zeichnen > 0;
}

void Uhr::WarteZeichnend(double s, const std::function<void(int)> &rest) {
    const qint64 ziel = TickMs() + std::llround(qMax(0.0, s) * 1000.0);
    int gemeldet = -1;
    for (qint64 bleibt = ziel - TickMs(); bleibt > 0; bleibt = ziel - TickMs()) {
        const auto sekunden = static_cast<int>((bleibt + 999) / 1000);
        if (sekunden != gemeldet && rest) {
            rest(sekunden);
        }
        gemeldet = sekunden;
        Zeichnen();
        Warte(static_cast<double>(qMin(bleibt, kSchrittMs)) / 1000.0);
    }
}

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
    // To the deadline in nanoseconds: a line of a few milliseconds a
    // transaction would otherwise lose a good part of one to rounding and
    // oversleeping on every wait.
#if defined(Q_OS_UNIX)
    timespec ziel{};
    clock_gettime(CLOCK_MONOTONIC, &ziel);
    const qint64 ns = ziel.tv_nsec + static_cast<qint64>(s * 1e9);
    ziel.tv_sec += static_cast<time_t>(ns / 1000000000);
    ziel.tv_nsec = static_cast<long>(ns % 1000000000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ziel, nullptr) == EINTR) {
    }
#else
    const qint64 ziel = Zeitgeber().nsecsElapsed() + static_cast<qint64>(s * 1e9);
    for (qint64 bleibt = ziel - Zeitgeber().nsecsElapsed(); bleibt > 0;
         bleibt = ziel - Zeitgeber().nsecsElapsed()) {
        QThread::usleep(static_cast<unsigned long>(qMin<qint64>(bleibt / 1000, 50000)));
    }
#endif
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
