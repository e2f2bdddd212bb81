// Numbers as the user types them: the user's locale, blanks around allowed,
// nothing that is not a finite number.
#pragma once

#include <QString>

namespace ui {

bool LiesZahl(const QString &text, double &wert);

} // namespace ui
