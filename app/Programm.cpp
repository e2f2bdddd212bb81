#include "app/Programm.h"

#include "Version.h"
#include "app/MDI.h"
#include "bus/BibliothekLaden.h"
#include "bus/BusBibliothek.h"
#include "bus/GeraeteTabelle.h"
#include "bus/StandInBus.h"
#include "dienste/Schreibjournal.h"
#include "journal/Journal.h"
#include "settings/Einstellungen.h"
#include "texts/Texte.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"
#include "window/frm_KVX.h"

#include <QEvent>
#include <QTimer>

#include <functional>

namespace app {

// A bench in the options always replaces whatever bus is installed; the library is loaded only
// when no bus is installed yet.
void BusBereitstellen(const Startoptionen &optionen) {
    if (optionen.pruefstand) {
        bus::SetzeBus(std::make_unique<bus::StandInBus>(
            optionen.pruefstand,
            QStringLiteral("the bench file %1").arg(optionen.pruefstandDatei)));
    } else if (!bus::BusInstalliert()) {
        bus::SetzeBus(bus::LadeBibliothek());
    }
}

Programm::Programm(const Startoptionen &optionen) {
    BusBereitstellen(optionen);
    // Every write into an instrument is journalled with the state before it;
    // a journal that cannot be kept is said once, and the writes go on.
    const QString benutzer = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    journal::Einrichten(
        {benutzer, ui::Produktname(),
         QStringLiteral("%1.%2.%3")
             .arg(KVX_VERSION_MAJOR)
             .arg(KVX_VERSION_MINOR)
             .arg(KVX_VERSION_REVISION),
         QStringLiteral("COM%1").arg(settings::LesePort())},
        [this](const QString &grund) {
            ui::dialoge().Meldung(ui::Symbol::Warnung, ui::Produktname(),
                                  texts::HoleText(821) + QLatin1Char('\n') + grund);
            // The callback can run before m_mdi is created a few lines below, so the status bar is
            // updated only once there is a window; the message is shown either way.
            if (m_mdi) {
                m_mdi->JournalZustand();
            }
        },
        // The database opens after the first frame (2–3 ms
        // of a start), or at the first write before it.
        true);
    dienste::SetzeJournalPflicht(settings::LeseJournalPflicht());
    bus::FensterErzeugen = &window::NeuesFenster;
    // The window is created only after the bus, the journal and the window factory are in place.
    m_mdi = std::make_unique<MDI>();
    m_mdi->Sprachvorgabe = optionen.sprache;
    m_mdi->Pruefstanddatei = optionen.pruefstandDatei;
    m_alleOeffnen = optionen.alleOeffnen;
}

Programm::~Programm() {
    // Runs before m_mdi is destroyed, since members are destroyed after the destructor body, and
    // clears the journal obligation set in the constructor.
    journal::Beenden();
    dienste::SetzeJournalPflicht(false);
}

namespace {
// Calls `tun` once, after the first frame of `fenster` is painted.
class NachErstemBild : public QObject {
public:
    // Parented to the window, so it is deleted with it even if no paint ever arrives.
    NachErstemBild(QWidget *fenster, std::function<void()> tun)
        : QObject(fenster), m_tun(std::move(tun)) {
        fenster->installEventFilter(this);
    }
    bool eventFilter(QObject *objekt, QEvent *ereignis) override {
        // The filter is removed at the first paint, and the m_tun check keeps any later event from
        // queuing the action a second time.
        if (ereignis->type() == QEvent::Paint && m_tun) {
            objekt->removeEventFilter(this);
            // The zero timer runs the action after the paint has been handled rather than inside
            // it; the object then deletes itself.
            QTimer::singleShot(0, this, [this] {
                m_tun();
                m_tun = nullptr;
                deleteLater();
            });
        }
        // Returning false lets every event, the paint included, reach the window as usual.
        return false;
    }

private:
    std::function<void()> m_tun;
};
} // namespace

void Programm::JournalOeffnen() {
    if (journal::Journal *j = journal::Aktuell()) {
        j->OeffneVorgemerkt();
    }
    m_mdi->JournalZustand();
}

int Programm::Starten() {
    m_mdi->Starten();
    // Owned by the main window through its QObject parent; it needs no delete here.
    new NachErstemBild(m_mdi.get(), [this] { JournalOeffnen(); });
    return m_alleOeffnen ? m_mdi->AlleGefundenenOeffnen() : 0;
}

} // namespace app
