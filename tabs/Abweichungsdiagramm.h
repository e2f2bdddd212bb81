// The deviation plot beside the thermometer curve grid: the curve as the
// instrument holds it and the curve in the grid, each minus the Pt100
// standard in kelvin over temperature, and the adjustment references as
// points.
#pragma once

#include "curves/Abweichung.h"
#include "tabs/Kurvendiagramm.h"

#include <vector>

namespace tabs {

class Abweichungsdiagramm : public Kurvendiagramm {
    Q_OBJECT
public:
    explicit Abweichungsdiagramm(QWidget *eltern = nullptr);

    void Zeigen(const curves::Kennlinie &gespeichert, const curves::Kennlinie &gitter,
                const std::vector<curves::Referenz> &referenzen);

protected:
    void Beschriften() override;
};

} // namespace tabs
