/*
 * Holds what the tab plots share. The constructor attaches the two save actions as a context menu,
 * and SetzeTexte renames them and has the subclass relabel itself through Beschriften. A palette
 * change calls Farben and repaints. Saving asks for a name, renders the plot into memory and
 * writes it in one call.
 */
#include "tabs/Diagramm.h"

#include "texts/Laufzeitfehler.h"
#include "texts/Texte.h"
#include "ui/Dateien.h"
#include "ui/Dialoge.h"
#include "ui/Twips.h"

#include <QAction>
#include <QBuffer>
#include <QEvent>
#include <QPainter>
#include <QSvgGenerator>

#include <cmath>

namespace tabs {

using texts::HoleText;

Diagramm::Diagramm(const QString &name, int titeltext, QWidget *eltern)
    : QWidget(eltern), m_titeltext(titeltext) {
    setObjectName(name);
    // It takes the room the window has and asks for little, so that the
    // window still fits where it did before the plot.
    setMinimumSize(ui::Twips(600), ui::Twips(2400));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    mnu_PNG = new QAction(this);
    mnu_PNG->setObjectName(QStringLiteral("mnu_PNG"));
    mnu_SVG = new QAction(this);
    mnu_SVG->setObjectName(QStringLiteral("mnu_SVG"));
    addAction(mnu_PNG);
    addAction(mnu_SVG);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(mnu_PNG, &QAction::triggered, this, [this] { Speichern(Format::PNG); });
    connect(mnu_SVG, &QAction::triggered, this, [this] { Speichern(Format::SVG); });
}

void Diagramm::SetzeTexte() {
    mnu_PNG->setText(HoleText(554));
    mnu_SVG->setText(HoleText(555));
    Beschriften();
    update();
}

// Only palette changes concern the plot; every event still reaches QWidget.
void Diagramm::changeEvent(QEvent *ereignis) {
    if (ereignis->type() == QEvent::PaletteChange) {
        Farben();
        update();
    }
    QWidget::changeEvent(ereignis);
}

double Diagramm::Teilung(double von, double bis) {
    const double roh = (bis - von) / 4;
    // A span that is empty, reversed or not finite yields 0.
    if (!(roh > 0) || !std::isfinite(roh)) {
        return 0;
    }
    const double zehner = std::pow(10.0, std::floor(std::log10(roh)));
    for (double f : {5.0, 2.0}) {
        if (f * zehner <= roh) {
            return f * zehner;
        }
    }
    return zehner;
}

// Asking only for the minimum lets the layout give the plot whatever room remains.
QSize Diagramm::sizeHint() const {
    return minimumSize();
}

// The file is written only after the image is complete in memory. A failure is reported here and
// its number returned.
int Diagramm::SpeichernAls(const QString &datei, Format format) {
    QByteArray inhalt;
    QBuffer puffer(&inhalt);
    puffer.open(QIODevice::WriteOnly);
    if (format == Format::SVG) {
        QSvgGenerator svg;
        svg.setOutputDevice(&puffer);
        svg.setSize(size());
        svg.setViewBox(rect());
        svg.setTitle(HoleText(m_titeltext));
        QPainter p(&svg);
        render(&p);
    } else {
        // PNG captures the plot at its current on-screen size.
        grab().save(&puffer, "PNG");
    }
    const int fehler = ui::SchreibeDatei(datei, inhalt);
    if (fehler != 0) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, HoleText(m_titeltext),
                              texts::Laufzeitmeldung(fehler));
    }
    return fehler;
}

void Diagramm::Speichern(Format format) {
    const QString datei = ui::dialoge().DateiSpeichernName(
        this, HoleText(6), QString(), ui::DateiFilter(HoleText(format == Format::SVG ? 557 : 556)));
    if (!datei.isEmpty()) {
        SpeichernAls(datei, format);
    }
}

} // namespace tabs
