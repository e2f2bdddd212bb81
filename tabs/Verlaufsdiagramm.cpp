#include "tabs/Verlaufsdiagramm.h"

#include "bus/Zugriff.h"
#include "instrument/Messaufzeichnung.h"
#include "texts/Texte.h"

#include <QDateTime>
#include <QLineF>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tabs {

namespace {

// Error codes stand above the limit; a failed read is recorded as NaN.
bool Messwert(double w) {
    return std::isfinite(w) && w <= bus::MesswertFehlergrenze;
}

// The time axis shows at least a minute, and grows by a quarter of what it
// shows when the newest record reaches its end, so that the picture does not
// shift on every tick.
constexpr double Minute = 60000.0;

// Distinct on a light and on a dark background alike.
QColor Farbe(std::size_t kanal) {
    static const QColor farben[] = {QColor(32, 159, 223), QColor(153, 202, 83),
                                    QColor(246, 166, 37), QColor(191, 89, 62),
                                    QColor(109, 95, 213)};
    return farben[kanal % (sizeof farben / sizeof farben[0])];
}

// Round steps of time, the first at least a quarter of the span apart.
double Zeitteilung(double spanne) {
    static const double schritte[] = {1e3, 2e3, 5e3,  1e4,  15e3, 3e4,   6e4,   12e4,  3e5,
                                      6e5, 9e5, 18e5, 36e5, 72e5, 108e5, 216e5, 432e5, 864e5};
    for (double s : schritte) {
        if (s >= spanne / 4) {
            return s;
        }
    }
    return schritte[std::size(schritte) - 1];
}

// The ticks of a value axis and their labels.
struct Teilstriche {
    std::vector<double> werte;
    QStringList texte;
};

Teilstriche Werte(double von, double bis, double schritt) {
    Teilstriche t;
    if (!(schritt > 0)) {
        return t;
    }
    const int stellen =
        schritt >= 1 ? 0 : std::min(6, static_cast<int>(std::ceil(-std::log10(schritt) - 1e-9)));
    // Counted from zero, not added up, so that 0 is 0 and not -1e-17.
    for (double i = std::ceil(von / schritt); i * schritt <= bis && t.werte.size() < 20; ++i) {
        const double wert = i == 0 ? 0.0 : i * schritt;
        t.werte.push_back(wert);
        t.texte << QString::number(wert, 'f', stellen);
    }
    return t;
}

} // namespace

struct Verlaufsdiagramm::Anordnung {
    // What it was worked out for: the plot's size, the font as the painter
    // measures it (a file is drawn at its own resolution), the time axis and
    // each value axis.
    QSize groesse;
    QFont schrift;
    int zeile = 0;
    int zeichen = 0;
    double x0 = 0;
    double bis = 0;
    std::vector<std::pair<double, double>> wertebereiche;

    // The value axes in columns (odd channels on the left, even ones on the
    // right) and each column's width; the field between them.
    std::vector<Teilstriche> achsen;
    std::vector<int> breiten;
    int links = 0;
    QRectF feld;
    struct Zeitmarke {
        double x;
        QString text;
        QRectF ort;
    };
    std::vector<Zeitmarke> zeiten;

    bool Gilt(const Anordnung &jetzt) const {
        return jetzt.groesse == groesse && jetzt.schrift == schrift && jetzt.zeile == zeile &&
               jetzt.zeichen == zeichen && jetzt.x0 == x0 && jetzt.bis == bis &&
               jetzt.wertebereiche == wertebereiche;
    }
};

Verlaufsdiagramm::~Verlaufsdiagramm() = default;

Verlaufsdiagramm::Verlaufsdiagramm(QWidget *eltern)
    : Diagramm(QStringLiteral("cht_Verlauf"), 559, eltern) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Its menu is the only way to save it; Tab and the menu key reach it
    // without a mouse, and a frame shows where the focus went.
    setFocusPolicy(Qt::StrongFocus);
    SetzeTexte();
}

void Verlaufsdiagramm::focusInEvent(QFocusEvent *ereignis) {
    m_ganz = true;
    update();
    Diagramm::focusInEvent(ereignis);
}

void Verlaufsdiagramm::focusOutEvent(QFocusEvent *ereignis) {
    m_ganz = true;
    update();
    Diagramm::focusOutEvent(ereignis);
}

void Verlaufsdiagramm::Leeren() {
    m_kanaele.clear();
    m_gesehen = 0;
    m_schritt = 1;
    m_achseBis = 0;
    m_ganz = true;
}

void Verlaufsdiagramm::Nachziehen(const instrument::Messaufzeichnung &a) {
    const int n = a.Datensaetze();
    if (n == 0 || a.Kanalzahl() == 0) {
        if (!m_kanaele.empty()) {
            Leeren();
            update();
        }
        return;
    }
    const int64_t gesamt = n + a.Verworfen();
    const bool vonVorn = Kanaele() != a.Kanalzahl() || gesamt < m_gesehen ||
                         (m_gesehen > 0 && n == 1 && a.Verworfen() == 0);
    if (vonVorn) {
        Leeren();
        m_kanaele.resize(static_cast<std::size_t>(a.Kanalzahl()));
    }
    const int64_t neu = gesamt - m_gesehen;
    for (int64_t i = std::max<int64_t>(1, n - neu + 1); i <= n; ++i) {
        Aufnehmen(a, static_cast<int>(i));
    }
    if (a.Verworfen() > 0) {
        Kuerzen(static_cast<double>(a.ZeitMs(1)));
    }
    for (int k = 1; k <= Kanaele(); ++k) {
        const instrument::Kanalangabe &angabe = a.Kanal(k);
        QString name = QString::number(k) + QStringLiteral(": ") + angabe.Messart;
        if (!angabe.Einheit.isEmpty()) {
            name += QStringLiteral(" [") + angabe.Einheit + QLatin1Char(']');
        }
        QString &alt = m_kanaele[static_cast<std::size_t>(k - 1)].name;
        if (alt != name) {
            alt = name;
            m_ganz = true;
        }
    }
    if (m_ganz || m_feld.isEmpty()) {
        update();
    } else if (m_neuVon <= m_neuBis) {
        // Only the stretch of line the new points add; the hairline reaches
        // a pixel beyond its ends, a dot two.
        const double spanne = std::max(m_achseBis - m_x0, 1.0);
        const double links = m_feld.left() + (m_neuVon - m_x0) / spanne * m_feld.width();
        const double rechts = m_feld.left() + (m_neuBis - m_x0) / spanne * m_feld.width();
        update(
            QRectF(links - 3, m_feld.top(), rechts - links + 6, m_feld.height()).toAlignedRect());
    }
    m_neuVon = 0;
    m_neuBis = -1;
}

void Verlaufsdiagramm::Aufnehmen(const instrument::Messaufzeichnung &a, int i) {
    const double x = static_cast<double>(a.ZeitMs(i));
    const int64_t satz = m_gesehen++;
    const bool probe = satz % m_schritt == 0;
    bool voll = false;
    for (std::size_t c = 0; c < m_kanaele.size(); ++c) {
        Kanal &k = m_kanaele[c];
        const double y = a.Wert(i, static_cast<int>(c) + 1);
        if (!Messwert(y)) {
            k.luecke = true;
            continue;
        }
        if (!probe) {
            continue;
        }
        const bool bruch = k.luecke || k.punkte.empty();
        const double von = bruch ? x : k.punkte.back().x;
        m_neuVon = m_neuVon <= m_neuBis ? std::min(m_neuVon, von) : von;
        m_neuBis = std::max(m_neuBis, x);
        k.punkte.push_back({x, y, bruch, satz});
        k.luecke = false;
        const bool erster = k.punkte.size() == 1;
        k.min = erster ? y : std::min(k.min, y);
        k.max = erster ? y : std::max(k.max, y);
        if (erster || y < k.y0 || y > k.y1) {
            Wertachse(k, false);
            m_ganz = true;
        }
        voll = voll || static_cast<int>(k.punkte.size()) > Grenze;
    }
    if (satz == 0) {
        m_x0 = x;
    }
    m_x1 = x;
    if (voll) {
        Ausduennen();
        m_ganz = true;
    }
    if (m_x1 > m_achseBis) {
        m_achseBis = m_x1 + std::max(Minute, (m_x1 - m_x0) / 4);
        m_ganz = true;
    }
}

void Verlaufsdiagramm::Ausduennen() {
    m_schritt *= 2;
    for (Kanal &k : m_kanaele) {
        std::vector<Punkt> bleiben;
        bool bruch = false;
        for (Punkt p : k.punkte) {
            // A break before a point that goes moves on to the next that stays.
            bruch = bruch || p.bruch;
            if (p.satz % m_schritt == 0) {
                p.bruch = bruch || bleiben.empty();
                bleiben.push_back(p);
                bruch = false;
            }
        }
        k.luecke = k.luecke || bruch;
        k.punkte = std::move(bleiben);
    }
}

void Verlaufsdiagramm::Kuerzen(double abX) {
    bool gekuerzt = false;
    for (Kanal &k : m_kanaele) {
        const auto bis = std::find_if(k.punkte.begin(), k.punkte.end(),
                                      [abX](const Punkt &p) { return p.x >= abX; });
        if (bis == k.punkte.begin()) {
            continue;
        }
        k.punkte.erase(k.punkte.begin(), bis);
        if (!k.punkte.empty()) {
            k.punkte.front().bruch = true;
            Wertachse(k, true);
        }
        gekuerzt = true;
    }
    // The axis starts with the oldest record; it moves along when a point
    // went or it lags by an eighth, not on every tick of a full record,
    // which would draw all anew each time.
    if (gekuerzt || abX - m_x0 > (m_x1 - m_x0) / 8) {
        m_x0 = abX;
        m_ganz = true;
    }
}

void Verlaufsdiagramm::Wertachse(Kanal &k, bool neu) {
    if (neu) {
        k.min = k.max = k.punkte.front().y;
        for (const Punkt &p : k.punkte) {
            k.min = std::min(k.min, p.y);
            k.max = std::max(k.max, p.y);
        }
    }
    // Some room above and below, so that a steady value does not sit on the
    // frame and a small change does not move the axis at once.
    const double rand = std::max(
        {(k.max - k.min) * 0.1, std::max(std::fabs(k.min), std::fabs(k.max)) * 0.01, 0.01});
    k.y0 = k.min - rand;
    k.y1 = k.max + rand;
}

QList<QList<QPointF>> Verlaufsdiagramm::Stuecke(int k) const {
    QList<QList<QPointF>> stuecke;
    for (const Punkt &p : m_kanaele.at(static_cast<std::size_t>(k - 1)).punkte) {
        if (p.bruch || stuecke.isEmpty()) {
            stuecke.append(QList<QPointF>());
        }
        stuecke.last().append({p.x, p.y});
    }
    return stuecke;
}

Verlaufsdiagramm::Anordnung Verlaufsdiagramm::Wofuer(const QPainter &p) const {
    Anordnung a;
    a.groesse = size();
    a.schrift = p.font();
    a.zeile = p.fontMetrics().height();
    a.zeichen = p.fontMetrics().averageCharWidth();
    a.x0 = m_x0;
    a.bis = m_achseBis;
    for (const Kanal &k : m_kanaele) {
        a.wertebereiche.emplace_back(k.y0, k.y1);
    }
    return a;
}

void Verlaufsdiagramm::Anordnen(Anordnung &a, const QFontMetrics &fm) const {
    const int zeile = fm.height();
    const int abstand = zeile / 2;
    int links = abstand;
    int rechts = abstand;
    for (std::size_t c = 0; c < m_kanaele.size(); ++c) {
        const Kanal &k = m_kanaele[c];
        a.achsen.push_back(Werte(k.y0, k.y1, Teilung(k.y0, k.y1)));
        int breite = 0;
        for (const QString &t : a.achsen.back().texte) {
            breite = std::max(breite, fm.horizontalAdvance(t));
        }
        a.breiten.push_back(breite + abstand);
        (c % 2 == 0 ? links : rechts) += a.breiten.back();
    }
    a.links = links;
    a.feld = QRectF(links, abstand + zeile / 2.0, width() - links - rechts,
                    height() - abstand - zeile / 2.0 - 2 * zeile - abstand);
    if (a.feld.width() < zeile || a.feld.height() < zeile) {
        a.feld = QRectF();
        return;
    }

    // Time: a line and a label at each round step of local time.
    const double spanne = std::max(m_achseBis - m_x0, 1.0);
    const double zeitschritt = Zeitteilung(spanne);
    const double versatz =
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(m_x0)).offsetFromUtc() * 1000.0;
    const QString format =
        zeitschritt < Minute ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm");
    for (double t = std::ceil((m_x0 + versatz) / zeitschritt) * zeitschritt - versatz;
         t <= m_achseBis; t += zeitschritt) {
        const double x = a.feld.left() + (t - m_x0) / spanne * a.feld.width();
        const QString zeit =
            QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(t)).time().toString(format);
        // Centred under its line, but moved in rather than cut at either edge.
        const double breite = fm.horizontalAdvance(zeit);
        const QRectF ort(std::clamp(x - breite / 2, 0.0, std::max(0.0, width() - breite)),
                         a.feld.bottom(), breite, zeile);
        a.zeiten.push_back({x, zeit, ort});
    }
}

void Verlaufsdiagramm::paintEvent(QPaintEvent *ereignis) {
    // A tick repaints a narrow stretch only; what lies outside it is not
    // even laid out.
    const QRect neu = ereignis->rect();
    QPainter p(this);
    const QPalette farben = palette();
    const QColor text = farben.color(QPalette::Text);
    p.fillRect(neu, farben.color(QPalette::Base));
    // The grid's faint shade mixed beforehand over the field's plain ground
    // (where two lines cross they no longer darken twice): an opaque pen is
    // copied, while a translucent one is blended, and Qt hands a blend of a
    // line's many one-pixel rows to its worker threads, two wake-ups for a
    // few hundred pixels every tick.
    const QColor grund = farben.color(QPalette::Base);
    const auto mische = [](int vorn, int hinten) { return (vorn * 40 + hinten * 215 + 127) / 255; };
    const QColor raster(mische(text.red(), grund.red()), mische(text.green(), grund.green()),
                        mische(text.blue(), grund.blue()));
    const QFontMetrics fm = p.fontMetrics();
    const int zeile = fm.height();
    const int abstand = zeile / 2;
    m_ganz = false;
    if (hasFocus()) {
        QStyleOptionFocusRect fokus;
        fokus.initFrom(this);
        fokus.backgroundColor = farben.color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fokus, &p, this);
    }
    if (m_kanaele.empty()) {
        m_feld = QRectF();
        return;
    }

    // Worked out again only when an axis, the size or the font changed: the
    // stretch a tick adds is drawn into the layout as it stands.
    Anordnung jetzt = Wofuer(p);
    if (!m_anordnung || !m_anordnung->Gilt(jetzt)) {
        Anordnen(jetzt, fm);
        m_anordnung = std::make_unique<Anordnung>(std::move(jetzt));
    }
    const Anordnung *a = m_anordnung.get();
    const QRectF feld = a->feld;
    m_feld = feld;
    if (feld.isEmpty()) {
        return;
    }
    const std::vector<Teilstriche> &achsen = a->achsen;
    const std::vector<int> &breiten = a->breiten;
    const int links = a->links;
    const double spanne = std::max(m_achseBis - m_x0, 1.0);
    auto px = [&](double x) { return feld.left() + (x - m_x0) / spanne * feld.width(); };
    auto zeige = [&](const QRectF &r) { return r.intersects(neu); };

    // The grid, in one go and only where it is in sight: a stretch crosses
    // one time line at most, and the rest of a value line is clipped away
    // only after it was cut into as many pieces as the field is high.
    const double sichtLinks = std::max(feld.left(), neu.left() - 1.0);
    const double sichtRechts = std::min(feld.right(), neu.right() + 1.0);
    auto inSicht = [&](double x) { return x >= neu.left() - 1 && x <= neu.right() + 1; };
    QVector<QLineF> gitter;
    for (const Anordnung::Zeitmarke &z : a->zeiten) {
        if (inSicht(z.x)) {
            gitter.append(QLineF(z.x, feld.top(), z.x, feld.bottom()));
        }
    }
    if (sichtLinks < sichtRechts) {
        const Kanal &erster = m_kanaele.front();
        for (const double wert : achsen.front().werte) {
            const double y =
                feld.bottom() - (wert - erster.y0) / (erster.y1 - erster.y0) * feld.height();
            gitter.append(QLineF(sichtLinks, y, sichtRechts, y));
        }
    }
    p.setPen(raster);
    p.drawLines(gitter);
    p.setPen(text);
    for (const Anordnung::Zeitmarke &z : a->zeiten) {
        if (zeige(z.ort)) {
            p.drawText(z.ort, Qt::AlignCenter, z.text);
        }
    }

    // Each channel's axis in its colour, the grid of the first, the line.
    // Lines are hairlines: a wider pen is stroked as an outline, which cost
    // most of a repaint.
    int linkeSpalte = links;
    int rechteSpalte = static_cast<int>(feld.right());
    const double sichtVon = m_x0 + (neu.left() - 3 - feld.left()) / feld.width() * spanne;
    const double sichtBis = m_x0 + (neu.right() + 3 - feld.left()) / feld.width() * spanne;
    for (std::size_t c = 0; c < m_kanaele.size(); ++c) {
        const Kanal &k = m_kanaele[c];
        const QColor farbe = Farbe(c);
        auto py = [&](double y) {
            return feld.bottom() - (y - k.y0) / (k.y1 - k.y0) * feld.height();
        };
        const bool linksVom = c % 2 == 0;
        const double spalte = linksVom ? linkeSpalte - breiten[c] : rechteSpalte;
        const double kante = linksVom ? linkeSpalte - abstand / 2.0 : rechteSpalte + abstand / 2.0;
        (linksVom ? linkeSpalte : rechteSpalte) += linksVom ? -breiten[c] : breiten[c];
        for (std::size_t i = 0; i < achsen[c].werte.size(); ++i) {
            const double y = py(achsen[c].werte[i]);
            const QRectF ort(linksVom ? spalte : spalte + abstand, y - zeile / 2.0,
                             breiten[c] - abstand, zeile);
            if (zeige(ort)) {
                p.setPen(farbe);
                p.drawText(ort, (linksVom ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                           achsen[c].texte[i]);
            }
        }
        p.setPen(farbe);
        if (inSicht(kante)) {
            p.drawLine(QPointF(kante, feld.top()), QPointF(kante, feld.bottom()));
        }

        // The points in sight and one beyond on either side.
        const auto vorn = std::lower_bound(k.punkte.begin(), k.punkte.end(), sichtVon,
                                           [](const Punkt &q, double x) { return q.x < x; });
        const auto hinten = std::upper_bound(vorn, k.punkte.end(), sichtBis,
                                             [](double x, const Punkt &q) { return x < q.x; });
        const auto von = vorn == k.punkte.begin() ? vorn : vorn - 1;
        const auto bis = hinten == k.punkte.end() ? hinten : hinten + 1;
        p.save();
        p.setClipRect(feld, Qt::IntersectClip);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(farbe, 0));
        p.setBrush(farbe);
        QPolygonF linie;
        auto ziehe = [&] {
            if (linie.size() == 1) {
                p.drawEllipse(linie.front(), 2, 2);
            } else if (linie.size() > 1) {
                p.drawPolyline(linie);
            }
            linie.clear();
        };
        for (auto q = von; q != bis; ++q) {
            if (q->bruch) {
                ziehe();
            }
            linie << QPointF(px(q->x), py(q->y));
        }
        ziehe();
        p.restore();
    }
    p.setPen(text);
    p.setBrush(Qt::NoBrush);
    p.drawRect(feld);

    // Below: the channels with their colours, and what the horizontal axis is.
    const double unten = height() - abstand - zeile;
    if (!zeige(QRectF(0, unten, width(), zeile))) {
        return;
    }
    double x = feld.left();
    for (std::size_t c = 0; c < m_kanaele.size(); ++c) {
        p.fillRect(QRectF(x, unten + zeile / 4.0, zeile / 2.0, zeile / 2.0), Farbe(c));
        x += zeile * 0.75;
        p.drawText(QPointF(x, unten + fm.ascent()), m_kanaele[c].name);
        x += fm.horizontalAdvance(m_kanaele[c].name) + zeile;
    }
    const QString titel = texts::HoleText(910);
    if (x + fm.horizontalAdvance(titel) <= feld.right()) {
        p.drawText(QRectF(feld.left(), unten, feld.width(), zeile),
                   Qt::AlignRight | Qt::AlignVCenter, titel);
    }
}

} // namespace tabs
