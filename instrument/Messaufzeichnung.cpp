/*
 * Stores readings as a row-major table: one time per record in m_zeiten and Kanalzahl() values per
 * record in m_werte. m_spalteJeKanal maps each channel to its current column. Anfuegen adapts the
 * columns before it appends, NeueSpalte and Leeren reshape the table, and Zeit and Wert read it
 * with indices counted from 1.
 */
#include "instrument/Messaufzeichnung.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace instrument {

// A capacity below 1 is raised to 1.
Messaufzeichnung::Messaufzeichnung(int kapazitaet) : m_kapazitaet(std::max(1, kapazitaet)) {}

bool Messaufzeichnung::Anfuegen(qint64 zeitMs, const QVector<Kanalangabe> &kanaele,
                                const QVector<double> &werte) {
    if (kanaele.size() != m_spalteJeKanal.size()) {
        Leeren();
        m_kanaele = kanaele;
        m_spalteJeKanal.clear();
        for (int k = 0; k < kanaele.size(); ++k) {
            m_spalteJeKanal.append(k);
        }
    }
    for (int k = 0; k < kanaele.size(); ++k) {
        Kanalangabe &spalte = m_kanaele[m_spalteJeKanal[k]];
        if (spalte.Messart == kanaele[k].Messart && spalte.Einheit == kanaele[k].Einheit) {
            spalte.Dezimalstellen = kanaele[k].Dezimalstellen;
        } else if (Datensaetze() == 0) {
            spalte = kanaele[k];
        } else {
            NeueSpalte(k, kanaele[k]);
        }
    }
    const auto c = static_cast<std::size_t>(m_kanaele.size());
    bool verdraengt = false;
    // c counts the columns after any new column was added above, so the first c values are exactly
    // the oldest record.
    if (Datensaetze() >= m_kapazitaet) {
        m_zeiten.pop_front();
        m_werte.erase(m_werte.begin(), m_werte.begin() + static_cast<std::ptrdiff_t>(c));
        ++m_verworfen;
        verdraengt = true;
    }
    m_zeiten.push_back(zeitMs);
    // Example: with two channels and channel 2 moved to a third column, the row is [w1, NaN, w2].
    // Channels beyond the end of werte stay NaN.
    std::vector<double> zeile(c, std::numeric_limits<double>::quiet_NaN());
    for (int k = 0; k < m_spalteJeKanal.size() && k < werte.size(); ++k) {
        zeile[static_cast<std::size_t>(m_spalteJeKanal[k])] = werte[k];
    }
    m_werte.insert(m_werte.end(), zeile.begin(), zeile.end());
    return verdraengt;
}

void Messaufzeichnung::NeueSpalte(int kanal, const Kanalangabe &angabe) {
    // Rare (a unit switched while recording): the records are laid out anew
    // with one more column, empty for all of them.
    const auto alt = static_cast<std::size_t>(m_kanaele.size());
    std::deque<double> neu;
    for (std::size_t i = 0; i < m_zeiten.size(); ++i) {
        for (std::size_t k = 0; k < alt; ++k) {
            neu.push_back(m_werte[i * alt + k]);
        }
        neu.push_back(std::numeric_limits<double>::quiet_NaN());
    }
    m_werte.swap(neu);
    m_kanaele.append(angabe);
    m_spalteJeKanal[kanal] = m_kanaele.size() - 1;
}

void Messaufzeichnung::Leeren() {
    m_zeiten.clear();
    m_werte.clear();
    m_verworfen = 0;
    // The record starts anew with one column per channel as it is now.
    QVector<Kanalangabe> jetzt;
    for (int k = 0; k < m_spalteJeKanal.size(); ++k) {
        jetzt.append(m_kanaele[m_spalteJeKanal[k]]);
        m_spalteJeKanal[k] = k;
    }
    m_kanaele = jetzt;
}

QDateTime Messaufzeichnung::Zeit(int i) const {
    return QDateTime::fromMSecsSinceEpoch(m_zeiten.at(static_cast<std::size_t>(i - 1)));
}

double Messaufzeichnung::Wert(int i, int k) const {
    const auto c = static_cast<std::size_t>(m_kanaele.size());
    // Example: with 3 columns, record 2, column 1 sits at index 3. at() throws std::out_of_range
    // for an index past the end.
    return m_werte.at(static_cast<std::size_t>(i - 1) * c + static_cast<std::size_t>(k - 1));
}

} // namespace instrument
