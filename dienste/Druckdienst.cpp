/*
 * Reads and writes the pressure gauge's standard parameter set and sets or clears its tare. Each
 * pass first selects set 0 by sending 256 + 0 through parameter access; parameters of kind 1 then
 * go through that same command, the others through their own read or write codes. A write is
 * guarded by the logger check, read beforehand for the journal entry when a journal is installed,
 * and read back after any refusal, so that `konfig` and the journal hold what the instrument kept.
 */
#include "dienste/Druckdienst.h"

#include "bus/Zugriff.h"
#include "dienste/Schreibjournal.h"

namespace dienste {

using namespace encoders;

namespace {
// Through command 248 the value 256 + n writes parameter n and n alone reads it; the tare, for
// instance, is 256 + 32 = 288.
enum : int16_t { Parameterzugriff = 248 };
constexpr int Schreiben = 256;
// Parameter 0 selects the standard parameter set; 32 takes the tare.
constexpr int Satzwahl = 0;
constexpr int TaraParameter = 32;
constexpr int32_t TaraSetzen = 1;
constexpr int32_t TaraLoeschen = 2;
} // namespace

Drucklesen Druckdienst::LiesKonfiguration(Druckkonfiguration &konfig,
                                          Fortschritt &fortschritt) const {
    Drucklesen l;
    l.fehlerpunkt = 1;
    double wert = Schreiben + Satzwahl;
    int32_t daten = 0;
    l.code = m_zugang.Sende(Parameterzugriff, wert, daten);
    if (l.code < 0) {
        return l;
    }
    // Kinds and codes must be in place before the loop picks a command by them.
    SetzeDrucktabelle(konfig);
    for (int i = 0; i < DruckParameterAnzahl; ++i) {
        if (fortschritt.Abbrechen()) {
            l.abgebrochen = true;
            return l;
        }
        l.fehlerpunkt = i + 2;
        daten = 0;
        int16_t r = 0;
        // Kind 1 names its parameter in the value buffer; the others answer in it, and that answer
        // is kept in KonfigWertR8 to be sent again on a write.
        if (konfig.KonfigArt[i] == 1) {
            wert = konfig.KonfigCode[i];
            r = m_zugang.Sende(Parameterzugriff, wert, daten);
        } else {
            wert = 0;
            r = m_zugang.Sende(konfig.KonfigCode[i], wert, daten);
            konfig.KonfigWertR8[i] = wert;
        }
        if (r < 0) {
            l.code = r;
            return l;
        }
        // Only the low 16 bits count, so most parameters come out as 0 to 65535; Faktor and
        // Temperatur pass through VorzeichenErweitern.
        daten &= 0xFFFF;
        if (i == Faktor || i == Temperatur) {
            daten = VorzeichenErweitern(daten);
        }
        konfig.KonfigWert[i] = daten;
        fortschritt.Schritt(i + 1, DruckParameterAnzahl);
    }
    l.code = 0;
    return l;
}

Ergebnis Druckdienst::SchreibeKonfiguration(Druckkonfiguration &konfig, bool einheitBehalten,
                                            const Schutzfreigabe &freigabe,
                                            Fortschritt &fortschritt) const {
    Ergebnis e;
    // Any lock the logger check sets ends the write before anything is sent or journaled.
    LoggerPruefen(m_zugang, freigabe, e);
    if (e.sperre != Sperre::Keine) {
        return e;
    }
    // The journal needs the configuration before the write: one read of
    // the standard set (19 transactions).
    Schreibjournal *journal = Journal();
    Journaleintrag eintrag;
    int64_t journalId = 0;
    if (journal) {
        // The read goes into a copy so the values to write survive; if it fails, the journal shows
        // "---" as the value before.
        Druckkonfiguration alt = konfig;
        Fortschritt still;
        const bool gelesen = LiesKonfiguration(alt, still).code == 0;
        eintrag.art = QStringLiteral("pressure configuration");
        eintrag.adresse = m_zugang.Adresse();
        for (int i = 0; i < DruckParameterAnzahl; ++i) {
            Journalposten p;
            p.name = konfig.KonfigName[static_cast<size_t>(i)].isEmpty()
                         ? QStringLiteral("P%1").arg(i)
                         : konfig.KonfigName[static_cast<size_t>(i)];
            p.vorher = gelesen ? QString::number(alt.KonfigWert[static_cast<size_t>(i)])
                               : QStringLiteral("---");
            p.geschrieben = QString::number(konfig.KonfigWert[static_cast<size_t>(i)]);
            p.gelesen = p.vorher;
            eintrag.posten.push_back(p);
        }
        journalId = journal->Beginne(eintrag);
    }
    // A journal id that Verweigert rejects ends the write with ErgKeinJournal before the
    // instrument is touched.
    if (Verweigert(journalId)) {
        e.code = bus::ErgKeinJournal;
        return e;
    }
    // For each item sent, the journal row gets the code and, as the value read, the read-back
    // value, else the written one if taken, else "---". Rows never sent keep the value before.
    auto schliesse = [&](const Ergebnis &e) {
        if (!journal) {
            return;
        }
        for (const Posten &p : e.posten) {
            Journalposten &j = eintrag.posten[static_cast<size_t>(p.index)];
            j.code = p.code;
            j.gesendet = true;
            j.gelesen = p.gehalten                       ? QString::number(*p.gehalten)
                        : p.ausgang == Ausgang::Genommen ? j.geschrieben
                                                         : QStringLiteral("---");
        }
        eintrag.code = e.code;
        journal->Schliesse(journalId, eintrag);
    };
    double wert = Schreiben + Satzwahl;
    int32_t daten = 0;
    const int16_t auswahl = m_zugang.Sende(Parameterzugriff, wert, daten);
    if (auswahl < 0) {
        e.code = auswahl;
        schliesse(e);
        return e;
    }
    // Every parameter is tried; the refusals come back together.
    for (int i = 0; i < DruckParameterAnzahl; ++i) {
        // A kept display unit is skipped and so gets no item.
        if (i == Anzeigeeinheit && einheitBehalten) {
            continue;
        }
        if (fortschritt.Abbrechen()) {
            // A cancel stops the loop; later parameters are neither sent nor itemized.
            break;
        }
        Posten p;
        p.index = i;
        daten = konfig.KonfigWert[i];
        p.geschrieben = daten;
        if (konfig.KonfigArt[i] == 1) {
            wert = Schreiben + konfig.KonfigCode[i];
            p.code = m_zugang.Sende(Parameterzugriff, wert, daten);
        } else {
            wert = konfig.KonfigWertR8[i];
            p.code = m_zugang.Sende(konfig.KonfigSchreibCode[i], wert, daten);
        }
        p.ausgang = AusgangVon(p.code);
        e.Nimm(p);
        fortschritt.Schritt(i + 1, DruckParameterAnzahl);
    }
    if (e.code != 0) {
        // What the instrument kept, never what was sent.
        const auto geschrieben = konfig.KonfigWert;
        Fortschritt still;
        if (LiesKonfiguration(konfig, still).code != 0) {
            konfig.KonfigWert = geschrieben;
        } else {
            for (Posten &p : e.posten) {
                p.zurueckgelesen = true;
                p.gehalten = konfig.KonfigWert[p.index];
            }
        }
    }
    schliesse(e);
    return e;
}

int16_t Druckdienst::Tara(bool setzen) const {
    Journalvorgang journal(
        QStringLiteral("tare"), m_zugang.Adresse(),
        {Journalpunkt(QStringLiteral("tare"), QString(),
                      setzen ? QStringLiteral("set") : QStringLiteral("clear"))});
    if (journal.Verweigert()) {
        return bus::ErgKeinJournal;
    }
    // The tare goes straight through parameter access without a set selection, with data 1 to set
    // and 2 to clear.
    double wert = Schreiben + TaraParameter;
    int32_t daten = setzen ? TaraSetzen : TaraLoeschen;
    const int16_t r = m_zugang.Sende(Parameterzugriff, wert, daten);
    journal.Posten(0, r, QString());
    journal.Ende(r);
    return r;
}

} // namespace dienste
