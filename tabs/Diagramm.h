// What the tabs' plots have in common: a plot that asks for little room and
// takes what the window gives it, a context menu that saves it as PNG or SVG
// through the file dialog, the platform's light or dark palette and the
// texts of the language chosen. The curve plots draw with a chart, the trend
// draws itself.
#pragma once

#include <QWidget>

class QAction;

namespace tabs {

class Diagramm : public QWidget {
    Q_OBJECT
public:
    // titeltext names the plot in a message box and in a saved SVG.
    Diagramm(const QString &name, int titeltext, QWidget *eltern);

    void SetzeTexte();
    enum class Format { PNG, SVG };
    // 0 when written, else the run-time error number (shown already). The
    // format is the one the menu entry named, whatever the name ends in: a
    // name typed without its ending still gets what was asked for.
    int SpeichernAls(const QString &datei, Format format);

    QSize sizeHint() const override;

    QAction *mnu_PNG = nullptr;
    QAction *mnu_SVG = nullptr;

protected:
    // The plot's own texts: series names and axis titles.
    virtual void Beschriften() = 0;
    // The palette changed; what the plot does not draw from the palette
    // itself it takes over here.
    virtual void Farben() {}
    void changeEvent(QEvent *ereignis) override;

    // Round ticks between `von` and `bis`: 1, 2 or 5 times a power of ten
    // apart and at least four spans across, as -200, 0, 200 … rather than
    // -200, 62.5 ….
    static double Teilung(double von, double bis);

private:
    void Speichern(Format format);
    int m_titeltext;
};

} // namespace tabs
