// The newest entries of the bus trace that pass a filter, as a table for a
// view. A refresh appends what was recorded since the last one and drops
// what the trace no longer holds: rows already shown are never written
// again, so that its cost follows the traffic, not the rows on show.
#pragma once

#include "bus/Busmitschnitt.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <deque>
#include <vector>

namespace bus {

class MitschnittModell : public QAbstractTableModel {
    Q_OBJECT
public:
    // Shown at most; the saved file holds every entry the filter lets through.
    static constexpr int Hoechstzeilen = 2000;

    explicit MitschnittModell(const Busmitschnitt &quelle, QObject *eltern = nullptr);

    int rowCount(const QModelIndex &eltern = QModelIndex()) const override;
    int columnCount(const QModelIndex &eltern = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int rolle = Qt::DisplayRole) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung,
                        int rolle = Qt::DisplayRole) const override;

    // Shows the entries this filter lets through, from the newest back.
    void SetzeFilter(const Mitschnittfilter &filter);
    void Nachziehen();

private:
    // The numbers of the entries from ab on that pass, oldest first: at most
    // as many as are shown, the newest of them.
    std::vector<qint64> Passende(qint64 ab) const;

    const Busmitschnitt &m_quelle;
    Mitschnittfilter m_filter;
    QStringList m_kopf;
    std::deque<qint64> m_nummern; // of the rows, ascending
    qint64 m_gesehen = 0;         // entries below this number have been looked at
};

} // namespace bus
