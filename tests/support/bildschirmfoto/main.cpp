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
//
// For checking layouts by eye, every tab of every handheld's window:
//
//   kvx_bildschirmfoto reiter DE|EN|CZ WIDTHxHEIGHT FOLDER [max] [zt]
//
// on a screen of that size, the frame as on a first start (maximised), each
// window alone at the size it opens with ("max": maximised), the pressure
// tab after "load configuration", as FOLDER/<address>-<tab>-<language>.png;
// "zt" runs the factory edition. Captions cut short are listed on stdout.
//
//   kvx_bildschirmfoto kaskade FILE.png
//
// every handheld's window in the frame of a first start on a 1366 × 768
// screen after Window › Cascade.
//
//   kvx_bildschirmfoto bericht DE|EN|CZ FILE.pdf
//
// the calibration report of a 2-point adjustment of the Pt100 thermometer,
// measured at 0 and 100 °C and written, as its dialog saves it, in that
// language; `pdftoppm -png -r 60 FILE.pdf` makes the README's picture.
#include "bench/Werkbank.h"
#include "bericht/Berichtspdf.h"
#include "buslib/PruefstandLaden.h"
#include "instrument/Tabregeln.h"
#include "tabs/Abgleichrechnung.h"
#include "tabs/Abgleichtabelle.h"
#include "tabs/TabAnwenderkennlinie.h"
#include "tabs/TabDruck.h"
#include "tabs/TabFeuchtekennlinien.h"
#include "tabs/frm_Kalibrierbericht.h"
#include "tests/support/Beschriftung.h"
#include "ui/Edition.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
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

QByteArray Standardbank();

// The whole adjustment on the default bench and the report its dialog saves.
int Bericht(const QString &sprache, const QString &ziel) {
    messung::Werkbank b(Standardbank(), sprache);
    b.EigeneUhr();
    QLocale::setDefault(QLocale(sprache == QLatin1String("DEU")   ? QLocale::German
                                : sprache == QLatin1String("CZH") ? QLocale::Czech
                                                                  : QLocale::English));
    window::frm_KVX &w = b.Oeffne(1);
    w.Register->setCurrentIndex(instrument::TabAnwenderkennlinie);
    auto &tab = *w.Seite<tabs::TabAnwenderkennlinie>();
    if (!tab.opt_64User[0]->isChecked()) {
        tab.opt_64User[0]->click();
    }
    tab.btn_64UserTabOpen->click();
    for (double grad : {0.0, 100.0}) {
        b.stand->GeraetBei(1)->Kanaele[0].Nennwert = grad;
        tab.Abgleich->btn_64ReadR->click();
        tab.Abgleich->txb_64akt_Tsoll->setText(QLocale().toString(grad));
        tab.Abgleich->btn_64GetRef->click();
    }
    tab.Rechnung->btn_64_2pt->click();
    tab.btn_64CopyEditToKVX->click();
    tabs::frm_Kalibrierbericht d(tab.Berichtsinhalt());
    d.txb_Labor->setText(QStringLiteral("Kalibrierlabor Nord GmbH"));
    d.txb_LaborAdresse->setPlainText(QStringLiteral("Hafenstraße 1\n20457 Hamburg"));
    d.txb_Kunde->setText(QStringLiteral("Brauerei Süd AG"));
    d.txb_Auftrag->setText(QStringLiteral("2026-117"));
    d.txb_Techniker->setText(QStringLiteral("J. Novák"));
    d.txb_Referenzgeraet->setText(QStringLiteral("SPRT 25 Ω, SN 1193"));
    d.txb_Zertifikat->setText(QStringLiteral("D-K-15070-01-00 / 2025-0412"));
    d.txb_UmgebungTemperatur->setText(QLocale().toString(22.5));
    d.txb_UmgebungFeuchte->setText(QStringLiteral("41"));
    d.txb_Unsicherheit->setText(QLocale().toString(0.03));
    d.cmb_Toleranz->setCurrentIndex(1);
    d.txb_Bemerkungen->setPlainText(QStringLiteral("Ice point and water bath."));
    bericht::Berichtsdaten daten;
    if (b.dialoge.meldungen > 0 || !d.Daten(daten)) {
        std::fprintf(stderr, "%s\n", qPrintable(b.dialoge.letzte));
        return 1;
    }
    daten.nummer = QStringLiteral("%1-0001").arg(daten.erstellt.date().year());
    QFile datei(ziel);
    if (!datei.open(QIODevice::WriteOnly) ||
        datei.write(bericht::BerichtAlsPdf(daten, tabs::Berichtstexte(), QLocale())) < 0 ||
        !datei.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ziel));
        return 1;
    }
    return 0;
}

QByteArray Standardbank() {
    QFile bank(QString::fromLatin1(buslib::STANDARD_PRUEFSTAND));
    return bank.open(QIODevice::ReadOnly) ? bank.readAll() : QByteArray();
}

int Reiter(const QString &sprache, bool maximiert, const QString &ordner) {
    const QString kuerzel = sprache == QLatin1String("DEU")   ? QStringLiteral("DE")
                            : sprache == QLatin1String("CZH") ? QStringLiteral("CZ")
                                                              : QStringLiteral("EN");
    messung::Werkbank b(Standardbank(), sprache);
    b.EigeneUhr();
    QApplication::processEvents();
    QDir().mkpath(ordner);
    for (int16_t adresse : {1, 2, 5, 8, 11, 14, 18, 21, 24, 27}) {
        window::frm_KVX &w = b.Oeffne(adresse);
        auto *unter = qobject_cast<QMdiSubWindow *>(w.parentWidget());
        if (maximiert && unter) {
            unter->showMaximized();
        }
        for (int tab = 0; tab < instrument::TabAnzahl; ++tab) {
            if (!w.Register->isTabVisible(tab)) {
                continue;
            }
            w.Register->setCurrentIndex(tab);
            // The pressure tab shows its form once the configuration is read.
            if (tab == instrument::TabDruck) {
                w.Seite<tabs::TabDruck>()->btn_86Konf_laden->click();
            }
            QApplication::processEvents();
            const QString bild =
                QStringLiteral("%1/%2-%3-%4.png").arg(ordner).arg(adresse).arg(tab).arg(kuerzel);
            for (const QString &g :
                 testhilfe::GekuerzteBeschriftungen(*w.Register->currentWidget())) {
                std::printf("%s: %s\n", qPrintable(bild), qPrintable(g));
            }
            if (!(unter ? unter->grab() : w.grab()).save(bild)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(bild));
                return 1;
            }
        }
        delete unter;
        QApplication::processEvents();
    }
    if (b.dialoge.meldungen > 0) {
        std::fprintf(stderr, "%s\n", qPrintable(b.dialoge.letzte));
        return 1;
    }
    return 0;
}

int Kaskade(const QString &ziel) {
    messung::Werkbank b(Standardbank());
    b.EigeneUhr();
    window::frm_KVX *w = nullptr;
    for (int16_t adresse : {1, 2, 5, 8, 11, 14, 18, 21, 24, 27}) {
        w = &b.Oeffne(adresse);
    }
    // Some minutes of records, so that the trends show their time labels.
    for (int tick = 0; tick < 150; ++tick) {
        b.uhr->Vorruecken(800);
        b.mdi->Zeitgeber_Timer();
    }
    w->mnu_AAnordnenC->trigger();
    QApplication::processEvents();
    return b.mdi->grab().save(ziel) ? 0 : 1;
}

// A screen of this size for the offscreen platform, kept while the program runs.
bool Bildschirm(QTemporaryFile &datei, int breite, int hoehe) {
    if (!datei.open()) {
        return false;
    }
    datei.write(QStringLiteral(R"({"screens": [{"name": "Bild", "x": 0, "y": 0, "width": %1,
                        "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                    .arg(breite)
                    .arg(hoehe)
                    .toUtf8());
    datei.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + datei.fileName().toLocal8Bit());
    return true;
}

} // namespace

int main(int argc, char **argv) {
    QTemporaryFile bildschirm;
    if (argc >= 5 && std::strcmp(argv[1], "reiter") == 0) {
        const QString sprache = QString::fromLatin1(argv[2]).toUpper();
        const QStringList groesse = QString::fromLatin1(argv[3]).split(QLatin1Char('x'));
        bool maximiert = false;
        for (int i = 5; i < argc; ++i) {
            maximiert = maximiert || std::strcmp(argv[i], "max") == 0;
            if (std::strcmp(argv[i], "zt") == 0) {
                ui::SetzeEdition(QStringLiteral("KVXKonfig"), QStringLiteral("KVXKonfig_ZT"));
            }
        }
        if (groesse.size() != 2 ||
            !Bildschirm(bildschirm, groesse[0].toInt(), groesse[1].toInt())) {
            return 2;
        }
        QApplication anwendung(argc, argv);
        const QString ordner = QFileInfo(QString::fromLocal8Bit(argv[4])).absoluteFilePath();
        return Reiter(sprache == QLatin1String("DE")   ? QStringLiteral("DEU")
                      : sprache == QLatin1String("CZ") ? QStringLiteral("CZH")
                                                       : QStringLiteral("ENG"),
                      maximiert, ordner);
    }
    if (argc == 4 && std::strcmp(argv[1], "bericht") == 0) {
        const QString kuerzel = QString::fromLatin1(argv[2]).toUpper();
        QApplication anwendung(argc, argv);
        return Bericht(kuerzel == QLatin1String("DE")   ? QStringLiteral("DEU")
                       : kuerzel == QLatin1String("CZ") ? QStringLiteral("CZH")
                                                        : QStringLiteral("ENG"),
                       QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath());
    }
    if (argc == 3 && std::strcmp(argv[1], "kaskade") == 0) {
        if (!Bildschirm(bildschirm, 1366, 768)) {
            return 1;
        }
        QApplication anwendung(argc, argv);
        return Kaskade(QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath());
    }
    const char *arten[] = {"abweichung", "feuchte", "verlauf"};
    int art = -1;
    for (int i = 0; argc == 3 && i < 3; ++i) {
        art = std::strcmp(argv[1], arten[i]) == 0 ? i : art;
    }
    if (art < 0) {
        std::fprintf(stderr,
                     "usage: kvx_bildschirmfoto abweichung|feuchte|verlauf FILE.png\n"
                     "       kvx_bildschirmfoto reiter DE|EN|CZ WIDTHxHEIGHT FOLDER [max] [zt]\n"
                     "       kvx_bildschirmfoto kaskade FILE.png\n"
                     "       kvx_bildschirmfoto bericht DE|EN|CZ FILE.pdf\n");
        return 2;
    }
    // The size of the README's other picture.
    if (!Bildschirm(bildschirm, 1380, 860)) {
        return 1;
    }
    QApplication anwendung(argc, argv);
    // The start-up moves the working folder.
    const QString ziel = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();

    messung::Werkbank b(Standardbank());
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
