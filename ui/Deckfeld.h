// A label the poll rewrites every tick, and the tab widget it sits in.
//
// A label paints no background of its own, so a new text repaints what lies
// beneath it as well: the panel, the page, the tab widget's pane and the
// window, a fifth of a tick's CPU with ten windows open. The label here
// paints that ground itself (the window's fill, then the pane as the style
// draws it, cut to the label) and tells Qt it is opaque, so that nothing
// beneath is repainted. Where something between would paint over the
// ground as well (a page or panel that fills its background, a style
// sheet), it stays an ordinary label.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QTabWidget>

class QPainter;

namespace ui {

class Reiter : public QTabWidget {
    Q_OBJECT
public:
    using QTabWidget::QTabWidget;
    // Whether DarunterZeichnen paints all that lies beneath `auf`, a widget
    // on one of the pages.
    bool KannDarunterZeichnen(const QWidget *auf) const;
    // Paints onto a painter of `auf` what lies beneath it: the ground of the
    // widget that fills it, then the pane.
    void DarunterZeichnen(QPainter &p, const QWidget *auf) const;

private:
    const QWidget *Grund() const;
};

class Deckfeld : public QLabel {
    Q_OBJECT
public:
    explicit Deckfeld(QWidget *eltern = nullptr);

protected:
    bool event(QEvent *ereignis) override;
    void paintEvent(QPaintEvent *ereignis) override;

private:
    const Reiter *Unterlage() const;
    // The ground as last painted, for where it was painted: the same every
    // tick, and a copy costs a fraction of drawing the pane again.
    struct Lage {
        QRect ort; // in the tab widget
        QSize flaeche;
        int seite = -1;
        qreal dichte = 0;
        // The style draws the pane in the palette's colours for an active,
        // an inactive or a disabled window.
        bool aktiv = false;
        bool frei = false;
        bool operator==(const Lage &b) const {
            return ort == b.ort && flaeche == b.flaeche && seite == b.seite && dichte == b.dichte &&
                   aktiv == b.aktiv && frei == b.frei;
        }
    };
    QPixmap m_grund;
    Lage m_lage;
};

} // namespace ui
