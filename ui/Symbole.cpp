/*
 * Draws the program's icons with QPainter on a 32-unit grid. Each shape helper sets its own pen
 * and brush before painting, so the combinations chosen in Malen do not depend on what the
 * previous helper left. SymbolZeichnen scales that grid to any requested size. Symbol renders it
 * at 32 pixels onto a transparent pixmap for a QIcon. Logo41 paints a separate fixed-size bitmap.
 */
#include "ui/Symbole.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ui {

namespace {

// All helper coordinates assume this grid. It is also the pixmap size behind Symbol.
constexpr int kGroesse = 32;

QPixmap Leinwand() {
    QPixmap p(kGroesse, kGroesse);
    // Transparent, so everything outside the drawn shapes shows whatever lies behind the icon.
    p.fill(Qt::transparent);
    return p;
}

// The back outline is drawn first and the lighter front shape second, so the front overlaps it.
// Swapping the order would hide the front.
void Ordner(QPainter &m) {
    m.setPen(QPen(QColor(120, 90, 20), 1.5));
    m.setBrush(QColor(240, 200, 80));
    QPainterPath pfad;
    pfad.moveTo(3, 8);
    pfad.lineTo(12, 8);
    pfad.lineTo(14, 11);
    pfad.lineTo(29, 11);
    pfad.lineTo(29, 26);
    pfad.lineTo(3, 26);
    pfad.closeSubpath();
    m.drawPath(pfad);
    m.setBrush(QColor(250, 220, 120));
    QPainterPath deckel;
    deckel.moveTo(6, 15);
    deckel.lineTo(31, 15);
    deckel.lineTo(28, 26);
    deckel.lineTo(3, 26);
    deckel.closeSubpath();
    m.drawPath(deckel);
}

// Rounded outline first, then lighter rectangles over its top and bottom. The small dark rectangle
// comes last, so it lies inside the top one.
void Diskette(QPainter &m) {
    m.setPen(QPen(QColor(20, 40, 90), 1.5));
    m.setBrush(QColor(50, 90, 170));
    m.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    m.setBrush(QColor(235, 235, 235));
    m.drawRect(QRectF(9, 4, 14, 9));
    m.setBrush(QColor(200, 200, 200));
    m.drawRect(QRectF(8, 18, 16, 10));
    m.setBrush(QColor(20, 40, 90));
    m.drawRect(QRectF(18, 6, 3, 5));
}

// The final dot is drawn with NoPen, so only its green fill shows.
void Drucker(QPainter &m) {
    m.setPen(QPen(QColor(60, 60, 60), 1.5));
    m.setBrush(Qt::white);
    m.drawRect(QRectF(9, 3, 14, 10));
    m.setBrush(QColor(170, 170, 170));
    m.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
    m.setBrush(Qt::white);
    m.drawRect(QRectF(9, 19, 14, 10));
    m.setPen(QPen(QColor(120, 120, 120), 1));
    m.drawLine(QPointF(11, 23), QPointF(21, 23));
    m.drawLine(QPointF(11, 26), QPointF(19, 26));
    m.setBrush(QColor(60, 200, 60));
    m.setPen(Qt::NoPen);
    m.drawEllipse(QPointF(25, 16), 1.5, 1.5);
}

// The body colour comes from the caller, so one outline serves several Bild values. The keys form
// a 2x2 grid at (9,18), (14,18), (9,23) and (14,23).
void Handgeraet(QPainter &m, const QColor &gehaeuse) {
    m.setPen(QPen(QColor(40, 40, 40), 1.5));
    m.setBrush(gehaeuse);
    m.drawRoundedRect(QRectF(4, 3, 15, 26), 3, 3);
    m.setBrush(QColor(200, 230, 200));
    m.drawRect(QRectF(7, 6, 9, 7));
    m.setBrush(QColor(60, 60, 60));
    for (int z = 0; z < 2; ++z) {
        for (int s = 0; s < 2; ++s) {
            m.drawEllipse(QPointF(9 + s * 5, 18 + z * 5), 1.5, 1.5);
        }
    }
}

// The handle is drawn before the lens, so the lens covers its inner end. Alpha 200 lets the device
// beneath show faintly through.
void Lupe(QPainter &m) {
    m.setPen(QPen(QColor(30, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
    m.drawLine(QPointF(24, 24), QPointF(30, 30));
    m.setPen(QPen(QColor(30, 30, 30), 2));
    m.setBrush(QColor(180, 220, 255, 200));
    m.drawEllipse(QPointF(20, 19), 6.5, 6.5);
}

// Two rows of pins: five at x 8 to 24, then four at x 10 to 22, offset by 2 units so they sit
// between the upper ones.
void Stecker(QPainter &m) {
    m.setPen(QPen(QColor(40, 40, 40), 1.5));
    m.setBrush(QColor(90, 110, 160));
    QPainterPath trapez;
    trapez.moveTo(3, 9);
    trapez.lineTo(29, 9);
    trapez.lineTo(26, 22);
    trapez.lineTo(6, 22);
    trapez.closeSubpath();
    m.drawPath(trapez);
    m.setBrush(QColor(230, 210, 90));
    m.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        m.drawEllipse(QPointF(8 + i * 4, 13.5), 1.3, 1.3);
    }
    for (int i = 0; i < 4; ++i) {
        m.drawEllipse(QPointF(10 + i * 4, 18), 1.3, 1.3);
    }
    m.setPen(QPen(QColor(40, 40, 40), 2));
    m.drawLine(QPointF(16, 22), QPointF(16, 30));
}

void InfoZeichen(QPainter &m) {
    m.setPen(QPen(QColor(20, 60, 140), 1.5));
    m.setBrush(QColor(60, 120, 210));
    m.drawEllipse(QRectF(3, 3, 26, 26));
    m.setPen(Qt::NoPen);
    m.setBrush(Qt::white);
    m.drawEllipse(QPointF(16, 9.5), 2.2, 2.2);
    m.drawRoundedRect(QRectF(14, 13.5, 4, 11), 1, 1);
}

// Combined images paint the device first and the overlay second. A value outside these cases
// leaves the canvas untouched.
void Malen(Bild bild, QPainter &m) {
    switch (bild) {
    case Bild::Oeffnen:
        Ordner(m);
        break;
    case Bild::Speichern:
        Diskette(m);
        break;
    case Bild::Drucken:
        Drucker(m);
        break;
    case Bild::Suchen:
        Handgeraet(m, QColor(230, 120, 30));
        Lupe(m);
        break;
    case Bild::SuchenMarke:
        Handgeraet(m, QColor(40, 60, 150));
        Lupe(m);
        break;
    case Bild::Schnittstelle:
        Stecker(m);
        break;
    case Bild::Info:
        InfoZeichen(m);
        break;
    case Bild::Fenster20:
        Handgeraet(m, QColor(230, 120, 30));
        break;
    case Bild::Fenster40:
        Handgeraet(m, QColor(40, 60, 150));
        break;
    case Bild::Programm:
        Handgeraet(m, QColor(230, 120, 30));
        Stecker(m);
        break;
    }
}

// Goes through SymbolZeichnen at kGroesse, so the scale factor is exactly 1.
QPixmap Zeichnen(Bild bild) {
    QPixmap p = Leinwand();
    QPainter m(&p);
    SymbolZeichnen(bild, m, kGroesse);
    return p;
}

} // namespace

void SymbolZeichnen(Bild bild, QPainter &maler, int groesse) {
    // save and restore hand the caller's painter back with its pen, brush, hints and transform as
    // they were.
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing);
    // Example: groesse 64 gives a factor of 2, so the rectangle (4,4,24,24) covers (8,8,48,48) on
    // the device.
    maler.scale(groesse / double(kGroesse), groesse / double(kGroesse));
    Malen(bild, maler);
    maler.restore();
}

QIcon Symbol(Bild bild) {
    return QIcon(Zeichnen(bild));
}

// Fixed 96x48 bitmap. The ring spans (6,6) to (42,42), and the filled dot drawn last sits at its
// centre, (24,24).
QPixmap Logo41() {
    QPixmap p(96, 48);
    p.fill(QColor(0, 0, 128));
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(QPen(Qt::white, 3));
    m.drawEllipse(QRectF(6, 6, 36, 36));
    QFont f = m.font();
    f.setBold(true);
    f.setPixelSize(20);
    m.setFont(f);
    m.drawText(QRectF(46, 0, 50, 48), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("NV"));
    m.setBrush(Qt::white);
    m.drawEllipse(QPointF(24, 24), 5, 5);
    return p;
}

} // namespace ui
