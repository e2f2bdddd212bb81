/*
 * Converts twips to pixels and back at the primary screen's logical DPI, 96 without a screen: 1440
 * twips is 96 pixels there, and 15 twips one.
 */
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace ui {

namespace {
qreal Dpi() {
    if (auto *s = QGuiApplication::primaryScreen()) {
        return s->logicalDotsPerInch();
    }
    return 96.0;
}
} // namespace

int Twips(int twips) {
    return static_cast<int>(std::lround(twips * Dpi() / 1440.0));
}

int InTwips(int pixel) {
    return static_cast<int>(std::lround(pixel * 1440.0 / Dpi()));
}

} // namespace ui
