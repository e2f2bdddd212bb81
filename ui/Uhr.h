// The clock seam: every "now", every tick count and every blocking wait of the
// program and of the simulated bench goes through the one installed clock, so
// that a test can let nine seconds pass without waiting for them.
#pragma once

#include <QDateTime>
#include <QtGlobal>

#include <functional>
#include <limits>

namespace ui {

class Uhr {
public:
    virtual ~Uhr() = default;
    virtual QDateTime Jetzt() const = 0;
    // Now as milliseconds since 1970 (UTC), and as the local wall clock
    // counted the same way: what a poll stamps on every reading, without
    // building a date and time for it.
    virtual qint64 JetztMs() const { return Jetzt().toMSecsSinceEpoch(); }
    virtual qint64 WandzeitMs() const;
    // Milliseconds since an arbitrary origin, like the system tick count.
    virtual qint64 TickMs() const = 0;
    // The same tick in nanoseconds, for deadlines finer than a millisecond.
    virtual qint64 TickNs() const { return TickMs() * 1000000; }
    // Blocks for s seconds without processing window messages.
    virtual void Warte(double s) = 0;
    // Blocks the user's input for s seconds while the windows go on painting;
    // `rest` hears the whole seconds still to wait whenever that number changes.
    void WarteZeichnend(double s, const std::function<void(int rest)> &rest = {});
};

class SystemUhr : public Uhr {
public:
    SystemUhr();
    QDateTime Jetzt() const override;
    qint64 JetztMs() const override;
    qint64 WandzeitMs() const override;
    qint64 TickMs() const override;
    qint64 TickNs() const override;
    void Warte(double s) override;

protected:
    // Now in milliseconds since 1970 (UTC); a test sets the clock anywhere.
    virtual qint64 UtcMs() const;

private:
    qint64 m_start;
    // The local offset holds for a whole minute: zones change at whole
    // minutes. Asking the C library for it costs a look at the zone's rules.
    mutable qint64 m_versatzMinute = std::numeric_limits<qint64>::min();
    mutable qint64 m_versatzMs = 0;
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

// Lets the windows paint what changed, without taking the user's input, so
// that a routine that blocks the program can still be watched.
void Zeichnen();
// True while Zeichnen runs: a timer firing inside it must not start bus
// traffic under the routine that blocks.
bool ZeichnenLaeuft();

Uhr &uhr();

// Lets one event through per interval of the installed clock, the first at
// once: for paints nobody could see more of.
class Drossel {
public:
    explicit Drossel(qint64 abstandMs) : m_abstand(abstandMs) {}
    bool Frei() {
        const qint64 jetzt = uhr().TickMs();
        if (m_zuletzt >= 0 && jetzt - m_zuletzt < m_abstand) {
            return false;
        }
        m_zuletzt = jetzt;
        return true;
    }
    void Zuruecksetzen() { m_zuletzt = -1; }

private:
    qint64 m_abstand;
    qint64 m_zuletzt = -1;
};

// Installs a clock and returns the one it replaces; nullptr restores the system clock.
Uhr *SetzeUhr(Uhr *neu);

// While TZ is unset, the C library looks at the machine's time-zone file
// again for every local time it works out, a file-status call each time and
// dozens of them a poll tick. Naming that file in TZ, as the library would
// use it anyway, lets it read the zone once. A TZ that is set stays as it
// is. For the start of main(), before the first local time.
void ZeitzoneEinmalLesen();

} // namespace ui
