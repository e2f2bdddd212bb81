// The live values a window has read, in the order it read them: what the
// table report prints and the CSV export writes. Bounded, so that a window
// left polling for days keeps a fixed footprint: when full, the oldest
// records go.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

#include <cstdint>
#include <deque>

namespace instrument {

struct Kanalangabe {
    QString Messart;
    QString Einheit;
    int32_t Dezimalstellen = 0;
};

class Messaufzeichnung {
public:
    // A day of readings at the poll rate of 800 ms, with some room.
    static constexpr int StandardKapazitaet = 110000;

    explicit Messaufzeichnung(int kapazitaet = StandardKapazitaet);

    // Appends one reading. Channels that differ in number from the records
    // held start the record anew, since the columns would no longer match.
    // A channel whose measurand or unit changed gets a new column: a value
    // stays under the heading it was measured in, and the records before
    // hold no value in the new column, those after none in the old one.
    // True when this reading pushed out the oldest record.
    bool Anfuegen(const QDateTime &zeit, const QVector<Kanalangabe> &kanaele,
                  const QVector<double> &werte) {
        return Anfuegen(zeit.toMSecsSinceEpoch(), kanaele, werte);
    }
    // The same at a time in milliseconds since 1970 (UTC).
    bool Anfuegen(qint64 zeitMs, const QVector<Kanalangabe> &kanaele, const QVector<double> &werte);
    void Leeren();

    int Datensaetze() const { return static_cast<int>(m_zeiten.size()); }
    // Columns: one per channel, and one more for each change of a channel's
    // measurand or unit.
    int Kanalzahl() const { return m_kanaele.size(); }
    int Kapazitaet() const { return m_kapazitaet; }
    // Records pushed out since the record began.
    int64_t Verworfen() const { return m_verworfen; }
    // Record i, numbered from 1; channel k from 1.
    QDateTime Zeit(int i) const;
    // Its time as milliseconds since 1970, without the local-time conversion
    // a QDateTime costs: the poll reads it on every tick.
    qint64 ZeitMs(int i) const { return m_zeiten.at(static_cast<std::size_t>(i - 1)); }
    double Wert(int i, int k) const;
    const Kanalangabe &Kanal(int k) const { return m_kanaele[k - 1]; }

    // A comment the user gives the record for the report.
    QString Kommentar;

private:
    void NeueSpalte(int kanal, const Kanalangabe &angabe);

    int m_kapazitaet;
    QVector<Kanalangabe> m_kanaele;
    // The column each channel writes to now, channel k at index k - 1.
    QVector<int> m_spalteJeKanal;
    std::deque<qint64> m_zeiten;
    // The values of all records, Kanalzahl() per record.
    std::deque<double> m_werte;
    int64_t m_verworfen = 0;
};

} // namespace instrument
