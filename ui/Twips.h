// Lengths the layout is described in: 1440 twips to the inch.
#pragma once

#include <QtGlobal>

namespace ui {

int Twips(int twips);
int InTwips(int pixel);

} // namespace ui
