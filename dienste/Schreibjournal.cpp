#include "dienste/Schreibjournal.h"

namespace dienste {

namespace {
Schreibjournal *g_journal = nullptr;
} // namespace

Schreibjournal *Journal() {
    return g_journal;
}

Schreibjournal *SetzeJournal(Schreibjournal *journal) {
    Schreibjournal *alt = g_journal;
    g_journal = journal;
    return alt;
}

QString Journalwert(double wert) {
    return QString::number(wert, 'g', 9);
}

} // namespace dienste
