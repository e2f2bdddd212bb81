// The deviation plot beside the thermometer curve grid: the curve as the
// instrument holds it and the curve in the grid, each minus the Pt100
// standard in kelvin over temperature, and the adjustment references as
// points. Saved as PNG or SVG from its context menu.
#pragma once

#include "curves/Abweichung.h"

#include <QtCharts/QChartView>

#include <vector>

class QAction;

namespace tabs {

class Abweichungsdiagramm : public QChartView {
    Q_OBJECT
public:
    explicit Abweichungsdiagramm(QWidget *eltern = nullptr);

    void SetzeTexte();
    void Zeigen(const curves::Kennlinie &gespeichert, const curves::Kennlinie &gitter,
                const std::vector<curves::Referenz> &referenzen);
    // The points each series shows, as the tests read them.
    QList<QPointF> Punkte(int reihe) const;
    // 0 when written, else the run-time error number (shown already).
    int SpeichernAls(const QString &datei);

    QSize sizeHint() const override;

    QAction *mnu_PNG = nullptr;
    QAction *mnu_SVG = nullptr;

protected:
    void changeEvent(QEvent *ereignis) override;

private:
    void Farben();
    void Speichern(int filtertext);
};

} // namespace tabs
