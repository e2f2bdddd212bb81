/*
 * Keeps the installed journal and the obligation flag in two file-level variables, and implements
 * Journalvorgang, which begins an entry on construction and closes it in Ende. With no journal
 * installed, every Journalvorgang method does nothing and the id stays 0, so Verweigert then
 * depends on the flag alone.
 */
#include "dienste/Schreibjournal.h"

namespace dienste {

namespace {
Schreibjournal *g_journal = nullptr;
bool g_pflicht = false;
} // namespace

Schreibjournal *Journal() {
    return g_journal;
}

// The old pointer comes back so a caller can restore it later; nothing here owns or deletes either
// pointer.
Schreibjournal *SetzeJournal(Schreibjournal *journal) {
    Schreibjournal *alt = g_journal;
    g_journal = journal;
    return alt;
}

void SetzeJournalPflicht(bool pflicht) {
    g_pflicht = pflicht;
}

bool JournalPflicht() {
    return g_pflicht;
}

bool Verweigert(int64_t id) {
    return g_pflicht && id == 0;
}

QString Journalwert(double wert) {
    return QString::number(wert, 'g', 9);
}

QString Typkennungstext(uint32_t typkennung) {
    // The result is eight lowercase hex digits, zero-filled: 255 becomes "0x000000ff".
    return QStringLiteral("0x%1").arg(typkennung, 8, 16, QLatin1Char('0'));
}

Journalvorgang::Journalvorgang(const QString &art, int16_t adresse,
                               std::vector<Journalposten> posten)
    : m_journal(Journal()) {
    if (!m_journal) {
        return;
    }
    m_eintrag.art = art;
    m_eintrag.adresse = adresse;
    m_eintrag.posten = std::move(posten);
    for (Journalposten &p : m_eintrag.posten) {
        // Until told otherwise the instrument holds what it held.
        p.gelesen = p.vorher;
    }
    m_id = m_journal->Beginne(m_eintrag);
}

void Journalvorgang::Posten(size_t i, int16_t code, const QString &gelesen, bool gesendet) {
    if (m_journal && i < m_eintrag.posten.size()) {
        m_eintrag.posten[i].code = code;
        m_eintrag.posten[i].gelesen = gelesen;
        m_eintrag.posten[i].gesendet = gesendet;
    }
}

void Journalvorgang::Ende(int16_t code) {
    if (m_journal) {
        m_eintrag.code = code;
        m_journal->Schliesse(m_id, m_eintrag);
        // The pointer is cleared so that a second Ende, or a later Posten, changes nothing.
        m_journal = nullptr;
    }
}

Journalposten Journalpunkt(const QString &name, const QString &vorher, const QString &geschrieben) {
    Journalposten p;
    p.name = name;
    p.vorher = vorher;
    p.geschrieben = geschrieben;
    return p;
}

} // namespace dienste
