// Every write a service carries out can be journalled with the state before
// it: the entry is begun before the first command goes out and completed
// afterwards, so that a crash in between leaves an incomplete entry, never
// none. The services only know this interface; the program and the
// command-line tool install the journal.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace dienste {

struct Journalposten {
    QString name;
    QString vorher;
    QString geschrieben;
    // What the instrument holds afterwards as far as the service knows it.
    QString gelesen;
    int16_t code = 0;
    bool gesendet = false;
};

struct Journaleintrag {
    // curve, moisture curves, pressure configuration, alarm limits, ...
    QString art;
    int16_t adresse = 0;
    std::vector<Journalposten> posten;
    // The write's result: 0, -44 when only clipped, else the failure.
    int16_t code = 0;
};

class Schreibjournal {
public:
    virtual ~Schreibjournal() = default;
    // Before the first command; returns the entry's id, 0 when the journal
    // could not take it (it says so itself; the write goes on).
    virtual int64_t Beginne(const Journaleintrag &eintrag) = 0;
    virtual void Schliesse(int64_t id, const Journaleintrag &eintrag) = 0;
};

// The installed journal, or none.
Schreibjournal *Journal();
Schreibjournal *SetzeJournal(Schreibjournal *journal);

// A lab's setting: a write the journal cannot keep does not go out, and
// the service answers bus::ErgKeinJournal before its first command.
void SetzeJournalPflicht(bool pflicht);
bool JournalPflicht();
// The entry `id` (0: none begun) does not allow the write to go out.
bool Verweigert(int64_t id);

// A value as the journal keeps it: full precision, no locale.
QString Journalwert(double wert);
// An instrument's type id as the journal names it.
QString Typkennungstext(uint32_t typkennung);

// One write in the journal, when one is installed: begun on construction
// (before the first command), completed by Ende.
class Journalvorgang {
public:
    Journalvorgang(const QString &art, int16_t adresse, std::vector<Journalposten> posten);
    bool Aktiv() const { return m_journal != nullptr; }
    // No entry could be begun and the settings require one: send nothing.
    bool Verweigert() const { return dienste::Verweigert(m_id); }
    // What became of item i.
    void Posten(size_t i, int16_t code, const QString &gelesen, bool gesendet = true);
    void Ende(int16_t code);

private:
    Schreibjournal *m_journal;
    Journaleintrag m_eintrag;
    int64_t m_id = 0;
};

// A single item: name, before, written.
Journalposten Journalpunkt(const QString &name, const QString &vorher, const QString &geschrieben);

} // namespace dienste
