/*
 * Keeps when the simulated line gets done, in nanoseconds on ui::uhr(), and sleeps once a piece is
 * owed; Abwarten sleeps the rest.
 */
#include "buslib/Leitungstakt.h"

#include "ui/Uhr.h"

#include <algorithm>

namespace buslib {

namespace {
constexpr qint64 kNsJeMs = 1000000;
}

void Leitungstakt::Belegen(int ms) {
    if (ms <= 0) {
        return;
    }
    ui::Uhr &uhr = ui::uhr();
    const qint64 jetzt = uhr.TickNs();
    if (&uhr != m_uhr) {
        m_uhr = &uhr;
        m_frei = jetzt;
    }
    // Time stacks: 5 ms given with 3 ms outstanding leaves 8 ms owed.
    m_frei = std::max(m_frei, jetzt) + ms * kNsJeMs;
    if (m_frei - jetzt >= StueckMs * kNsJeMs) {
        uhr.Warte(static_cast<double>(m_frei - jetzt) / 1e9);
    }
}

void Leitungstakt::Abwarten() {
    if (m_uhr != &ui::uhr()) {
        return;
    }
    const qint64 rest = m_frei - m_uhr->TickNs();
    if (rest > 0) {
        m_uhr->Warte(static_cast<double>(rest) / 1e9);
    }
}

} // namespace buslib
