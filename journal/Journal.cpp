/*
 * Keeps a SQLite record of each write into an instrument, through a Qt SQL connection named
 * uniquely for this object. Oeffne opens the file, or Vormerken defers that until
 * OeffneVorgemerkt, Beginne or Eintraege; Schema checks and migrates the file, and a damaged file
 * is renamed once before a fresh one is made. Each write is a pair of calls: Beginne stores the
 * entry and its items with vollstaendig 0, and Schliesse adds what was read back and sets
 * vollstaendig 1, after which LetzterEintrag finds it. A failed write goes through Ausfall, which
 * calls Ausgefallen only the first time. One process-wide instance is made by Einrichten, handed
 * to the dienste services, and destroyed by Beenden.
 */
#include "journal/Journal.h"

#include <algorithm>

#include "ui/Uhr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <QVariant>

#include <memory>

namespace journal {

namespace {

// Callers chain the result as ok && Ausfuehren(...), so the first failing statement skips the rest
// and its error stays in q.lastError().
bool Ausfuehren(QSqlQuery &q, const QString &sql) {
    return q.exec(sql);
}

} // namespace

// A fresh UUID in the connection name keeps two Journal objects from sharing, closing or removing
// each other's Qt connection.
Journal::Journal(Umfeld umfeld, int wartenMs)
    : m_umfeld(std::move(umfeld)), m_wartenMs(wartenMs),
      m_verbindung(QStringLiteral("journal-") +
                   QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

Journal::~Journal() {
    {
        // The inner block ends this QSqlDatabase handle before removeDatabase, because Qt warns
        // about a connection that is still in use when a handle outlives its removal.
        QSqlDatabase db = QSqlDatabase::database(m_verbindung, false);
        if (db.isValid()) {
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_verbindung);
}

bool Journal::Oeffne(const QString &pfad) {
    // Cleared first, so a failed reopen leaves the journal closed even if it was open before.
    m_offen = false;
    // There are at most two tries, and the second one only follows the renaming of a damaged file.
    for (int versuch = 0; versuch < 2; ++versuch) {
        {
            // An existing connection is reused (on the second try or a later reopen); otherwise it
            // is created with the SQLite driver.
            QSqlDatabase db =
                QSqlDatabase::contains(m_verbindung)
                    ? QSqlDatabase::database(m_verbindung, false)
                    : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_verbindung);
            // Closed before setDatabaseName and setConnectOptions, because both take effect only
            // at the next open.
            db.close();
            db.setDatabaseName(pfad);
            // Another copy of the program holding a write lock waits a little,
            // then counts as locked.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_wartenMs));
            if (!db.open()) {
                m_fehler = db.lastError().text();
                return false;
            }
            // Schema sets m_fehler when it fails; only a message that starts with "damaged" leads
            // to the set-aside below.
            if (Schema()) {
                m_offen = true;
                return true;
            }
            // Closed so that the file can be renamed.
            db.close();
        }
        // A file that is no journal of ours: set aside, a new one begun.
        if (versuch == 0 && QFileInfo::exists(pfad) &&
            m_fehler.startsWith(QLatin1String("damaged"))) {
            // QFile::rename does not overwrite, so the timestamp to the second keeps earlier
            // set-aside files; a second set-aside within the same second fails the rename, and
            // Oeffne returns false.
            const QString neu = pfad + QStringLiteral(".beschaedigt-") +
                                ui::uhr().Jetzt().toString(QStringLiteral("yyyyMMdd-HHmmss"));
            if (!QFile::rename(pfad, neu)) {
                return false;
            }
            // The old database's WAL and shared-memory files go too, so the new file starts
            // without them beside it.
            QFile::remove(pfad + QStringLiteral("-wal"));
            QFile::remove(pfad + QStringLiteral("-shm"));
            // Recorded for Beiseitegelegt. The retry uses the same path, which is now free, so
            // Schema finds an empty file and creates the tables.
            m_beiseite = neu;
            continue;
        }
        // A newer schema, a failed migration, a lock or a second damaged result all end here, with
        // m_fehler saying why.
        return false;
    }
    return false;
}

// Reads user_version, refuses foreign or newer files, then runs every migration step above the
// stored version in one transaction. For example, a file at version 1 skips the table creation,
// adds schnittstelle and the address index (step 2) and berichtsnummer (step 3), then stores 3.
bool Journal::Schema() {
    QSqlDatabase db = QSqlDatabase::database(m_verbindung, false);
    QSqlQuery q(db);
    // A file SQLite cannot read as a database fails here.
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
        m_fehler = QStringLiteral("damaged: ") + q.lastError().text();
        return false;
    }
    // SQLite reports 0 both for a brand-new empty file and for any database that never set
    // user_version; the table count below tells them apart.
    int version = q.value(0).toInt();
    if (version == 0) {
        // A new file, or one that is not ours if it holds any table.
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next()) {
            m_fehler = QStringLiteral("damaged: ") + q.lastError().text();
            return false;
        }
        // Any table at all marks the file as someone else's; it is flagged damaged so that Oeffne
        // sets it aside instead of adding tables to it.
        if (q.value(0).toInt() != 0) {
            m_fehler = QStringLiteral("damaged: not a journal");
            return false;
        }
    }
    // The message does not start with "damaged", so a file from a newer program is left untouched
    // and never renamed.
    if (version > Schemaversion) {
        m_fehler = QStringLiteral("written by a newer version (schema %1)").arg(version);
        return false;
    }
    // Set outside the transaction, because SQLite cannot change into WAL mode inside one; a
    // failure here is ignored.
    Ausfuehren(q, QStringLiteral("PRAGMA journal_mode=WAL"));
    if (!db.transaction()) {
        m_fehler = db.lastError().text();
        return false;
    }
    bool ok = true;
    if (version < 1) {
        ok = ok && Ausfuehren(q, QStringLiteral(
                                     "CREATE TABLE eintrag (id INTEGER PRIMARY KEY, utc TEXT NOT "
                                     "NULL, lokal TEXT NOT NULL, benutzer TEXT, programm TEXT, "
                                     "version TEXT, adresse INTEGER, typ TEXT, typkennung TEXT, "
                                     "firmware REAL, art TEXT NOT NULL, vollstaendig INTEGER NOT "
                                     "NULL DEFAULT 0, code INTEGER)"));
        ok = ok && Ausfuehren(q, QStringLiteral(
                                     "CREATE TABLE posten (eintrag INTEGER NOT NULL REFERENCES "
                                     "eintrag(id), nr INTEGER NOT NULL, name TEXT, vorher TEXT, "
                                     "geschrieben TEXT, gelesen TEXT, code INTEGER, gesendet "
                                     "INTEGER, PRIMARY KEY (eintrag, nr))"));
    }
    if (version < 2) {
        // Version 2 keeps the interface each write went through.
        ok = ok &&
             Ausfuehren(q, QStringLiteral("ALTER TABLE eintrag ADD COLUMN schnittstelle TEXT"));
        ok =
            ok && Ausfuehren(q, QStringLiteral("CREATE INDEX eintrag_adresse ON eintrag(adresse)"));
    }
    if (version < 3) {
        // Version 3 keeps the number of the calibration report of a write.
        ok = ok &&
             Ausfuehren(q, QStringLiteral("ALTER TABLE eintrag ADD COLUMN berichtsnummer TEXT"));
    }
    // Stored in the same transaction as the steps, so a failed migration keeps the old number and
    // the next open reruns all the steps it needs.
    ok = ok && Ausfuehren(q, QStringLiteral("PRAGMA user_version = %1").arg(Schemaversion));
    if (!ok || !db.commit()) {
        m_fehler = q.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

// Registers the identity at the base address and the next kanaele - 1 addresses; adresse 10 with
// kanaele 3 fills 10, 11 and 12. A value of 0 or less still fills the one address, and a later
// call overwrites.
void Journal::SetzeGeraet(int adresse, const Geraetekennung &kennung, int kanaele) {
    for (int k = 0; k < std::max(kanaele, 1); ++k) {
        m_geraete[adresse + k] = kennung;
    }
}

// Answers only from this run's SetzeGeraet calls, never from the database.
std::optional<Geraetekennung> Journal::Geraet(int adresse) const {
    const auto it = m_geraete.find(adresse);
    if (it == m_geraete.end()) {
        return std::nullopt;
    }
    return it->second;
}

// m_fehler always takes the newest reason, but the callback fires only on the first failure;
// nothing here clears m_ausgefallen, so Aus stays true afterwards.
void Journal::Ausfall(const QString &grund) {
    m_fehler = grund;
    if (!m_ausgefallen) {
        m_ausgefallen = true;
        if (Ausgefallen) {
            Ausgefallen(grund);
        }
    }
}

// Returns the new entry's id, or 0 when nothing was stored; Schliesse ignores an id of 0.
int64_t Journal::Beginne(const dienste::Journaleintrag &e) {
    // Until this write is completed there is no last entry of its kind: a
    // report must not be filed with an earlier write.
    m_letzte.erase({e.adresse, e.art});
    // A deferred open happens on the first write. If it fails, OeffneVorgemerkt already calls
    // Ausfall, so the call below only sets the same reason again without a second callback.
    if (!m_offen && !m_vorgemerkt.isEmpty()) {
        OeffneVorgemerkt();
    }
    if (!m_offen) {
        Ausfall(m_fehler);
        return 0;
    }
    QSqlDatabase db = QSqlDatabase::database(m_verbindung, false);
    const QDateTime jetzt = ui::uhr().Jetzt();
    // count is checked before operator[] so that the lookup never inserts a default. An address
    // without SetzeGeraet is stored with empty type strings and firmware 0.
    const Geraetekennung g = m_geraete.count(e.adresse) ? m_geraete[e.adresse] : Geraetekennung{};
    // The entry and its items share one transaction, so a failure never leaves an entry with only
    // some of its items.
    if (!db.transaction()) {
        Ausfall(db.lastError().text());
        return 0;
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO eintrag (utc, lokal, benutzer, programm, version, schnittstelle, adresse, "
        "typ, "
        "typkennung, firmware, art, vollstaendig) VALUES (?,?,?,?,?,?,?,?,?,?,?,0)"));
    q.addBindValue(jetzt.toUTC().toString(Qt::ISODateWithMs));
    q.addBindValue(jetzt.toLocalTime().toString(Qt::ISODateWithMs));
    q.addBindValue(m_umfeld.benutzer);
    q.addBindValue(m_umfeld.programm);
    q.addBindValue(m_umfeld.version);
    q.addBindValue(m_umfeld.schnittstelle);
    q.addBindValue(e.adresse);
    q.addBindValue(g.typ);
    q.addBindValue(g.typkennung);
    q.addBindValue(g.firmware);
    q.addBindValue(e.art);
    bool ok = q.exec();
    // The entry's rowid becomes the eintrag key of every item inserted below.
    const int64_t id = q.lastInsertId().toLongLong();
    QSqlQuery p(db);
    // Items start with gelesen and code NULL and gesendet 0; Schliesse fills these in by (eintrag,
    // nr).
    p.prepare(QStringLiteral("INSERT INTO posten (eintrag, nr, name, vorher, geschrieben, gelesen, "
                             "code, gesendet) VALUES (?,?,?,?,?,NULL,NULL,0)"));
    for (size_t i = 0; ok && i < e.posten.size(); ++i) {
        p.addBindValue(QVariant::fromValue(id));
        // nr is the item's index in e.posten, and Schliesse matches items by that same index.
        p.addBindValue(static_cast<int>(i));
        p.addBindValue(e.posten[i].name);
        p.addBindValue(e.posten[i].vorher);
        p.addBindValue(e.posten[i].geschrieben);
        ok = p.exec();
    }
    // The reason comes from the database when commit failed, and otherwise from whichever
    // statement failed.
    if (!ok || !db.commit()) {
        const QString grund =
            ok ? db.lastError().text()
               : (q.lastError().isValid() ? q.lastError().text() : p.lastError().text());
        db.rollback();
        Ausfall(grund);
        return 0;
    }
    return id;
}

// With id 0 (Beginne failed) or a closed journal nothing is written, and the entry stays
// incomplete in the file.
void Journal::Schliesse(int64_t id, const dienste::Journaleintrag &e) {
    if (id == 0 || !m_offen) {
        return;
    }
    QSqlDatabase db = QSqlDatabase::database(m_verbindung, false);
    if (!db.transaction()) {
        Ausfall(db.lastError().text());
        return;
    }
    QSqlQuery p(db);
    p.prepare(QStringLiteral(
        "UPDATE posten SET gelesen = ?, code = ?, gesendet = ? WHERE eintrag = ? AND nr = ?"));
    bool ok = true;
    // Items are matched by index, so e must hold its posten in the order given to Beginne; an
    // index with no stored item updates no row and raises no error.
    for (size_t i = 0; ok && i < e.posten.size(); ++i) {
        p.addBindValue(e.posten[i].gelesen);
        p.addBindValue(static_cast<int>(e.posten[i].code));
        p.addBindValue(e.posten[i].gesendet ? 1 : 0);
        p.addBindValue(QVariant::fromValue(id));
        p.addBindValue(static_cast<int>(i));
        ok = p.exec();
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE eintrag SET vollstaendig = 1, code = ? WHERE id = ?"));
    q.addBindValue(static_cast<int>(e.code));
    q.addBindValue(QVariant::fromValue(id));
    // The complete flag is set in the same transaction as the item results, so an entry marked
    // complete always carries them.
    ok = ok && q.exec();
    if (!ok || !db.commit()) {
        db.rollback();
        Ausfall(db.lastError().text());
        return;
    }
    // Only a committed completion becomes the last entry for (adresse, art); Beginne erased the
    // previous one.
    m_letzte[{e.adresse, e.art}] = id;
}

// Answers from memory only: 0 when this run completed no write of this kind to the address.
int64_t Journal::LetzterEintrag(int adresse, const QString &art) const {
    const auto it = m_letzte.find({adresse, art});
    return it == m_letzte.end() ? 0 : it->second;
}

// numRowsAffected separates an existing id from one that matched no row.
bool Journal::SetzeBerichtsnummer(int64_t id, const QString &nummer) {
    if (!m_offen) {
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(m_verbindung, false);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE eintrag SET berichtsnummer = ? WHERE id = ?"));
    q.addBindValue(nummer);
    q.addBindValue(QVariant::fromValue(id));
    return q.exec() && q.numRowsAffected() == 1;
}

// Also empty when the query fails or the id is unknown; unlike Eintraege, it does not open a
// deferred journal.
QString Journal::Berichtsnummer(int64_t id) const {
    if (!m_offen) {
        return QString();
    }
    QSqlDatabase db = QSqlDatabase::database(m_verbindung, false);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT berichtsnummer FROM eintrag WHERE id = ?"));
    q.addBindValue(QVariant::fromValue(id));
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

// The path is cleared before opening, so a failed deferred open is tried and reported only once;
// later writes then find the journal closed and report through Ausfall.
bool Journal::OeffneVorgemerkt() {
    if (m_vorgemerkt.isEmpty()) {
        return m_offen;
    }
    const QString pfad = m_vorgemerkt;
    m_vorgemerkt.clear();
    if (!Oeffne(pfad)) {
        Ausfall(m_fehler);
        return false;
    }
    return true;
}

// Opens a deferred journal first; listing is one of the calls that can trigger that open.
std::vector<Eintrag> Journal::Eintraege(int adresse, int hoechstens, int kanaele) {
    OeffneVorgemerkt();
    std::vector<Eintrag> liste;
    if (!m_offen) {
        return liste;
    }
    QSqlDatabase db = QSqlDatabase::database(m_verbindung, false);
    QSqlQuery q(db);
    // When the first ? is 0, every row matches; otherwise BETWEEN covers the channel range. For
    // example, adresse 20 with kanaele 2 lists addresses 20 and 21, newest first, at most
    // hoechstens rows.
    q.prepare(QStringLiteral(
        "SELECT id, utc, lokal, benutzer, programm, version, schnittstelle, "
        "adresse, typ, typkennung, firmware, art, vollstaendig, code, berichtsnummer FROM "
        "eintrag WHERE ? = 0 OR adresse BETWEEN ? AND ? ORDER BY id DESC LIMIT ?"));
    q.addBindValue(adresse);
    q.addBindValue(adresse);
    q.addBindValue(adresse + std::max(kanaele, 1) - 1);
    q.addBindValue(hoechstens);
    if (!q.exec()) {
        return liste;
    }
    // One item query is prepared once and rebound for each entry.
    QSqlQuery p(db);
    p.prepare(QStringLiteral("SELECT name, vorher, geschrieben, gelesen, code, gesendet FROM "
                             "posten WHERE eintrag = ? ORDER BY nr"));
    while (q.next()) {
        Eintrag e;
        e.id = q.value(0).toLongLong();
        // utc is parsed back from the ISO text with milliseconds; lokal stays the text that was
        // written.
        e.utc = QDateTime::fromString(q.value(1).toString(), Qt::ISODateWithMs);
        e.lokal = q.value(2).toString();
        e.benutzer = q.value(3).toString();
        e.programm = q.value(4).toString();
        e.version = q.value(5).toString();
        e.schnittstelle = q.value(6).toString();
        e.adresse = q.value(7).toInt();
        e.geraet = {q.value(8).toString(), q.value(9).toString(), q.value(10).toDouble()};
        e.art = q.value(11).toString();
        e.vollstaendig = q.value(12).toInt() != 0;
        e.code = q.value(13).toInt();
        e.berichtsnummer = q.value(14).toString();
        p.addBindValue(QVariant::fromValue(e.id));
        // When the item query fails, the entry is still listed, without items.
        if (p.exec()) {
            while (p.next()) {
                dienste::Journalposten j;
                j.name = p.value(0).toString();
                j.vorher = p.value(1).toString();
                j.geschrieben = p.value(2).toString();
                j.gelesen = p.value(3).toString();
                j.code = static_cast<int16_t>(p.value(4).toInt());
                j.gesendet = p.value(5).toInt() != 0;
                e.posten.push_back(j);
            }
        }
        liste.push_back(e);
    }
    return liste;
}

namespace {
// The process's one journal: Einrichten replaces it, and Beenden destroys it.
std::unique_ptr<Journal> g_journal;
} // namespace

Journal *Aktuell() {
    return g_journal.get();
}

void Beenden() {
    // The services drop their pointer before the object is freed, so none of them keeps pointing
    // at a destroyed journal.
    dienste::SetzeJournal(nullptr);
    g_journal.reset();
}

// Einrichten creates the KVXKonfig folder, because SQLite does not create missing folders.
QString Standardpfad() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/KVXKonfig/journal.sqlite");
}

Journal *Einrichten(const Umfeld &umfeld, const std::function<void(const QString &)> &ausgefallen,
                    bool spaeter) {
    // The old journal is detached from the services first, because the assignment below destroys
    // it.
    dienste::SetzeJournal(nullptr);
    g_journal = std::make_unique<Journal>(umfeld);
    g_journal->Ausgefallen = ausgefallen;
    const QString pfad = Standardpfad();
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    // Only the path is stored; an open failure then arrives through Ausgefallen on the first
    // write, the first listing or OeffneVorgemerkt.
    if (spaeter) {
        g_journal->Vormerken(pfad);
    } else if (!g_journal->Oeffne(pfad) && ausgefallen) {
        // Said at once: no write of this run is journalled.
        g_journal->Ausgefallen = nullptr;
        ausgefallen(g_journal->Fehler());
    }
    // Installed even when the open failed: Beginne then returns 0, and Aus reports true.
    dienste::SetzeJournal(g_journal.get());
    return g_journal.get();
}

} // namespace journal
