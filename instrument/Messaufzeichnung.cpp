#include "instrument/Messaufzeichnung.h"

#include <algorithm>
#include <limits>

namespace instrument {

Messaufzeichnung::Messaufzeichnung(int kapazitaet) : m_kapazitaet(std::max(1, kapazitaet)) {}

bool Messaufzeichnung::Anfuegen(const QDateTime &zeit, const QVector<Kanalangabe> &kanaele,
                                const QVector<double> &werte) {
    if (kanaele.size() != m_kanaele.size()) {
        Leeren();
    }
    // Texts and decimals follow the instrument (a unit switched on the
    // device); the column count stays.
    m_kanaele = kanaele;
    const auto c = static_cast<std::size_t>(kanaele.size());
    bool verdraengt = false;
    if (Datensaetze() >= m_kapazitaet) {
        m_zeiten.pop_front();
        m_werte.erase(m_werte.begin(), m_werte.begin() + static_cast<std::ptrdiff_t>(c));
        ++m_verworfen;
        verdraengt = true;
    }
    m_zeiten.push_back(zeit.toMSecsSinceEpoch());
    for (std::size_t k = 0; k < c; ++k) {
        m_werte.push_back(k < static_cast<std::size_t>(werte.size())
                              ? werte[static_cast<int>(k)]
                              : std::numeric_limits<double>::quiet_NaN());
    }
    return verdraengt;
}

void Messaufzeichnung::Leeren() {
    m_zeiten.clear();
    m_werte.clear();
    m_verworfen = 0;
}

QDateTime Messaufzeichnung::Zeit(int i) const {
    return QDateTime::fromMSecsSinceEpoch(m_zeiten.at(static_cast<std::size_t>(i - 1)));
}

double Messaufzeichnung::Wert(int i, int k) const {
    const auto c = static_cast<std::size_t>(m_kanaele.size());
    return m_werte.at(static_cast<std::size_t>(i - 1) * c + static_cast<std::size_t>(k - 1));
}

} // namespace instrument
