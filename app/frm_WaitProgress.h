// The small modeless progress window of long operations.
#pragma once

#include "ui/Uhr.h"

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace app {

class frm_WaitProgress : public QDialog {
    Q_OBJECT
public:
    explicit frm_WaitProgress(QWidget *eltern = nullptr);

    QProgressBar *pgb_Fortschritt = nullptr;
    QPushButton *btn_Abbrechen = nullptr;
    bool CancelPressed = false;

    // Shows the window modeless with a caption, the bar at 0 and the cancel button hidden.
    void Zeigen(const QString &titel, bool mitAbbrechen = false);
    void Setzen(int prozent);
    // The text on the bar in place of the percentage, until the window closes.
    void SetzeText(const QString &text);
    void Schliessen();

private:
    // Tick of the last painted step; -1 before the first.
    ui::Drossel m_drossel{100};
};

} // namespace app
