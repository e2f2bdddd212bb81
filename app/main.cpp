#include "app/EinzelInstanz.h"
#include "app/MDI.h"
#include "app/Programm.h"
#include "ui/Edition.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char **argv) {
    QApplication anwendung(argc, argv);
    const QString produkt = QStringLiteral(KVX_PRODUKTNAME);
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    ui::SetzeEdition(produkt, exe);
    QApplication::setApplicationName(produkt);

    app::EinzelInstanz instanz(app::EinzelInstanz::SchluesselFuer(exe));
    if (!instanz.Anmelden()) {
        return 0; // the running copy comes to the front instead
    }
    app::Programm programm;
    QObject::connect(&instanz, &app::EinzelInstanz::NachVorne, programm.Hauptfenster(),
                     &app::MDI::NachVorneHolen);
    programm.Starten();
    return anwendung.exec();
}
