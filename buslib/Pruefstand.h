// The simulated bench: serial ports, one bus with instruments by base
// address, injected faults, and the bus library's function set over them.
//
// A bench keeps its state for its lifetime: what the program writes, it reads
// back. All time comes from ui::uhr(); the line's time for every transaction
// is waited through ui::uhr().Warte (in pieces, see Leitungstakt), so a test
// clock makes it instant.
//
// Choices where the function set leaves room:
// - Every bus call on a closed port answers PortGeschlossen (-10), VXCloseCom
//   included; no time passes.
// - VXOpenCom on an open port reopens it; a failed VXOpenCom leaves the port
//   as it was.
// - An open port other than the bus port is an empty line: the scan finds
//   nothing and every command answers -23.
// - VXReadID answers 0 for an index outside the last scan (0 passes no
//   handheld filter), VXReadAddress UngueltigerIndex (-14).
// - The status word gets the result of the call.
#pragma once

#include "buslib/Ergebnis.h"
#include "buslib/Geraet.h"
#include "buslib/Leitungstakt.h"

#include <map>
#include <optional>
#include <vector>

namespace buslib {

// What a transaction costs on the line, in milliseconds.
struct Leitungszeit {
    int TransaktionMs = 0;
    int SucheMs = 0;
    // Spent instead of TransaktionMs when nothing answers.
    int ZeitueberschreitungMs = 0;
};

// A fault for the calls to one address. Counting starts when it is injected:
// the first matching call after that is call 1. The fault acts on calls
// AbAufruf .. AbAufruf + Anzahl - 1 (Anzahl 0: from AbAufruf on). An acting
// fault answers Ergebnis without executing the command; Wert and Daten, when
// given, are put into the buffers.
struct Stoerung {
    static constexpr int JEDER_BEFEHL = -1;

    int16_t Adresse = 0;
    int Befehl = JEDER_BEFEHL;
    // Matches only calls whose value buffer holds this number (for command
    // 248: p reads, 256 + p writes).
    std::optional<int> Teilcode;
    // Matches VXTransmitString instead of VXTransmit.
    bool Zeichenkette = false;
    int16_t Ergebnis = ergebnis::KeineAntwort;
    std::optional<double> Wert;
    std::optional<int32_t> Daten;
    int AbAufruf = 1;
    int Anzahl = 0;
    // The instrument carries the command out (with Wert and Daten in place of
    // what was sent, when given) and answers Ergebnis where it would answer
    // 0 or -44: an instrument that keeps another value than the one written.
    bool Ausfuehren = false;
};

// One call as the program made it, for tests that check what was sent.
struct Aufruf {
    int16_t Adresse;
    int16_t Befehl;
    double WertEin;
    int32_t DatenEin;
    int16_t Ergebnis;
    bool Zeichenkette;
};

class Pruefstand {
public:
    // The description; change it before the port is opened.
    std::vector<int16_t> Schnittstellen{1};
    // Listed by SearchForComPorts but held by another application.
    std::vector<int16_t> BelegteSchnittstellen;
    int16_t Busschnittstelle = 1;
    int16_t Bibliotheksversion = 537;
    Leitungszeit Zeit;

    // A fresh instrument at a base address, replacing one there. The caller
    // keeps the address ranges of instruments apart (the loader checks them).
    Geraet &NeuesGeraet(int16_t basisadresse, uint32_t typkennung);
    // The instrument with this base address, or null.
    Geraet *GeraetBei(int16_t basisadresse);
    // The instrument one of whose channels answers at this address, or null.
    Geraet *GeraetFuerAdresse(int16_t adresse);
    const std::map<int16_t, Geraet> &Geraete() const { return m_geraete; }

    void Stoere(const Stoerung &stoerung);
    // The instrument at this address answers nothing from the n-th call on.
    void Verstumme(int16_t adresse, int abAufruf = 1);
    void StoerungenLoeschen();
    void StoerungenLoeschen(int16_t adresse);
    std::vector<Stoerung> Stoerungen() const {
        std::vector<Stoerung> s;
        for (const auto &a : m_stoerungen) {
            s.push_back(a.stoerung);
        }
        return s;
    }
    // Takes the instruments, faults and line time of another bench (a bench
    // reset to its file); the port stays as it is.
    void UebernimmGeraete(const Pruefstand &quelle);

    // Sleeps until the line is done with what it was sent: the stand-in
    // calls it before the program waits for the user again.
    void LeitungAbwarten() { m_takt.Abwarten(); }

    bool PortOffen() const { return m_port.has_value(); }
    int16_t OffenerPort() const { return m_port.value_or(0); }
    std::optional<Leitung> AktuelleLeitung() const {
        return m_port ? std::optional(m_leitung) : std::nullopt;
    }

    // Off by default, so that a long session does not grow it.
    void Protokollieren(bool an) { m_protokollieren = an; }
    const std::vector<Aufruf> &Protokoll() const { return m_protokoll; }
    void ProtokollLoeschen() { m_protokoll.clear(); }

    // The function set.
    int16_t VXOpenCom(int16_t port, int32_t baud, int16_t bits);
    int16_t VXCloseCom();
    int16_t VXSysinit(int16_t modus);
    int32_t VXReadID(int16_t index) const;
    int16_t VXReadAddress(int16_t index) const;
    int16_t VXTransmit(int16_t adresse, int16_t befehl, int16_t &status, double &wert,
                       int32_t &daten);
    int16_t VXTransmitString(int16_t adresse, int16_t befehl, int16_t &status, uint8_t *puffer,
                             int32_t &daten);
    int16_t GetVersionNumber() const { return Bibliotheksversion; }
    int16_t GetType(int32_t typkennung, char *puffer256) const;
    int16_t GetUnit(int32_t code, char *puffer256) const;
    int16_t GetMeasurement(int32_t code, char *puffer256) const;
    int16_t GetErrorMessageRet(int32_t code, char *puffer256) const;
    int16_t GetErrorMessageFL(double wert, char *puffer256) const;
    int16_t ConvertIntsToFloat(int32_t wort1, int32_t wort2, float &wert) const;
    int16_t ConvertFloatToInts(float wert, int32_t &wort1, int32_t &wort2) const;
    int16_t ConvertIntsToDate(int32_t wort1, int32_t wort2, double &datum) const;
    int16_t SearchForComPorts(int16_t *ports257, int16_t &anzahl) const;

private:
    struct AktiveStoerung {
        Stoerung stoerung;
        int gezaehlt = 0;
    };

    const Stoerung *WirkendeStoerung(int16_t adresse, int16_t befehl, double wert,
                                     bool zeichenkette);
    // Port, fault, instrument and line checks common to both transmit calls;
    // returns the instrument to execute on, or null with the result set.
    // A fault that lets the instrument execute returns the instrument and
    // its result in ersatz.
    Geraet *Zustellen(int16_t adresse, int16_t befehl, bool zeichenkette, double &wert,
                      int32_t &daten, int16_t &ergebnis, std::optional<int16_t> &ersatz);
    // The instrument's result, or the executing fault's in place of a
    // successful one.
    static int16_t NachAusfuehrung(int16_t geraet, std::optional<int16_t> ersatz);
    void Warte(int ms) { m_takt.Belegen(ms); }
    void Protokolliere(int16_t adresse, int16_t befehl, double wert, int32_t daten,
                       int16_t ergebnis, bool zeichenkette);

    std::map<int16_t, Geraet> m_geraete;
    std::vector<AktiveStoerung> m_stoerungen;
    std::optional<int16_t> m_port;
    Leitung m_leitung = Leitung::L4800_8;
    // Type id and base address of every instrument the last scan found.
    std::vector<std::pair<uint32_t, int16_t>> m_suche;
    bool m_protokollieren = false;
    std::vector<Aufruf> m_protokoll;
    Leitungstakt m_takt;
};

} // namespace buslib
