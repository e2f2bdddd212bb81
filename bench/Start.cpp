// The program started as a technician starts it, for the start-up and
// memory figures. Modes:
//   erstbild        report the first frame of the main window and exit
//   leerlauf S      report the CPU used over S seconds with no instrument window
//   fenster N       open N instrument windows on a bench of N thermometers,
//                   let them paint, report the peak resident memory
// The start-up runs the same steps as the program's main(): edition, single
// instance, bus library, main window; the bench is the embedded default,
// except in "fenster" mode.
#include "Erstbild.h"
#include "Werkbank.h"
#include "app/EinzelInstanz.h"
#include "app/Programm.h"
#include "support/Bankbau.h"
#include "ui/Edition.h"
#include "ui/Uhr.h"

#include <QApplication>
#include <QFileInfo>

#include <cstring>

int main(int argc, char **argv) {
    ui::ZeitzoneEinmalLesen();
    QApplication anwendung(argc, argv);
    const char *modus = argc > 1 ? argv[1] : "erstbild";
    const int zahl = argc > 2 ? std::atoi(argv[2]) : 0;
    if (std::strcmp(modus, "fenster") == 0) {
        messung::Werkbank bank(testhilfe::Thermometerbank(zahl));
        bank.mdi->show();
        for (int a = 1; a <= zahl; ++a) {
            bank.Oeffne(static_cast<int16_t>(a));
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        std::printf("FENSTER %ld\n", messung::SpitzenspeicherKb());
        std::fflush(stdout);
        std::_Exit(bank.dialoge.meldungen == 0 ? 0 : 1);
    }
    const QString produkt = QStringLiteral("KVXKonfig");
    ui::SetzeEdition(produkt,
                     QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    QApplication::setApplicationName(produkt);
    // A technician's second start: language and port chosen before. The
    // driver writes them before it starts this, so that the start does not
    // pay for writing them; started by hand, they are written here.
    if (!settings::Vorhanden(produkt, "Interface", "Port")) {
        settings::Schreibe(produkt, "International", "Language", "ENG");
        settings::Schreibe(produkt, "Interface", "Port", "2");
    }
    app::EinzelInstanz instanz(app::EinzelInstanz::SchluesselFuer(QStringLiteral("KVXBench")));
    if (!instanz.Anmelden()) {
        return 1;
    }
    app::Programm programm;
    messung::Erstbild erstbild(programm.Hauptfenster(),
                               std::strcmp(modus, "leerlauf") == 0 ? zahl : 0);
    programm.Starten();
    return anwendung.exec();
}
