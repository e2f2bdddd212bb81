/*
 * Implements the clock seam. uhr returns the clock installed by SetzeUhr, else a static SystemUhr.
 * SystemUhr reads real time and one process-wide elapsed timer, while TestUhr moves only through
 * Warte and Vorruecken. WarteZeichnend uses only the virtual TickMs and Warte, so it behaves the
 * same under either clock.
 */
#include "ui/Uhr.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <chrono>
#include <cmath>
#include <thread>

namespace ui {

namespace {
QElapsedTimer &Zeitgeber() {
    // Started on first use and shared by every SystemUhr, so ticks count from the first call.
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t;
}
Uhr *g_uhr = nullptr;
// A counter rather than a flag, so nested Zeichnen calls keep ZeichnenLaeuft true until the
// outermost one returns.
int g_zeichnen = 0;
// Steps of a painting wait: short enough for a smooth countdown.
constexpr qint64 kSchrittMs = 50;
} // namespace

void Zeichnen() {
    if (!QCoreApplication::instance()) {
        return;
    }
    ++g_zeichnen;
    // Paints and timers run; keyboard and mouse events stay queued.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --g_zeichnen;
}

bool ZeichnenLaeuft() {
    return g_zeichnen > 0;
}

qint64 Uhr::WandzeitMs() const {
    const QDateTime jetzt = Jetzt();
    // Reads the local date and time as if they were UTC, so the count carries the local offset.
    // 10:00 local at UTC+1 yields the milliseconds of 10:00 UTC.
    return QDateTime(jetzt.date(), jetzt.time(), Qt::UTC).toMSecsSinceEpoch();
}

void Uhr::WarteZeichnend(double s, const std::function<void(int)> &rest) {
    // A negative s is clamped to zero, so the loop never runs.
    const qint64 ziel = TickMs() + std::llround(qMax(0.0, s) * 1000.0);
    int gemeldet = -1;
    for (qint64 bleibt = ziel - TickMs(); bleibt > 0; bleibt = ziel - TickMs()) {
        // Rounds up: 1500 ms left reports 2, and 1 ms reports 1.
        const auto sekunden = static_cast<int>((bleibt + 999) / 1000);
        if (sekunden != gemeldet && rest) {
            rest(sekunden);
        }
        gemeldet = sekunden;
        Zeichnen();
        // Steps of at most 50 ms. The last step is only what remains, so the wait does not run
        // past the deadline.
        Warte(static_cast<double>(qMin(bleibt, kSchrittMs)) / 1000.0);
    }
}

SystemUhr::SystemUhr() : m_start(Zeitgeber().elapsed()) {}

QDateTime SystemUhr::Jetzt() const {
    return QDateTime::currentDateTime();
}

qint64 SystemUhr::UtcMs() const {
    return QDateTime::currentMSecsSinceEpoch();
}

qint64 SystemUhr::JetztMs() const {
    return UtcMs();
}

qint64 SystemUhr::WandzeitMs() const {
    const qint64 ms = UtcMs();
    // Floor division, so -1 ms falls in minute -1, not minute 0.
    const qint64 minute = ms >= 0 ? ms / 60000 : -((-ms + 59999) / 60000);
    if (minute != m_versatzMinute) {
        // offsetFromUtc is in seconds. It is recomputed only when the minute changes.
        m_versatzMs = 1000LL * QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).offsetFromUtc();
        m_versatzMinute = minute;
    }
    return ms + m_versatzMs;
}

qint64 SystemUhr::TickMs() const {
    return Zeitgeber().elapsed();
}

qint64 SystemUhr::TickNs() const {
    return Zeitgeber().nsecsElapsed();
}

void SystemUhr::Warte(double s) {
    if (s <= 0) {
        return;
    }
    // To the deadline in nanoseconds: a line of a few milliseconds a
    // transaction would otherwise lose a good part of one to rounding and
    // oversleeping on every wait.
    const auto ziel =
        std::chrono::steady_clock::now() + std::chrono::nanoseconds(static_cast<qint64>(s * 1e9));
    std::this_thread::sleep_until(ziel);
}

TestUhr::TestUhr(QDateTime start) : m_start(std::move(start)) {}

QDateTime TestUhr::Jetzt() const {
    return m_start.addMSecs(m_tick);
}

void TestUhr::Warte(double s) {
    if (s > 0) {
        // Rounded to whole milliseconds. m_gewartet counts only waits, not Vorruecken.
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

void ZeitzoneEinmalLesen() {
    // Without the file the library keeps to UTC either way.
    const char *const datei = "/etc/localtime";
    // TZ is set only when it is unset and the file exists.
    if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(QLatin1String(datei))) {
        qputenv("TZ", QByteArray(":") + datei);
    }
}

} // namespace ui
