// The clock seam: every "now", every tick count and every blocking wait of the
// program and of the simulated bench goes through the one installed clock, so
// that a test can let nine seconds pass without waiting for them.
#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace ui {

class Uhr {
public:
    virtual ~Uhr() = default;
    virtual QDateTime Jetzt() const = 0;
    // Milliseconds since an arbitrary origin, like the system tick count.
    virtual qint64 TickMs() const = 0;
    // Blocks for s seconds without processing window messages.
    virtual void Warte(double s) = 0;
};

class SystemUhr : public Uhr {
public:
    SystemUhr();
    QDateTime Jetzt() const override;
    qint64 TickMs() const override;
    void Warte(double s) override;

private:
    qint64 m_start;
};

// A clock that only moves when told to; Warte moves it at once.
class TestUhr : public Uhr {
public:
    explicit TestUhr(QDateTime start = QDateTime(QDate(2026, 3, 14), QTime(9, 30, 0)));
    QDateTime Jetzt() const override;
    qint64 TickMs() const override { return m_tick; }
    void Warte(double s) override;
    void Vorruecken(qint64 ms) { m_tick += ms; }
    // Total time that Warte was asked to wait, for tests of blocking waits.
    qint64 GewartetMs() const { return m_gewartet; }

private:
    QDateTime m_start;
    qint64 m_tick = 0;
    qint64 m_gewartet = 0;
};

Uhr &uhr();
// Installs a clock and returns the one it replaces; nullptr restores the system clock.
Uhr *SetzeUhr(Uhr *neu);

} // namespace ui
