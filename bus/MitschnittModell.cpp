/*
 * Presents bus trace entries as a Qt table by keeping only their run-wide numbers, ascending, and
 * reading each field from the trace when the view asks. SetzeFilter rebuilds the rows with a full
 * reset. Nachziehen then looks only at entries numbered from m_gesehen on. It removes rows at the
 * front and appends at the back.
 */
#include "bus/MitschnittModell.h"

#include <algorithm>

namespace bus {

MitschnittModell::MitschnittModell(const Busmitschnitt &quelle, QObject *eltern)
    : QAbstractTableModel(eltern), m_quelle(quelle),
      m_kopf(MitschnittKopf().split(QLatin1Char('\t'))) {
    SetzeFilter({});
}

int MitschnittModell::rowCount(const QModelIndex &eltern) const {
    return eltern.isValid() ? 0 : static_cast<int>(m_nummern.size());
}

int MitschnittModell::columnCount(const QModelIndex &eltern) const {
    return eltern.isValid() ? 0 : kMitschnittSpalten;
}

QVariant MitschnittModell::data(const QModelIndex &index, int rolle) const {
    if (rolle != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const qint64 nummer = m_nummern[static_cast<std::size_t>(index.row())];
    // Cleared or pushed out of the trace since the last refresh, which then
    // takes the row away.
    if (nummer < m_quelle.ErsteNummer()) {
        return {};
    }
    return MitschnittFeld(m_quelle.Eintrag(nummer), index.column());
}

QVariant MitschnittModell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
    if (rolle != Qt::DisplayRole || richtung != Qt::Horizontal || abschnitt < 0 ||
        abschnitt >= m_kopf.size()) {
        return {};
    }
    return m_kopf[abschnitt];
}

std::vector<qint64> MitschnittModell::Passende(qint64 ab) const {
    std::vector<qint64> nummern;
    const qint64 anfang = std::max(ab, m_quelle.ErsteNummer());
    // Walks from the newest entry back and stops after Hoechstzeilen matches, so only the newest
    // matches are collected; the reverse puts them oldest first.
    for (qint64 n = m_quelle.EndeNummer() - 1;
         n >= anfang && nummern.size() < static_cast<std::size_t>(Hoechstzeilen); --n) {
        if (m_filter.Passt(m_quelle.Eintrag(n))) {
            nummern.push_back(n);
        }
    }
    std::reverse(nummern.begin(), nummern.end());
    return nummern;
}

void MitschnittModell::SetzeFilter(const Mitschnittfilter &filter) {
    beginResetModel();
    m_filter = filter;
    const std::vector<qint64> neu = Passende(m_quelle.ErsteNummer());
    m_nummern.assign(neu.begin(), neu.end());
    m_gesehen = m_quelle.EndeNummer();
    endResetModel();
}

void MitschnittModell::Nachziehen() {
    const std::vector<qint64> neu = Passende(m_gesehen);
    m_gesehen = m_quelle.EndeNummer();
    // m_nummern is ascending, so the distance to lower_bound is how many leading rows the trace no
    // longer holds.
    const auto gehalten =
        std::lower_bound(m_nummern.begin(), m_nummern.end(), m_quelle.ErsteNummer());
    // What the trace no longer holds goes, and the oldest rows make room.
    const std::size_t platz = static_cast<std::size_t>(Hoechstzeilen) - neu.size();
    // neu never exceeds Hoechstzeilen, so platz cannot wrap. Example: 1990 rows, 30 new, 5 gone
    // from the trace: platz is 1970, weg is max(5, 20) = 20, and 2000 rows remain after the
    // append.
    const std::size_t weg = std::max(static_cast<std::size_t>(gehalten - m_nummern.begin()),
                                     m_nummern.size() > platz ? m_nummern.size() - platz : 0);
    if (weg > 0) {
        beginRemoveRows({}, 0, static_cast<int>(weg) - 1);
        m_nummern.erase(m_nummern.begin(), m_nummern.begin() + static_cast<std::ptrdiff_t>(weg));
        endRemoveRows();
    }
    if (!neu.empty()) {
        const int zeilen = rowCount();
        beginInsertRows({}, zeilen, zeilen + static_cast<int>(neu.size()) - 1);
        m_nummern.insert(m_nummern.end(), neu.begin(), neu.end());
        endInsertRows();
    }
}

} // namespace bus
