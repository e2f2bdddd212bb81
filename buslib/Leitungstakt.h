// The time the simulated line takes for what the program sends it, kept to
// the nanosecond on the installed clock but slept in pieces.
//
// A real line's transaction of a few milliseconds costs a wake-up when its
// answer comes; sleeping each one out here cost as much again, some 30 µs
// of CPU a transaction on a virtual machine, and a poll tick of ten windows
// sends about fifty. Nobody sees the line between two transactions: what
// shows is how long the program is blocked, which stays the same. So the
// line time is slept once a piece of it is owed, and the rest when the
// program is about to wait for the user (the stand-in hooks that) or the
// port closes. An answer may come up to a piece before its transaction
// would have ended; a wait the program times is done when the line is.
#pragma once

#include <QtGlobal>

namespace ui {
class Uhr;
}

namespace buslib {

class Leitungstakt {
public:
    // Line time owed is slept once it reaches this; a progress bar paints
    // ten times a second and a curve grid 25 times, so no one sees less.
    static constexpr int StueckMs = 40;

    // The line is busy for ms more: from now, or from when it gets done
    // with what it was given before.
    void Belegen(int ms);
    // Sleeps until the line is done with everything it was given.
    void Abwarten();

private:
    // The clock the times are on; another clock starts the line idle.
    ui::Uhr *m_uhr = nullptr;
    // When the line gets done, on that clock's tick in nanoseconds.
    qint64 m_frei = 0;
};

} // namespace buslib
