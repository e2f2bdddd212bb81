// Makes the README's picture of the deviation plot: the Pt100 thermometer of
// the default bench after a 2-point adjustment, as the program shows it.
//
//   kvx_bildschirmfoto FILE.png
//
// scripts/bildschirmfoto.sh builds it and writes docs/abweichung.png.
#include "bench/Werkbank.h"
#include "buslib/PruefstandLaden.h"
#include "instrument/Tabregeln.h"
#include "tabs/Abgleichrechnung.h"
#include "tabs/Abgleichtabelle.h"
#include "tabs/TabAnwenderkennlinie.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryFile>

#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kvx_bildschirmfoto FILE.png\n");
        return 2;
    }
    // The size of the README's other picture.
    QTemporaryFile bildschirm;
    if (!bildschirm.open()) {
        return 1;
    }
    bildschirm.write(R"({"screens": [{"name": "Bild", "x": 0, "y": 0, "width": 1380,
                        "height": 860, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    bildschirm.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + bildschirm.fileName().toLocal8Bit());
    QApplication anwendung(argc, argv);
    // The start-up moves the working folder.
    const QString ziel = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();

    QFile bank(QString::fromLatin1(buslib::STANDARD_PRUEFSTAND));
    if (!bank.open(QIODevice::ReadOnly)) {
        return 1;
    }
    messung::Werkbank b(bank.readAll());
    b.mdi->showNormal();
    b.mdi->setGeometry(0, 0, 1380, 860);
    window::frm_KVX &w = b.Oeffne(1);
    w.Register->setCurrentIndex(instrument::TabAnwenderkennlinie);
    auto &tab = *w.Seite<tabs::TabAnwenderkennlinie>();
    if (!tab.opt_64User[0]->isChecked()) {
        tab.opt_64User[0]->click();
    }
    tab.btn_64UserTabOpen->click();
    // Two references: the sensor reads 0.12 K high at the ice point and
    // 0.05 K high at the boiling point.
    for (auto [ist, soll] : {std::pair{"0.12", "0"}, {"100.05", "100"}}) {
        tab.Abgleich->txb_64akt_Tist->setText(QString::fromLatin1(ist));
        tab.Abgleich->txb_64akt_Tsoll->setText(QString::fromLatin1(soll));
        tab.Abgleich->btn_64GetRef->click();
    }
    tab.Rechnung->btn_64_2pt->click();
    if (auto *unter = qobject_cast<QMdiSubWindow *>(w.parentWidget())) {
        unter->setGeometry(0, 0, 1370, 740);
    }
    QApplication::processEvents();
    if (b.dialoge.meldungen > 0) {
        std::fprintf(stderr, "%s\n", qPrintable(b.dialoge.letzte));
        return 1;
    }
    if (!b.mdi->grab().save(ziel)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ziel));
        return 1;
    }
    return 0;
}
