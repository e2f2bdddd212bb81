/*
 * Implements the bench. Instruments sit in a map by base address, faults in injection order each
 * with its own call count, and the bus calls share the port, the line setting and the last scan.
 * VXOpenCom must succeed before VXSysinit or a transmit does anything. Each transmit goes through
 * Zustellen, which applies a fault or finds the instrument and charges line time; the instrument
 * then executes and the call is logged. Line time goes to the Leitungstakt through Warte, and
 * VXCloseCom sleeps off what is still owed.
 */
#include "buslib/Pruefstand.h"

#include "buslib/Texttabellen.h"
#include "buslib/Umrechnung.h"

#include <algorithm>
#include <cmath>

namespace buslib {

// operator[] makes an entry when the address is free. An instrument already there is overwritten
// by a default Geraet, so none of its state survives. The reference stays valid while the entry is
// in the map.
Geraet &Pruefstand::NeuesGeraet(int16_t basisadresse, uint32_t typkennung) {
    Geraet &g = m_geraete[basisadresse];
    g = Geraet{};
    g.Basisadresse = basisadresse;
    g.Typkennung = typkennung;
    return g;
}

Geraet *Pruefstand::GeraetBei(int16_t basisadresse) {
    const auto it = m_geraete.find(basisadresse);
    return it == m_geraete.end() ? nullptr : &it->second;
}

Geraet *Pruefstand::GeraetFuerAdresse(int16_t adresse) {
    // Tries instruments in ascending base address and returns the first whose HatAdresse accepts
    // the address.
    for (auto &[basis, g] : m_geraete) {
        if (g.HatAdresse(adresse)) {
            return &g;
        }
    }
    return nullptr;
}

void Pruefstand::Stoere(const Stoerung &stoerung) {
    // Starts at count 0, so the next matching call is call 1.
    m_stoerungen.push_back({stoerung, 0});
}

void Pruefstand::Verstumme(int16_t adresse, int abAufruf) {
    // Adds two faults with the Stoerung defaults, KeineAntwort for every command without end. One
    // is for VXTransmit and one for VXTransmitString; both count their calls from now.
    Stoerung s;
    s.Adresse = adresse;
    s.AbAufruf = abAufruf;
    Stoere(s);
    s.Zeichenkette = true;
    Stoere(s);
}

void Pruefstand::StoerungenLoeschen() {
    m_stoerungen.clear();
}

const Stoerung *Pruefstand::WirkendeStoerung(int16_t adresse, int16_t befehl, double wert,
                                             bool zeichenkette) {
    // Every matching fault counts the call, even once an earlier one acts, so counts stay per
    // fault. Of several acting faults, the first injected wins. AbAufruf 3 with Anzahl 2 acts on
    // calls 3 and 4, since n must stay below 5.
    const Stoerung *wirkend = nullptr;
    for (AktiveStoerung &a : m_stoerungen) {
        const Stoerung &s = a.stoerung;
        if (s.Adresse != adresse || s.Zeichenkette != zeichenkette ||
            (s.Befehl != Stoerung::JEDER_BEFEHL && s.Befehl != befehl) ||
            (s.Teilcode && !(std::isfinite(wert) && std::llround(wert) == *s.Teilcode))) {
            continue;
        }
        const int n = ++a.gezaehlt;
        const bool wirkt = n >= s.AbAufruf && (s.Anzahl <= 0 || n < s.AbAufruf + s.Anzahl);
        if (wirkt && !wirkend) {
            wirkend = &s;
        }
    }
    return wirkend;
}

void Pruefstand::Protokolliere(int16_t adresse, int16_t befehl, double wert, int32_t daten,
                               int16_t ergebnis, bool zeichenkette) {
    if (m_protokollieren) {
        m_protokoll.push_back({adresse, befehl, wert, daten, ergebnis, zeichenkette});
    }
}

int16_t Pruefstand::VXOpenCom(int16_t port, int32_t baud, int16_t bits) {
    // Checks run in order: unknown port, then line setting, then busy. A busy port with a wrong
    // baud rate therefore reports Leitungsparameter. Only 4800 baud with 8 bits and 3840 baud with
    // 10 bits are lines. Success forgets the last scan.
    if (std::find(Schnittstellen.begin(), Schnittstellen.end(), port) == Schnittstellen.end()) {
        return ergebnis::PortUnbekannt;
    }
    Leitung leitung;
    if (baud == 4800 && bits == 8) {
        leitung = Leitung::L4800_8;
    } else if (baud == 3840 && bits == 10) {
        leitung = Leitung::L3840_10;
    } else {
        return ergebnis::Leitungsparameter;
    }
    if (std::find(BelegteSchnittstellen.begin(), BelegteSchnittstellen.end(), port) !=
        BelegteSchnittstellen.end()) {
        return ergebnis::PortBelegt;
    }
    m_port = port;
    m_leitung = leitung;
    m_suche.clear();
    return ergebnis::Ok;
}

void Pruefstand::UebernimmGeraete(const Pruefstand &quelle) {
    // Copies the instruments, the faults with their call counts, and the line time. Port, line,
    // protocol and owed line time stay. The scan is forgotten because it named the old
    // instruments.
    m_geraete = quelle.m_geraete;
    m_stoerungen = quelle.m_stoerungen;
    Zeit = quelle.Zeit;
    m_suche.clear();
}

void Pruefstand::StoerungenLoeschen(int16_t adresse) {
    // Drops every fault at that address, for both call kinds, together with its count.
    m_stoerungen.erase(std::remove_if(m_stoerungen.begin(), m_stoerungen.end(),
                                      [adresse](const AktiveStoerung &a) {
                                          return a.stoerung.Adresse == adresse;
                                      }),
                       m_stoerungen.end());
}

int16_t Pruefstand::VXCloseCom() {
    if (!m_port) {
        return ergebnis::PortGeschlossen;
    }
    // Owed line time is slept before the port closes.
    m_takt.Abwarten();
    m_port.reset();
    m_suche.clear();
    return ergebnis::Ok;
}

int16_t Pruefstand::VXSysinit(int16_t modus) {
    if (!m_port) {
        return ergebnis::PortGeschlossen;
    }
    if (modus != 0) {
        return ergebnis::UngueltigesArgument;
    }
    // The scan costs SucheMs even on a port without instruments, and the list is rebuilt from
    // scratch.
    Warte(Zeit.SucheMs);
    m_suche.clear();
    if (*m_port == Busschnittstelle) {
        // Found in ascending base address, and only instruments that are plugged in and answer on
        // the line the port was opened with.
        for (const auto &[basis, g] : m_geraete) {
            if (!g.Abgezogen && g.AntwortetBei(m_leitung)) {
                m_suche.emplace_back(g.Typkennung, basis);
            }
        }
    }
    return static_cast<int16_t>(m_suche.size());
}

int32_t Pruefstand::VXReadID(int16_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_suche.size()) {
        return 0;
    }
    return static_cast<int32_t>(m_suche[static_cast<size_t>(index)].first);
}

int16_t Pruefstand::VXReadAddress(int16_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_suche.size()) {
        return ergebnis::UngueltigerIndex;
    }
    return m_suche[static_cast<size_t>(index)].second;
}

Geraet *Pruefstand::Zustellen(int16_t adresse, int16_t befehl, bool zeichenkette, double &wert,
                              int32_t &daten, int16_t &ergebnis, std::optional<int16_t> &ersatz) {
    // A fault is checked before the instrument is looked up, so it also acts at an address where
    // nothing answers. Its Wert and Daten replace the buffers on both paths below.
    if (const Stoerung *s = WirkendeStoerung(adresse, befehl, wert, zeichenkette)) {
        if (s->Wert) {
            wert = *s->Wert;
        }
        if (s->Daten) {
            daten = *s->Daten;
        }
        // An executing fault only records its result. The call goes on to the instrument, which
        // still must exist and answer on this line.
        if (s->Ausfuehren) {
            ersatz = s->Ergebnis;
        } else {
            ergebnis = s->Ergebnis;
            // A non-executing fault costs the timeout when it answers KeineAntwort, and one
            // transaction otherwise.
            Warte(ergebnis == ergebnis::KeineAntwort ? Zeit.ZeitueberschreitungMs
                                                     : Zeit.TransaktionMs);
            return nullptr;
        }
    }
    // On a port other than the bus port nothing is found.
    Geraet *g = *m_port == Busschnittstelle ? GeraetFuerAdresse(adresse) : nullptr;
    if (!g || g->Abgezogen) {
        ergebnis = ergebnis::KeineAntwort;
        Warte(Zeit.ZeitueberschreitungMs);
        return nullptr;
    }
    // The transaction time is spent before the line check. An instrument on the wrong line
    // therefore costs a full transaction and answers FalscheLeitung.
    Warte(Zeit.TransaktionMs);
    if (!g->AntwortetBei(m_leitung)) {
        ergebnis = ergebnis::FalscheLeitung;
        return nullptr;
    }
    return g;
}

int16_t Pruefstand::NachAusfuehrung(int16_t geraet, std::optional<int16_t> ersatz) {
    // Only 0 and WertAngepasst are replaced; an instrument's failure passes through unchanged.
    return ersatz && (geraet == ergebnis::Ok || geraet == ergebnis::WertAngepasst) ? *ersatz
                                                                                   : geraet;
}

int16_t Pruefstand::VXTransmit(int16_t adresse, int16_t befehl, int16_t &status, double &wert,
                               int32_t &daten) {
    if (!m_port) {
        return status = ergebnis::PortGeschlossen;
    }
    // The protocol keeps what the program sent, before a fault or the instrument changes the
    // buffers.
    const double wertEin = wert;
    const int32_t datenEin = daten;
    int16_t r = ergebnis::Ok;
    std::optional<int16_t> ersatz;
    if (Geraet *g = Zustellen(adresse, befehl, false, wert, daten, r, ersatz)) {
        // Channels count from 1 at the base address: base 10 and address 12 give channel 3.
        r = NachAusfuehrung(g->Ausfuehren(adresse - g->Basisadresse + 1, befehl, wert, daten),
                            ersatz);
    }
    Protokolliere(adresse, befehl, wertEin, datenEin, r, false);
    return status = r;
}

int16_t Pruefstand::VXTransmitString(int16_t adresse, int16_t befehl, int16_t &status,
                                     uint8_t *puffer, int32_t &daten) {
    if (!m_port) {
        return status = ergebnis::PortGeschlossen;
    }
    const int32_t datenEin = daten;
    // Fault matching sees the value 0.0 here, so of the faults with a Teilcode only one of 0
    // matches a string call.
    double keinWert = 0.0;
    int16_t r = ergebnis::Ok;
    std::optional<int16_t> ersatz;
    if (Geraet *g = Zustellen(adresse, befehl, true, keinWert, daten, r, ersatz)) {
        r = NachAusfuehrung(g->AusfuehrenText(adresse - g->Basisadresse + 1, befehl, puffer, daten),
                            ersatz);
    }
    Protokolliere(adresse, befehl, 0.0, datenEin, r, true);
    return status = r;
}

// These forwards pass only their arguments on, use no bench state and work with the port closed.
int16_t Pruefstand::GetType(int32_t typkennung, char *puffer256) const {
    return TextTyp(typkennung, puffer256);
}

int16_t Pruefstand::GetUnit(int32_t code, char *puffer256) const {
    return TextEinheit(code, puffer256);
}

int16_t Pruefstand::GetMeasurement(int32_t code, char *puffer256) const {
    return TextMessart(code, puffer256);
}

int16_t Pruefstand::GetErrorMessageRet(int32_t code, char *puffer256) const {
    return TextFehler(code, puffer256);
}

int16_t Pruefstand::GetErrorMessageFL(double wert, char *puffer256) const {
    return TextMesswertfehler(wert, puffer256);
}

int16_t Pruefstand::ConvertIntsToFloat(int32_t wort1, int32_t wort2, float &wert) const {
    return WorteZuFloat(wort1, wort2, wert);
}

int16_t Pruefstand::ConvertFloatToInts(float wert, int32_t &wort1, int32_t &wort2) const {
    return FloatZuWorte(wert, wort1, wort2);
}

int16_t Pruefstand::ConvertIntsToDate(int32_t wort1, int32_t wort2, double &datum) const {
    return WorteZuDatum(wort1, wort2, datum);
}

int16_t Pruefstand::SearchForComPorts(int16_t *ports257, int16_t &anzahl) const {
    // Copies at most 257 ports from Schnittstellen, busy ones included; VXOpenCom refuses those
    // later.
    if (!ports257) {
        return ergebnis::UngueltigesArgument;
    }
    const size_t n = std::min<size_t>(Schnittstellen.size(), 257);
    std::copy_n(Schnittstellen.begin(), n, ports257);
    anzahl = static_cast<int16_t>(n);
    return ergebnis::Ok;
}

} // namespace buslib
