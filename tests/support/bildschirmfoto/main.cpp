// Makes the README's pictures of the plots from the real windows on the
// default bench, as the program shows them:
//
//   kvx_bildschirmfoto abweichung FILE.png   the Pt100 thermometer after a
//                                            2-point adjustment
//   kvx_bildschirmfoto feuchte FILE.png      a moisture curve page after two
//                                            references were interpolated
//   kvx_bildschirmfoto verlauf FILE.png      the oxygen meter's trend after
//                                            five minutes of polling
//
// scripts/bildschirmfoto.sh builds it and writes the three into docs/.
#include "bench/Werkbank.h"
#include "buslib/PruefstandLaden.h"
#include "instrument/Tabregeln.h"
#include "tabs/Abgleichrechnung.h"
#include "tabs/Abgleichtabelle.h"
#include "tabs/TabAnwenderkennlinie.h"
#include "tabs/TabFeuchtekennlinien.h"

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
#include <cstring>

namespace {

void Abweichung(window::frm_KVX &w) {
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
}

void Feuchte(window::frm_KVX &w) {
    w.Register->setCurrentIndex(instrument::TabFeuchtekennlinien);
    auto &tab = *w.Seite<tabs::TabFeuchtekennlinien>();
    tab.btn_529UserTabOpen->click();
    // The material reads 2 points low at 12 % and 3 points low at 30 %.
    for (auto [ist, soll] : {std::pair{"10", "12"}, {"27", "30"}}) {
        tab.txb_529_Ist->setText(QString::fromLatin1(ist));
        tab.txb_529_Soll->setText(QString::fromLatin1(soll));
        tab.btn_529GetRef->click();
    }
    tab.btn_529Interpol->click();
}

} // namespace

int main(int argc, char **argv) {
    const char *arten[] = {"abweichung", "feuchte", "verlauf"};
    int art = -1;
    for (int i = 0; argc == 3 && i < 3; ++i) {
        art = std::strcmp(argv[1], arten[i]) == 0 ? i : art;
    }
    if (art < 0) {
        std::fprintf(stderr, "usage: kvx_bildschirmfoto abweichung|feuchte|verlauf FILE.png\n");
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
    const QString ziel = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();

    QFile bank(QString::fromLatin1(buslib::STANDARD_PRUEFSTAND));
    if (!bank.open(QIODevice::ReadOnly)) {
        return 1;
    }
    messung::Werkbank b(bank.readAll());
    b.EigeneUhr();
    b.mdi->showNormal();
    b.mdi->setGeometry(0, 0, 1380, 860);
    window::frm_KVX &w = b.Oeffne(art == 0 ? 1 : art == 1 ? 2 : 14);
    if (art == 0) {
        Abweichung(w);
    } else if (art == 1) {
        Feuchte(w);
    } else {
        for (int tick = 0; tick < 375; ++tick) {
            b.uhr->Vorruecken(800);
            b.mdi->Zeitgeber_Timer();
        }
    }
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
