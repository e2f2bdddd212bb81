#include "app/Befehlszeile.h"
#include "app/EinzelInstanz.h"
#include "app/MDI.h"
#include "app/Programm.h"
#include "ui/Edition.h"
#include "ui/Uhr.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

void EditionSetzen() {
    const QString produkt = QStringLiteral(KVX_PRODUKTNAME);
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    ui::SetzeEdition(produkt, exe);
    QApplication::setApplicationName(produkt);
    // Lets the desktop match the windows to the edition's menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(KVX_DESKTOP_ID_PRAEFIX) + exe);
}

int Beantworten(const app::Befehl &befehl, const app::Befehlszeile &zeile) {
    QTextStream aus(stdout);
    QTextStream fehler(stderr);
    return app::Beantworten(befehl, zeile, aus, fehler);
}

} // namespace

int main(int argc, char **argv) {
    ui::ZeitzoneEinmalLesen();
    app::Befehlszeile zeile;
    QStringList roh;
    for (int i = 0; i < argc; ++i) {
        roh.append(QString::fromLocal8Bit(argv[i]));
    }
    // Help, version and a wrong option are answered without a window system.
    const app::Befehl vorab = zeile.Lesen(roh, true);
    if (vorab.art != app::Befehl::Starten) {
        QCoreApplication kern(argc, argv);
        EditionSetzen();
        return Beantworten(vorab, zeile);
    }

    QApplication anwendung(argc, argv);
    EditionSetzen();
    const app::Befehl befehl = zeile.Lesen(QCoreApplication::arguments(), false);
    if (befehl.art != app::Befehl::Starten) {
        return Beantworten(befehl, zeile);
    }

    app::EinzelInstanz instanz(app::EinzelInstanz::SchluesselFuer(ui::Exename()));
    if (!instanz.Anmelden()) {
        return 0; // the running copy comes to the front instead
    }
    app::Programm programm(befehl.optionen);
    QObject::connect(&instanz, &app::EinzelInstanz::NachVorne, programm.Hauptfenster(),
                     &app::MDI::NachVorneHolen);
    const int offen = programm.Starten();
    if (befehl.optionen.alleOeffnen) {
        // Whoever asked from a command line learns what came of it without
        // counting windows.
        QTextStream(stdout) << ui::Exename() << ": " << offen << " instrument windows open"
                            << Qt::endl;
    }
    return anwendung.exec();
}
