#include "dienste/Schreibschutz.h"

#include "dienste/Schreibjournal.h"

#include "bus/Zugriff.h"

#include <utility>

#include <tuple>

namespace dienste {

namespace {
enum : int16_t {
    Datensaetze = 228,
    SteigungLesen = 214,
    SteigungSchreiben = 215,
    OffsetLesen = 216,
    OffsetSchreiben = 217,
};

void Gesperrt(Ergebnis &e, Sperre sperre, int16_t code) {
    e.sperre = sperre;
    e.code = code;
}
} // namespace

int16_t LoggerDatenLesen(const Zugang &zugang, bool &daten) {
    double wert = 0;
    int32_t anzahl = 0;
    const int16_t r = zugang.Sende(Datensaetze, wert, anzahl, false);
    daten = r >= 0 && anzahl != 0;
    return r < 0 && r != bus::ErgNichtVorhanden ? r : 0;
}

void LoggerPruefen(const Zugang &zugang, const Schutzfreigabe &freigabe, Ergebnis &ergebnis) {
    if (!zugang.Erreichbar()) {
        Gesperrt(ergebnis, Sperre::NichtErreicht, bus::ErgKeineAntwort);
        return;
    }
    bool daten = false;
    if (freigabe.loggerDaten) {
        daten = *freigabe.loggerDaten;
    } else if (const int16_t r = LoggerDatenLesen(zugang, daten); r < 0) {
        Gesperrt(ergebnis, Sperre::Busfehler, r);
        return;
    }
    if (daten) {
        Gesperrt(ergebnis, Sperre::LoggerDaten, 0);
    }
}

void KorrekturPruefen(const Zugang &zugang, const Schutzfreigabe &freigabe, Ergebnis &ergebnis) {
    if (!zugang.Erreichbar()) {
        Gesperrt(ergebnis, Sperre::NichtErreicht, bus::ErgKeineAntwort);
        return;
    }
    // A check that cannot read or clear a correction stops the write: a
    // curve written over an unknown correction is a wrong curve.
    bool geloescht = false;
    for (;;) {
        double wert = 0;
        int32_t daten = 0;
        int16_t r = zugang.Sende(SteigungLesen, wert, daten);
        if (r < 0 && r != bus::ErgNichtVorhanden) {
            return Gesperrt(ergebnis, Sperre::Busfehler, r);
        }
        const bool steigung = r >= 0 && wert != 0;
        const QString steigungVorher = r >= 0 ? Journalwert(wert) : QStringLiteral("---");
        wert = 0;
        r = zugang.Sende(OffsetLesen, wert, daten);
        if (r < 0 && r != bus::ErgNichtVorhanden) {
            return Gesperrt(ergebnis, Sperre::Busfehler, r);
        }
        const bool offset = r >= 0 && wert != 0;
        const QString offsetVorher = r >= 0 ? Journalwert(wert) : QStringLiteral("---");
        if (!steigung && !offset) {
            return;
        }
        if (geloescht) {
            // The instrument took the zeros and kept a correction all the same.
            return Gesperrt(ergebnis, Sperre::Busfehler, bus::ErgGeaendert);
        }
        if (!freigabe.korrekturenLoeschen) {
            ergebnis.frage = Frage::KorrekturenLoeschen;
            return;
        }
        // Both are cleared; one the instrument does not have may refuse,
        // one that holds a correction may not. Each clearing is a write of
        // its own in the journal, so that the correction can come back.
        for (const auto &[da, befehl, art, vorher] :
             {std::tuple{steigung, SteigungSchreiben, QStringLiteral("scale"), steigungVorher},
              std::tuple{offset, OffsetSchreiben, QStringLiteral("offset"), offsetVorher}}) {
            Journalvorgang journal(art, zugang.Adresse(),
                                   {Journalpunkt(QStringLiteral("value"), vorher, Journalwert(0))});
            if (journal.Verweigert()) {
                return Gesperrt(ergebnis, Sperre::Busfehler, bus::ErgKeinJournal);
            }
            wert = 0;
            r = zugang.Sende(befehl, wert, daten);
            journal.Posten(
                0, r, r >= 0 || r == bus::ErgGeaendert ? Journalwert(wert) : QStringLiteral("---"));
            journal.Ende(r);
            if (r < 0 && r != bus::ErgGeaendert && (da || r != bus::ErgNichtVorhanden)) {
                return Gesperrt(ergebnis, Sperre::Busfehler, r);
            }
        }
        geloescht = true;
    }
}

} // namespace dienste
