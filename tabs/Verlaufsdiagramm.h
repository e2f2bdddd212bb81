// The trend beside the live values: each channel of the window's record over
// time, a line on a value axis of its own. A failed read or an error code
// breaks the line instead of drawing it to a number that was never measured;
// a value alone between two such breaks shows as a dot.
//
// Every window shows it from the moment it opens, and the poll adds a record
// every 800 ms for as long as a window stays open, up to a day of them. So
// it draws itself rather than carry a chart (half a megabyte each, and some
// microseconds of layout for every point added, seen or not): a new record
// costs a few numbers and the repaint of the stretch of line it adds, which
// Qt does not even run for a window under another one. It keeps at most
// Grenze points a channel: when full, every other point goes and from then on
// every other record is taken.
#pragma once

#include "tabs/Diagramm.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QFontMetrics;
class QPainter;

namespace instrument {
class Messaufzeichnung;
}

namespace tabs {

class Verlaufsdiagramm : public Diagramm {
    Q_OBJECT
public:
    static constexpr int Grenze = 400;

    explicit Verlaufsdiagramm(QWidget *eltern = nullptr);
    ~Verlaufsdiagramm() override;

    // Brings the plot up to the record: the records added since the last
    // call join it, a record cleared or begun anew starts it anew.
    void Nachziehen(const instrument::Messaufzeichnung &a);
    // The pieces of channel k's line (from 1), as they are drawn.
    QList<QList<QPointF>> Stuecke(int k) const;
    int Kanaele() const { return static_cast<int>(m_kanaele.size()); }

protected:
    void Beschriften() override {}
    void paintEvent(QPaintEvent *ereignis) override;
    void focusInEvent(QFocusEvent *ereignis) override;
    void focusOutEvent(QFocusEvent *ereignis) override;

private:
    struct Punkt {
        double x;
        double y;
        // The line breaks before this point.
        bool bruch;
        int64_t satz;
    };
    struct Kanal {
        std::vector<Punkt> punkte;
        // A record without a value came after the last point.
        bool luecke = true;
        // The smallest and largest value held, and what the axis shows.
        double min = 0;
        double max = 0;
        double y0 = 0;
        double y1 = 0;
        QString name;
    };

    // Where axes, labels and the plot field go, and what it was worked out
    // for: the repaint of a stretch takes it as it stands.
    struct Anordnung;
    // The layout's key for this painter, and the layout worked out into it.
    Anordnung Wofuer(const QPainter &p) const;
    void Anordnen(Anordnung &a, const QFontMetrics &fm) const;

    void Leeren();
    void Aufnehmen(const instrument::Messaufzeichnung &a, int i);
    void Ausduennen();
    void Kuerzen(double abX);
    // The axis around the values held; `neu` counts them again first.
    static void Wertachse(Kanal &k, bool neu);

    std::vector<Kanal> m_kanaele;
    // Records the plot has seen of the record, pushed-out ones included.
    int64_t m_gesehen = 0;
    // Every m_schritt-th record becomes a point.
    int64_t m_schritt = 1;
    // The oldest and newest record's time, and where the time axis ends.
    double m_x0 = 0;
    double m_x1 = 0;
    double m_achseBis = 0;

    // What the records since the last repaint changed: an axis or the
    // names (all is drawn anew), or only the line between these times.
    bool m_ganz = true;
    double m_neuVon = 0;
    double m_neuBis = -1;
    // Where the last repaint put the lines.
    QRectF m_feld;
    std::unique_ptr<Anordnung> m_anordnung;
};

} // namespace tabs
