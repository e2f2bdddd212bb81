/*
 * Wraps the bus library's transmit and conversion calls for one instrument address, and folds item
 * results into a write's summary code. Each send first checks Erreichbar, so address 0 answers
 * with the no-answer code and never reaches the bus. Parameter reads and writes go through Sende
 * with command 248: the parameter number travels in the value buffer and the word in the data
 * field. LiesEinzel chains two such reads and converts the pair into a float.
 */
#include "dienste/Zugang.h"

#include "bus/BusBibliothek.h"
#include "bus/Zugriff.h"
#include "ui/Uhr.h"

namespace dienste {

namespace {
enum : int16_t { Parameterzugriff = 248 };
// Added to the parameter number in the value buffer to mark a write: a write of parameter 5 sends
// 261, and a read of it sends 5.
constexpr int Schreiben = 256;
} // namespace

Ausgang AusgangVon(int16_t code) {
    if (code >= 0) {
        return Ausgang::Genommen;
    }
    // Non-negative results count as taken. Among negative results only bus::ErgGeaendert counts as
    // clipped; every other one counts as refused.
    return code == bus::ErgGeaendert ? Ausgang::Geklippt : Ausgang::Abgelehnt;
}

bool Ergebnis::Geklippt() const {
    for (const Posten &p : posten) {
        if (p.ausgang == Ausgang::Geklippt) {
            return true;
        }
    }
    return false;
}

void Ergebnis::Nimm(const Posten &p) {
    posten.push_back(p);
    // A refusal outweighs a clip, and the first refusal is the one named.
    if (p.code < 0 && p.code != bus::ErgGeaendert && (code == 0 || code == bus::ErgGeaendert)) {
        code = p.code;
    } else if (p.code == bus::ErgGeaendert && code == 0) {
        code = p.code;
    }
}

void Fortschritt::Schritt(int, int) {}

void Fortschritt::Abschnitt(int, int) {}

bool Fortschritt::Abbrechen() {
    return false;
}

void Fortschritt::Warte(double sekunden) {
    ui::uhr().Warte(sekunden);
}

int16_t Zugang::Sende(int16_t befehl, double &wert, int32_t &daten, bool statuswort) const {
    if (!Erreichbar()) {
        return bus::ErgKeineAntwort;
    }
    // Passed as the status word when statuswort is false, so the bus's program-wide status word is
    // left alone.
    int16_t eigenes = 0;
    return bus::Bus().VXTransmit(m_adresse, befehl, statuswort ? bus::BusStatus : eigenes, wert,
                                 daten);
}

int16_t Zugang::SendeText(int16_t befehl, uint8_t *puffer, int32_t &bytes) const {
    if (!Erreichbar()) {
        return bus::ErgKeineAntwort;
    }
    int16_t status = 0;
    return bus::Bus().VXTransmitString(m_adresse, befehl, status, puffer, bytes);
}

int16_t Zugang::LiesParameter(int p, int32_t &wort) const {
    double wert = p;
    wort = 0;
    return Sende(Parameterzugriff, wert, wort);
}

int16_t Zugang::SchreibeParameter(int p, int32_t wort, int32_t *gehalten) const {
    double wert = Schreiben + p;
    // The instrument answers into wort, so after the call wort holds the word it kept.
    const int16_t r = Sende(Parameterzugriff, wert, wort);
    if (gehalten) {
        *gehalten = wort;
    }
    return r;
}

int16_t Zugang::LiesEinzel(int p, float &wert) const {
    int32_t wort1 = 0;
    int32_t wort2 = 0;
    int16_t r = LiesParameter(p, wort1);
    if (r >= 0) {
        r = LiesParameter(p + 1, wort2);
    }
    // Reaches the conversion only when both reads succeeded, and a failed conversion becomes
    // bus::ErgUngueltig. A failed first read skips the second read, and its code is returned.
    if (r >= 0 && !WorteZuEinzel(wort1, wort2, wert)) {
        r = bus::ErgUngueltig;
    }
    return r;
}

bool Zugang::WorteZuEinzel(int32_t wort1, int32_t wort2, float &wert) {
    return bus::Bus().ConvertIntsToFloat(wort1, wort2, wert) == 0;
}

bool Zugang::EinzelZuWorte(float wert, int32_t &wort1, int32_t &wort2) {
    return bus::Bus().ConvertFloatToInts(wert, wort1, wort2) == 0;
}

bool Zugang::WorteZuDatum(int32_t tag, int32_t zeit, double &oleDatum) {
    return bus::Bus().ConvertIntsToDate(tag, zeit, oleDatum) == 0;
}

} // namespace dienste
