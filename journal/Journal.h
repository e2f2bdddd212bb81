// The journal of every write into an instrument: an SQLite database (WAL)
// with a schema version and migrations. An entry is written before the
// first command and completed afterwards; an entry left incomplete tells of
// a write that a crash or a lost connection cut off.
#pragma once

#include "dienste/Schreibjournal.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace journal {

// Who and what wrote: fixed for the run.
struct Umfeld {
    QString benutzer;
    QString programm;
    QString version;
    QString schnittstelle;
};

// The instrument at an address as its window or the tool identified it.
struct Geraetekennung {
    QString typ;
    QString typkennung;
    double firmware = 0;
};

struct Eintrag {
    int64_t id = 0;
    QDateTime utc;
    QString lokal;
    QString benutzer, programm, version, schnittstelle;
    int adresse = 0;
    Geraetekennung geraet;
    QString art;
    bool vollstaendig = false;
    int code = 0;
    std::vector<dienste::Journalposten> posten;
    // The calibration report that documents this write, when one was made.
    QString berichtsnummer;
};

class Journal : public dienste::Schreibjournal {
public:
    static constexpr int Schemaversion = 3;

    // `wartenMs`: how long a write waits for another copy that holds the lock.
    explicit Journal(Umfeld umfeld, int wartenMs = 2000);
    ~Journal() override;
    Journal(const Journal &) = delete;
    Journal &operator=(const Journal &) = delete;

    // Opens or creates the database; a file that is no journal is set aside
    // under a new name (never deleted) and a new one begun. False when no
    // journal can be kept there; `Fehler` says why.
    bool Oeffne(const QString &pfad);
    // Opens at `pfad` later: when OeffneVorgemerkt is called or the first
    // write or list needs it, whichever comes first. The program's start
    // paints its first frame before it opens the database.
    void Vormerken(const QString &pfad) { m_vorgemerkt = pfad; }
    // A failure is said as a write's would be, once.
    bool OeffneVorgemerkt();
    bool Offen() const { return m_offen; }
    // Writes of this run go unjournalled: it could not be opened, or a
    // write could not be kept.
    bool Aus() const { return (!m_offen && m_vorgemerkt.isEmpty()) || m_ausgefallen; }
    QString Fehler() const { return m_fehler; }
    // Where a damaged file was set aside, when it was.
    QString Beiseitegelegt() const { return m_beiseite; }

    // Channels 2 .. n answer at the addresses after the instrument's own.
    void SetzeGeraet(int adresse, const Geraetekennung &kennung, int kanaele = 1);
    // The instrument last identified at the address in this run.
    std::optional<Geraetekennung> Geraet(int adresse) const;

    int64_t Beginne(const dienste::Journaleintrag &eintrag) override;
    void Schliesse(int64_t id, const dienste::Journaleintrag &eintrag) override;

    // Newest first; 0 means every address, else `adresse` and the
    // `kanaele` - 1 addresses after it (an instrument's channels).
    std::vector<Eintrag> Eintraege(int adresse = 0, int hoechstens = 1000, int kanaele = 1);

    // The entry of the last write of this kind (dienste::Journaleintrag::art)
    // to the address that this run completed; 0 when there was none.
    int64_t LetzterEintrag(int adresse, const QString &art) const;
    // Stores the number of the calibration report that documents entry id;
    // false when the journal is not open or holds no such entry.
    bool SetzeBerichtsnummer(int64_t id, const QString &nummer);
    // The report number of entry id; empty when none was stored.
    QString Berichtsnummer(int64_t id) const;

    // Called once when a write could not be journalled (the program says so).
    std::function<void(const QString &)> Ausgefallen;

private:
    bool Schema();
    void Ausfall(const QString &grund);

    Umfeld m_umfeld;
    int m_wartenMs;
    QString m_verbindung;
    bool m_offen = false;
    bool m_ausgefallen = false;
    QString m_fehler;
    QString m_beiseite;
    QString m_vorgemerkt;
    std::map<int, Geraetekennung> m_geraete;
    std::map<std::pair<int, QString>, int64_t> m_letzte;
};

// The journal the program or the tool installed, or none.
Journal *Aktuell();
// Opens the journal in the user's data folder and installs it for every
// service; `ausgefallen` hears, once, why writes are not journalled.
// `spaeter`: the database opens when first needed or when the program calls
// OeffneVorgemerkt after its first frame.
Journal *Einrichten(const Umfeld &umfeld, const std::function<void(const QString &)> &ausgefallen,
                    bool spaeter = false);
// Closes the journal before the program's end (the database connections
// must go before the application object).
void Beenden();
// Where the journal lives: the user's data folder.
QString Standardpfad();

} // namespace journal
