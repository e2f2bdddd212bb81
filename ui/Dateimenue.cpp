/*
 * Builds a File menu's recent-file block in two steps: LetzteDateienAnlegen appends it once with
 * everything hidden, and LetzteDateienZeigen later puts up to four names into it and shows them.
 */
#include "ui/Dateimenue.h"

#include <QAction>
#include <QMenu>

namespace ui {

LetzteDateiEintraege LetzteDateienAnlegen(QMenu *menue) {
    LetzteDateiEintraege e{};
    e[0] = menue->addSeparator();
    for (int i = 1; i <= 4; ++i) {
        e[i] = menue->addAction(QString());
    }
    for (int i = 0; i <= 4; ++i) {
        // Names run from mnu_DLetzteDatei(0), the separator, to mnu_DLetzteDatei(4).
        e[i]->setObjectName(QStringLiteral("mnu_DLetzteDatei(%1)").arg(i));
        e[i]->setVisible(false);
    }
    return e;
}

void LetzteDateienZeigen(const LetzteDateiEintraege &eintraege, const QStringList &dateien) {
    if (dateien.isEmpty()) {
        return;
    }
    eintraege[0]->setVisible(true);
    for (int i = 0; i < dateien.size() && i < 4; ++i) {
        eintraege[i + 1]->setText(dateien.at(i));
        eintraege[i + 1]->setVisible(true);
    }
}

} // namespace ui
