/*
 * Holds the settings tabs' helpers: a nesting-counted hourglass, message boxes that lift it,
 * whole-number parsing and marking of implausible values.
 */
#include "instrument/Eingabehilfen.h"

#include "texts/Texte.h"
#include "ui/Edition.h"
#include "ui/Rahmen.h"

#include <QLineEdit>
#include <QLocale>

#include <cmath>
#include <limits>

namespace instrument {

namespace {
// Depth of live Sanduhr objects; the first switches the hourglass on, the last off.
int s_sanduhrTiefe = 0;

void SetzeSanduhr(bool an) {
    if (auto *r = ui::rahmen()) {
        r->Sanduhr(an);
    }
}
} // namespace

Sanduhr::Sanduhr() {
    if (s_sanduhrTiefe++ == 0) {
        SetzeSanduhr(true);
    }
}

Sanduhr::~Sanduhr() {
    if (--s_sanduhrTiefe == 0) {
        SetzeSanduhr(false);
    }
}

void Melde(ui::Symbol symbol, const QString &text) {
    // While an hourglass is active it is lifted for the box and restored after.
    if (s_sanduhrTiefe > 0) {
        SetzeSanduhr(false);
    }
    ui::dialoge().Meldung(symbol, ui::Produktname(), text);
    if (s_sanduhrTiefe > 0) {
        SetzeSanduhr(true);
    }
}

bool LiesGanzzahl(const QString &text, int32_t &wert) {
    double zahl = 0;
    if (!LiesZahl(text, zahl)) {
        return false;
    }
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    zahl = std::nearbyint(zahl);
    if (zahl < std::numeric_limits<int32_t>::min() || zahl > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    wert = static_cast<int32_t>(zahl);
    return true;
}

QString Unplausibel(double wert) {
    return std::isfinite(wert) ? QString::number(wert, 'g', 6) : QStringLiteral("---");
}

void MarkiereUnplausibel(QWidget *box, double wert) {
    // Only a line edit shows the value; every box is disabled and red.
    if (auto *zeile = qobject_cast<QLineEdit *>(box)) {
        zeile->setText(Unplausibel(wert));
    }
    box->setEnabled(false);
    box->setStyleSheet(QStringLiteral("color: red"));
    box->setToolTip(texts::HoleText(804));
}

} // namespace instrument
