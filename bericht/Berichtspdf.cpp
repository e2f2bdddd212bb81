/*
 * Renders the calibration report as an A4 PDF in memory. Schreiber lays out the pages top to
 * bottom in millimetres and converts to 300 dpi device pixels at each draw. It starts a new page,
 * with head and foot, whenever a block would cross the bottom margin. Zeichne sets up the writer
 * and runs Schreiber once. BerichtAlsPdf runs it twice, because each foot states the total page
 * count, which is only known after a full pass. Text is measured with the writer's font metrics,
 * so m_drucker must be set before anything is measured.
 */
#include "bericht/Berichtspdf.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace bericht {

namespace {

// Device pixels per inch. All layout values below are in millimetres and pass through Px.
constexpr int Aufloesung = 300;
constexpr double SeiteBreite = 210.0;
constexpr double SeiteHoehe = 297.0;
constexpr double Links = 20.0;
constexpr double Rechts = 15.0;
constexpr double Oben = 15.0;
constexpr double Unten = 22.0;
// The printable width is 210 − 20 − 15 = 175 mm, which the nine table column widths add up to
// exactly.
constexpr double Breite = SeiteBreite - Links - Rechts;

// Converts millimetres to device pixels: 25.4 mm gives 300 px, so the 20 mm left margin is about
// 236 px.
double Px(double mm) {
    return mm * Aufloesung / 25.4;
}

QRectF Rechteck(double x, double y, double b, double h) {
    return {Px(x), Px(y), Px(b), Px(h)};
}

QFont Schrift(double punkte, bool fett = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(punkte);
    f.setBold(fett);
    return f;
}

// Colours shared by the plot's points and its legend: as found, as left, and the tolerance band.
const QColor Vorher(200, 60, 40);
const QColor Nachher(30, 80, 170);
const QColor Band(205, 235, 205);

// Writes the pages top to bottom; a block that does not fit starts a page.
class Schreiber {
public:
    // Holds references only, so the painter, data, texts and locale must outlive it. gesamt is the
    // page total printed in each foot; it is 0 on the counting pass.
    Schreiber(QPainter &p, const Berichtsdaten &d, const Berichtstexte &t, const QLocale &o,
              int gesamt)
        : m_p(p), m_d(d), m_t(t), m_o(o), m_gesamt(gesamt) {}

    int Schreiben(QPdfWriter *drucker);

private:
    void Seitenanfang();
    bool Platz(double mm);
    double Hoehe(const QString &text, const QFont &f, double breite) const;
    void Text(double x, double breite, const QString &text, const QFont &f,
              int ausrichtung = Qt::AlignLeft);
    void Ueberschrift(const QString &text);
    // Label and value pairs in two columns of pairs.
    void Felder(const QList<QPair<QString, QString>> &felder);
    void Kopfblock();
    void Tabelle();
    void Diagramm();
    void Unterschriften();
    QString Zahl(double x, bool vorzeichen = false) const;

    QPainter &m_p;
    const Berichtsdaten &m_d;
    const Berichtstexte &m_t;
    const QLocale &m_o;
    // Set by Schreiben. Hoehe and the legend measure text against this device.
    QPdfWriter *m_drucker = nullptr;
    int m_gesamt;
    int m_seite = 0;
    // The current vertical position in millimetres from the page top. Blocks draw at it and then
    // advance it themselves.
    double m_y = Oben;
};

// Non-finite values print as ---. With vorzeichen, a positive value gets the locale's plus sign; a
// negative value already has its minus, and zero gets no sign.
QString Schreiber::Zahl(double x, bool vorzeichen) const {
    if (!std::isfinite(x)) {
        return QStringLiteral("---");
    }
    QString text = m_o.toString(x, 'f', m_d.stellen);
    if (vorzeichen && x > 0) {
        text.prepend(m_o.positiveSign());
    }
    return text;
}

// Wraps the text in a box of the given width with an unlimited height, then converts the pixel
// height of the result back to millimetres.
double Schreiber::Hoehe(const QString &text, const QFont &f, double breite) const {
    const QFontMetricsF m(f, m_drucker);
    const QRectF r = m.boundingRect(QRectF(0, 0, Px(breite), 1e6), Qt::TextWordWrap, text);
    return r.height() * 25.4 / Aufloesung;
}

// Draws at m_y without moving it. The box is 1 mm taller than the measured text.
void Schreiber::Text(double x, double breite, const QString &text, const QFont &f,
                     int ausrichtung) {
    m_p.setFont(f);
    const double h = Hoehe(text, f, breite);
    m_p.drawText(Rechteck(x, m_y, breite, h + 1), ausrichtung | Qt::TextWordWrap, text);
}

// The first call uses the page the writer already has open; later calls ask it for a new page.
// Head and foot are drawn here, so they appear on every page.
void Schreiber::Seitenanfang() {
    if (m_seite > 0) {
        m_drucker->newPage();
    }
    ++m_seite;
    m_p.setPen(Qt::black);
    // Head: the lab at the left, the report and its number at the right.
    m_y = Oben;
    Text(Links, Breite * 0.6, m_d.labor, Schrift(11, true));
    Text(Links, Breite, m_t.titel + QStringLiteral("  ") + m_d.nummer, Schrift(9), Qt::AlignRight);
    m_y += 6;
    m_p.setPen(QPen(Qt::black, Px(0.3)));
    m_p.drawLine(QPointF(Px(Links), Px(m_y)), QPointF(Px(Links + Breite), Px(m_y)));
    // Foot: who made it, and the page of the pages.
    const double fuss = SeiteHoehe - Unten + 4;
    m_p.drawLine(QPointF(Px(Links), Px(fuss)), QPointF(Px(Links + Breite), Px(fuss)));
    // Drawing the foot moves m_y, so the position under the head rule is saved first. Content then
    // starts 4 mm below it: 15 + 6 + 4 = 25 mm.
    const double gemerkt = m_y;
    m_y = fuss + 1.5;
    Text(Links, Breite * 0.7, m_t.erzeugt.arg(m_d.programm, m_d.version), Schrift(7.5));
    Text(Links, Breite,
         m_t.nummer + QStringLiteral(" ") + m_d.nummer + QStringLiteral(" · ") +
             m_t.seite.arg(m_seite).arg(m_gesamt),
         Schrift(7.5), Qt::AlignRight);
    m_y = gemerkt + 4;
}

// Returns true when mm more fit above 275 mm. Otherwise it starts a page and returns false, so
// callers can repeat what belongs on top, such as the table head.
bool Schreiber::Platz(double mm) {
    if (m_y + mm > SeiteHoehe - Unten) {
        Seitenanfang();
        return false;
    }
    return true;
}

// Asks for 14 mm so that a heading is not left alone at the bottom of a page.
void Schreiber::Ueberschrift(const QString &text) {
    Platz(14);
    m_y += 2;
    Text(Links, Breite, text, Schrift(10.5, true));
    m_y += Hoehe(text, Schrift(10.5, true), Breite) + 1.5;
}

// Each row holds two pairs. Its height is the tallest of up to four texts, which keeps pairs side
// by side aligned. An odd count leaves one pair in the last row. In each 87.5 mm half, the label
// gets 44 mm and the value the remaining 43.5 mm, each less a 2 mm gap.
void Schreiber::Felder(const QList<QPair<QString, QString>> &felder) {
    const QFont etikett = Schrift(8, true);
    const QFont wert = Schrift(8.5);
    const double spalte = Breite / 2;
    const double etikettBreite = 44;
    for (int i = 0; i < felder.size(); i += 2) {
        double h = 0;
        for (int j = i; j < std::min<int>(i + 2, static_cast<int>(felder.size())); ++j) {
            h = std::max({h, Hoehe(felder[j].first, etikett, etikettBreite - 2),
                          Hoehe(felder[j].second, wert, spalte - etikettBreite - 2)});
        }
        Platz(h + 1.5);
        for (int j = i; j < std::min<int>(i + 2, static_cast<int>(felder.size())); ++j) {
            const double x = Links + (j - i) * spalte;
            Text(x, etikettBreite - 2, felder[j].first, etikett);
            Text(x + etikettBreite, spalte - etikettBreite - 2, felder[j].second, wert);
        }
        m_y += h + 1.5;
    }
}

void Schreiber::Kopfblock() {
    Text(Links, Breite, m_t.titel, Schrift(18, true));
    m_y += 10;
    QString labor = m_d.labor;
    if (!m_d.laborAdresse.isEmpty()) {
        labor += QLatin1Char('\n') + m_d.laborAdresse;
    }
    Felder({{m_t.nummer, m_d.nummer},
            {m_t.datum, m_o.toString(m_d.erstellt.date(), QLocale::ShortFormat)},
            {m_t.labor, labor},
            {m_t.programm, m_d.programm + QLatin1Char(' ') + m_d.version},
            {m_t.kunde, m_d.kunde},
            {m_t.auftrag, m_d.auftrag}});

    Ueberschrift(m_t.geraet);
    // The next-calibration field stays blank when its date is invalid.
    Felder({{m_t.typ, m_d.typ},
            {m_t.seriennummer, m_d.seriennummer},
            {m_t.firmware, m_d.firmware},
            {m_t.adresse, m_d.adresse},
            {m_t.sensor, m_d.sensor},
            {m_t.naechste, m_d.naechsteKalibrierung.isValid()
                               ? m_o.toString(m_d.naechsteKalibrierung, QLocale::ShortFormat)
                               : QString()}});

    Ueberschrift(m_t.verfahren);
    QList<QPair<QString, QString>> verfahren{{m_t.verfahren, m_d.verfahren}};
    // The write time is listed only when the report documents a write. The journal number is
    // appended only when it is positive.
    if (m_d.geschrieben.isValid()) {
        verfahren.append(
            {m_t.geschrieben, m_o.toString(m_d.geschrieben, QLocale::ShortFormat) +
                                  (m_d.journalEintrag > 0
                                       ? QStringLiteral(" (") + m_t.journal + QLatin1Char(' ') +
                                             QString::number(m_d.journalEintrag) + QLatin1Char(')')
                                       : QString())});
    }
    for (const Koeffizient &k : m_d.koeffizienten) {
        // Full precision: the shortest text that gives the double back.
        verfahren.append({k.name, m_o.toString(k.wert, 'g', QLocale::FloatingPointShortest)});
    }
    verfahren.append({m_t.referenzgeraet, m_d.referenzgeraet});
    verfahren.append({m_t.zertifikat, m_d.referenzzertifikat});
    verfahren.append({m_t.techniker, m_d.techniker});
    Felder(verfahren);

    Ueberschrift(m_t.umgebung);
    // Ambient values that were not given are NaN and print as ---. Those given use one decimal,
    // whatever stellen is.
    auto messwert = [this](double x, const QString &einheit) {
        return std::isfinite(x) ? m_o.toString(x, 'f', 1) + QLatin1Char(' ') + einheit
                                : QStringLiteral("---");
    };
    Felder({{m_t.umgebungTemperatur, messwert(m_d.umgebungTemperatur, QStringLiteral("°C"))},
            {m_t.umgebungFeuchte, messwert(m_d.umgebungFeuchte, QStringLiteral("%"))}});
}

void Schreiber::Tabelle() {
    Ueberschrift(m_t.ergebnisse);
    // Reference, as found, deviation, as left, deviation, U, tolerance, two verdicts.
    const double breiten[] = {17, 17, 18, 17, 18, 15, 17, 28, 28};
    const QFont kopf = Schrift(7.5, true);
    const QFont zelle = Schrift(8);
    double kopfHoehe = 0;
    QStringList titel;
    // Only the first seven, numeric, titles carry the unit. A missing spalten entry gives an empty
    // title. The head height is the tallest wrapped title plus 2 mm.
    for (int i = 0; i < 9; ++i) {
        titel << m_t.spalten.value(i) +
                     (i < 7 ? QStringLiteral(" [") + m_d.einheit + QLatin1Char(']') : QString());
        kopfHoehe = std::max(kopfHoehe, Hoehe(titel[i], kopf, breiten[i] - 2));
    }
    kopfHoehe += 2;
    // Fills the grey head from m_y, draws the titles and leaves m_y on its bottom rule. It runs
    // again after each page break inside the table.
    auto kopfzeile = [&] {
        double x = Links;
        m_p.fillRect(Rechteck(Links, m_y, Breite, kopfHoehe), QColor(235, 235, 235));
        m_y += 1;
        for (int i = 0; i < 9; ++i) {
            Text(x + 1, breiten[i] - 2, titel[i], kopf, Qt::AlignHCenter);
            x += breiten[i];
        }
        m_y += kopfHoehe - 1;
        m_p.setPen(QPen(Qt::black, Px(0.2)));
        m_p.drawLine(QPointF(Px(Links), Px(m_y)), QPointF(Px(Links + Breite), Px(m_y)));
    };
    // The 12 mm beyond the head keeps at least some room for rows on the page where the head is
    // drawn.
    Platz(kopfHoehe + 12);
    kopfzeile();
    const auto zeilen = bericht::Tabelle(m_d.punkte, m_d.toleranz, m_d.stellen);
    for (const Tabellenzeile &z : zeilen) {
        const QString werte[] = {Zahl(z.punkt.referenz),
                                 Zahl(z.punkt.vorher),
                                 Zahl(z.abweichungVorher, true),
                                 Zahl(z.punkt.nachher),
                                 Zahl(z.abweichungNachher, true),
                                 Zahl(z.punkt.unsicherheit),
                                 QStringLiteral("±") + Zahl(z.toleranz),
                                 Urteilstext(m_t, z.urteilVorher),
                                 Urteilstext(m_t, z.urteilNachher)};
        // A verdict of two words may take two lines.
        double zeilenHoehe = 0;
        // Cells are measured at their column width less 3 mm and drawn 1 mm in, which leaves
        // padding on both sides.
        for (int i = 0; i < 9; ++i) {
            zeilenHoehe = std::max(zeilenHoehe, Hoehe(werte[i], zelle, breiten[i] - 3));
        }
        zeilenHoehe += 1.6;
        // A false return means a page was just started, so the head is repeated before the row.
        if (!Platz(zeilenHoehe)) {
            kopfzeile();
        }
        double x = Links;
        m_y += 0.8;
        for (int i = 0; i < 9; ++i) {
            const bool urteil = i >= 7;
            // For the numeric columns u is ignored, since urteil is false there.
            const Urteil u = i == 7 ? z.urteilVorher : z.urteilNachher;
            // Only an Ausserhalb verdict is printed in red.
            m_p.setPen(urteil && u == Urteil::Ausserhalb ? QColor(190, 0, 0) : QColor(Qt::black));
            Text(x + 1, breiten[i] - 3, werte[i], zelle,
                 urteil ? Qt::AlignHCenter : Qt::AlignRight);
            x += breiten[i];
        }
        m_y += zeilenHoehe - 0.8;
        m_p.setPen(QPen(QColor(170, 170, 170), Px(0.15)));
        m_p.drawLine(QPointF(Px(Links), Px(m_y)), QPointF(Px(Links + Breite), Px(m_y)));
    }
    m_p.setPen(Qt::black);
    m_y += 2;
    // The tolerance statement and the decision rule follow the table. Each moves to a new page if
    // it would cross the bottom margin.
    const QString toleranz =
        m_t.toleranz + QStringLiteral(": ") + Toleranztext(m_t, m_d.toleranz, m_d.einheit, m_o);
    Platz(Hoehe(toleranz, zelle, Breite) + 1);
    Text(Links, Breite, toleranz, zelle);
    m_y += Hoehe(toleranz, zelle, Breite) + 1;
    Platz(Hoehe(m_t.regel, zelle, Breite) + 1);
    Text(Links, Breite, m_t.regel, zelle);
    m_y += Hoehe(m_t.regel, zelle, Breite) + 1;
}

// A step of 1, 2 or 5 times a power of ten that gives about `teile` parts.
double Schritt(double spanne, int teile) {
    // For example, a span of 23 in 8 parts gives a raw step of 2.875 and a power of ten of 1; 5 is
    // the first of 1, 2, 5, 10 that reaches it, so the step is 5. A span of 0.6 gives 0.075, a
    // power of 0.01, and a step of 0.1.
    const double roh = spanne / teile;
    const double zehner = std::pow(10.0, std::floor(std::log10(roh)));
    for (double f : {1.0, 2.0, 5.0, 10.0}) {
        if (f * zehner >= roh) {
            return f * zehner;
        }
    }
    return 10 * zehner;
}

void Schreiber::Diagramm() {
    const double hoehe = 80;
    // The heading goes with its plot.
    Platz(hoehe + 24);
    Ueberschrift(m_t.diagramm);
    // The same call as in Tabelle, made here to get the deviations to plot.
    const auto zeilen = bericht::Tabelle(m_d.punkte, m_d.toleranz, m_d.stellen);
    double xMin = 1e300;
    double xMax = -1e300;
    double yMax = 0;
    for (const Tabellenzeile &z : zeilen) {
        xMin = std::min(xMin, z.punkt.referenz);
        xMax = std::max(xMax, z.punkt.referenz);
        for (double d : {z.abweichungVorher, z.abweichungNachher}) {
            if (std::isfinite(d)) {
                // The vertical extent adds each point's uncertainty, so its error bar fits inside
                // the plot.
                yMax = std::max(yMax, std::fabs(d) + std::fabs(z.punkt.unsicherheit));
            }
        }
    }
    // Pads the x range by 8 % of the span, but by at least 1 unit, so a single reference at 20
    // gives the range 19 to 21.
    const double rand = std::max((xMax - xMin) * 0.08, 1.0);
    xMin -= rand;
    xMax += rand;
    // The y axis is symmetric about zero. It covers the largest deviation plus U and the tolerance
    // at both ends, with 15 % headroom.
    yMax = std::max({yMax, Toleranz(m_d.toleranz, xMin), Toleranz(m_d.toleranz, xMax)}) * 1.15;
    // The negated test catches NaN as well as zero and falls back to ±1.
    if (!(yMax > 0)) {
        yMax = 1;
    }
    // The plot area, with room for the scales at the left and below.
    const QFont skala = Schrift(7);
    // The plot is inset 16 mm for the y labels and 2 mm at the right. Its height is 80 − 14 = 66
    // mm, which leaves room below for the x labels and title.
    const double links = Links + 16;
    const double breite = Breite - 18;
    const double oben = m_y + 6;
    const double flaeche = hoehe - 14;
    // Linear maps from data values to device pixels. py puts +yMax at the top of the plot and
    // −yMax at the bottom.
    auto px = [&](double x) { return Px(links + (x - xMin) / (xMax - xMin) * breite); };
    auto py = [&](double y) { return Px(oben + (yMax - y) / (2 * yMax) * flaeche); };

    // The tolerance band.
    QPainterPath band;
    // The band's upper edge is sampled at 61 points from left to right at +Toleranz, then traced
    // back at −Toleranz and closed, so a tolerance that varies with x draws as a widening band.
    const int schritte = 60;
    for (int i = 0; i <= schritte; ++i) {
        const double x = xMin + (xMax - xMin) * i / schritte;
        const QPointF p(px(x), py(Toleranz(m_d.toleranz, x)));
        i == 0 ? band.moveTo(p) : band.lineTo(p);
    }
    for (int i = schritte; i >= 0; --i) {
        const double x = xMin + (xMax - xMin) * i / schritte;
        band.lineTo(px(x), py(-Toleranz(m_d.toleranz, x)));
    }
    band.closeSubpath();
    m_p.fillPath(band, Band);

    // Grid and scales.
    m_p.setFont(skala);
    const double sx = Schritt(xMax - xMin, 8);
    const double sy = Schritt(2 * yMax, 8);
    // The label decimals follow the step: a step of 0.1 gives one decimal, a step of 5 gives none.
    const int stellenX = std::max(0, -static_cast<int>(std::floor(std::log10(sx))));
    const int stellenY = std::max(0, -static_cast<int>(std::floor(std::log10(sy))));
    m_p.setPen(QPen(QColor(200, 200, 200), Px(0.1)));
    // Lines start at the first multiple of the step. The small epsilon keeps the line at the range
    // end despite rounding that builds up from the repeated additions.
    for (double x = std::ceil(xMin / sx) * sx; x <= xMax + 1e-9; x += sx) {
        m_p.setPen(QPen(QColor(200, 200, 200), Px(0.1)));
        m_p.drawLine(QPointF(px(x), py(yMax)), QPointF(px(x), py(-yMax)));
        m_p.setPen(Qt::black);
        // A value within a millionth of a step of zero is printed as exactly 0, not as a tiny
        // signed remainder.
        m_p.drawText(QRectF(px(x) - Px(10), py(-yMax) + Px(1), Px(20), Px(4)), Qt::AlignHCenter,
                     m_o.toString(std::fabs(x) < sx / 1e6 ? 0.0 : x, 'f', stellenX));
    }
    for (double y = std::ceil(-yMax / sy) * sy; y <= yMax + 1e-12; y += sy) {
        // The zero line is darker and thicker than the other grid lines.
        m_p.setPen(QPen(std::fabs(y) < sy / 1e6 ? QColor(90, 90, 90) : QColor(200, 200, 200),
                        Px(std::fabs(y) < sy / 1e6 ? 0.25 : 0.1)));
        m_p.drawLine(QPointF(px(xMin), py(y)), QPointF(px(xMax), py(y)));
        m_p.setPen(Qt::black);
        m_p.drawText(QRectF(Px(Links), py(y) - Px(2), Px(14.5), Px(4)),
                     Qt::AlignRight | Qt::AlignVCenter,
                     m_o.toString(std::fabs(y) < sy / 1e6 ? 0.0 : y, 'f', stellenY));
    }
    m_p.setPen(QPen(Qt::black, Px(0.25)));
    m_p.drawRect(QRectF(px(xMin), py(yMax), px(xMax) - px(xMin), py(-yMax) - py(yMax)));

    // The points: as found as circles, as left as squares with U as a bar.
    const double r = Px(0.9);
    // Points whose deviation is not finite are skipped. The as-left bar spans ±|U| and has 0.9 mm
    // caps at both ends.
    for (const Tabellenzeile &z : zeilen) {
        if (std::isfinite(z.abweichungVorher)) {
            m_p.setPen(QPen(Vorher, Px(0.3)));
            m_p.setBrush(Qt::NoBrush);
            m_p.drawEllipse(QPointF(px(z.punkt.referenz), py(z.abweichungVorher)), r, r);
        }
        if (std::isfinite(z.abweichungNachher)) {
            const double x = px(z.punkt.referenz);
            const double u = std::fabs(z.punkt.unsicherheit);
            m_p.setPen(QPen(Nachher, Px(0.25)));
            m_p.drawLine(QPointF(x, py(z.abweichungNachher - u)),
                         QPointF(x, py(z.abweichungNachher + u)));
            for (double e : {z.abweichungNachher - u, z.abweichungNachher + u}) {
                m_p.drawLine(QPointF(x - r, py(e)), QPointF(x + r, py(e)));
            }
            // The brush is reset, so later circles and outlines stay unfilled.
            m_p.setBrush(Nachher);
            m_p.drawRect(QRectF(x - r, py(z.abweichungNachher) - r, 2 * r, 2 * r));
            m_p.setBrush(Qt::NoBrush);
        }
    }
    // Axis titles and the legend below the plot.
    m_p.setPen(Qt::black);
    // Continues 5 mm below the plot area, where the x-axis title goes.
    m_y = oben + flaeche + 5;
    const QString xTitel =
        m_t.spalten.value(0) + QStringLiteral(" [") + m_d.einheit + QLatin1Char(']');
    Text(links, breite, xTitel, skala, Qt::AlignHCenter);
    m_p.save();
    // Rotates about a point at the left edge, level with the zero line, so the y title is centred
    // on the plot's height.
    m_p.translate(Px(Links + 1), py(0));
    m_p.rotate(-90);
    m_p.drawText(QRectF(-Px(30), -Px(1), Px(60), Px(4)), Qt::AlignHCenter,
                 m_t.diagramm + QStringLiteral(" [") + m_d.einheit + QLatin1Char(']'));
    m_p.restore();
    m_y += 4.5;
    double x = links;
    const QColor farben[] = {Vorher, Nachher, Band};
    // Legend markers are an open circle, a filled square and a 5 × 3 mm swatch. Each next entry
    // starts 8 mm plus the width of the previous label further right.
    for (int i = 0; i < 3; ++i) {
        const QRectF zeichen(Px(x), Px(m_y + 0.8), Px(2.5), Px(2.5));
        if (i == 2) {
            m_p.fillRect(QRectF(Px(x), Px(m_y + 0.5), Px(5), Px(3)), farben[i]);
        } else if (i == 1) {
            m_p.fillRect(zeichen, farben[i]);
        } else {
            m_p.setPen(QPen(farben[i], Px(0.3)));
            m_p.drawEllipse(zeichen);
        }
        m_p.setPen(Qt::black);
        const QString name = m_t.legende.value(i);
        Text(x + 6, 50, name, skala);
        x += 8 + QFontMetricsF(skala, m_drucker).horizontalAdvance(name) * 25.4 / Aufloesung;
    }
    m_y += 6;
}

void Schreiber::Unterschriften() {
    // Remarks appear only when they hold more than whitespace.
    if (!m_d.bemerkungen.trimmed().isEmpty()) {
        Ueberschrift(m_t.bemerkungen);
        const double h = Hoehe(m_d.bemerkungen, Schrift(8.5), Breite);
        Platz(h + 2);
        Text(Links, Breite, m_d.bemerkungen, Schrift(8.5));
        m_y += h + 2;
    }
    // The 34 mm keep the signature block on one page: 16 mm of blank space to sign above the two
    // lines, then the captions.
    Platz(34);
    m_y += 16;
    // Two columns of (175 − 10) / 2 = 82.5 mm with a 10 mm gap between them.
    const double spalte = (Breite - 10) / 2;
    m_p.setPen(QPen(Qt::black, Px(0.25)));
    for (int i = 0; i < 2; ++i) {
        const double x = Links + i * (spalte + 10);
        m_p.drawLine(QPointF(Px(x), Px(m_y)), QPointF(Px(x + spalte), Px(m_y)));
    }
    m_y += 1;
    Text(Links, spalte,
         m_t.techniker + QStringLiteral(": ") + m_d.techniker + QLatin1Char('\n') +
             m_t.unterschrift,
         Schrift(8));
    Text(Links + spalte + 10, spalte, m_t.pruefer + QLatin1Char('\n') + m_t.unterschrift,
         Schrift(8));
    m_y += 10;
}

// The order of the blocks fixes their order in the document. The return value is the number of
// pages used.
int Schreiber::Schreiben(QPdfWriter *drucker) {
    m_drucker = drucker;
    Seitenanfang();
    Kopfblock();
    Tabelle();
    Diagramm();
    Unterschriften();
    return m_seite;
}

// Zero page margins put the painter's origin at the paper corner, so the margins above are
// measured from the edge. Ending the painter before returning completes the PDF in ziel.
int Zeichne(QIODevice &ziel, const Berichtsdaten &d, const Berichtstexte &t, const QLocale &o,
            int gesamt) {
    QPdfWriter drucker(&ziel);
    drucker.setResolution(Aufloesung);
    drucker.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    drucker.setTitle(t.titel + QLatin1Char(' ') + d.nummer);
    drucker.setCreator(d.programm + QLatin1Char(' ') + d.version);
    QPainter p(&drucker);
    Schreiber s(p, d, t, o, gesamt);
    const int seiten = s.Schreiben(&drucker);
    p.end();
    return seiten;
}

} // namespace

QByteArray BerichtAlsPdf(const Berichtsdaten &daten, const Berichtstexte &texte,
                         const QLocale &ort) {
    // The first run counts the pages that the second one states on each.
    QBuffer probe;
    probe.open(QIODevice::WriteOnly);
    // This pass prints a total of 0 in each foot. Its only use is the page count.
    const int seiten = Zeichne(probe, daten, texte, ort, 0);
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    Zeichne(puffer, daten, texte, ort, seiten);
    // Only the second run's bytes are returned.
    return puffer.data();
}

} // namespace bericht
