// The recent-file entries of a File menu: a separator and four entries.
#pragma once

#include <QStringList>

#include <array>

class QAction;
class QMenu;

namespace ui {

using LetzteDateiEintraege = std::array<QAction *, 5>;

// Appends the separator (0) and four hidden entries (1..4) to the menu.
LetzteDateiEintraege LetzteDateienAnlegen(QMenu *menue);
// Shows the files in entries 1.. and the separator; an empty list changes nothing.
void LetzteDateienZeigen(const LetzteDateiEintraege &eintraege, const QStringList &dateien);

} // namespace ui
