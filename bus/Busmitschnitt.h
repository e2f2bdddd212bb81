// The bus trace: every transaction with an instrument, recorded while it is
// switched on, whichever library is installed, so that it serves a
// technician diagnosing a real bus as well as the simulated bench.
#pragma once

#include "bus/BusBibliothek.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <deque>
#include <optional>

namespace bus {

struct Transaktion {
    qint64 ZeitMs = 0; // "now" of the clock seam, ms since the epoch
    QString Funktion;  // VXTransmit, VXOpenCom, ...
    int16_t Adresse = 0;
    int16_t Befehl = 0;
    double WertEin = 0;
    int32_t DatenEin = 0;
    int16_t Ergebnis = 0;
    double WertAus = 0;
    int32_t DatenAus = 0;
    qint64 DauerMs = 0;
};

class Busmitschnitt : public QObject {
    Q_OBJECT
public:
    // The oldest entries go beyond this, so that a trace left on stays bounded.
    static constexpr std::size_t Hoechstzahl = 200000;

    bool Aktiv() const { return m_aktiv; }
    void SetzeAktiv(bool an) { m_aktiv = an; }
    const std::deque<Transaktion> &Eintraege() const { return m_eintraege; }
    void Leeren();
    void Aufnehmen(Transaktion t);

    // Every entry keeps the number it was recorded under, counted over the
    // whole run, so that a view can tell which entries it has not seen yet
    // and which ones the trace no longer holds. Held: ErsteNummer() up to,
    // not including, EndeNummer().
    qint64 ErsteNummer() const { return m_erste; }
    qint64 EndeNummer() const { return m_erste + static_cast<qint64>(m_eintraege.size()); }
    const Transaktion &Eintrag(qint64 nummer) const {
        return m_eintraege[static_cast<std::size_t>(nummer - m_erste)];
    }

signals:
    void Neu();

private:
    bool m_aktiv = false;
    std::deque<Transaktion> m_eintraege;
    qint64 m_erste = 0;
};

Busmitschnitt &Mitschnitt();

// A filter by address and command; an empty one lets everything through.
struct Mitschnittfilter {
    std::optional<int> Adresse;
    std::optional<int> Befehl;
    bool Passt(const Transaktion &t) const {
        return (!Adresse || *Adresse == t.Adresse) && (!Befehl || *Befehl == t.Befehl);
    }
};

// One line per transaction, tab-separated: time, function, address, command,
// value and data sent, result, value and data answered, duration in ms.
QString MitschnittZeile(const Transaktion &t);
QString MitschnittKopf();
// The same fields one at a time, for a table that shows them in columns.
constexpr int kMitschnittSpalten = 10;
QString MitschnittFeld(const Transaktion &t, int spalte);

// Forwards every call to the installed library and records the ones that
// talk to the bus while the trace is on.
class MitschneidenderBus : public BusBibliothek {
public:
    int16_t VXOpenCom(int16_t port, int32_t baud, int16_t bits) override;
    int16_t VXCloseCom() override;
    int16_t VXSysinit(int16_t mode) override;
    int32_t VXReadID(int16_t index) override;
    int16_t VXReadAddress(int16_t index) override;
    int16_t VXTransmit(int16_t address, int16_t command, int16_t &status, double &value,
                       int32_t &data) override;
    int16_t VXTransmitString(int16_t address, int16_t command, int16_t &status, uint8_t *buffer,
                             int32_t &data) override;
    int16_t GetVersionNumber() override { return Bibliothek().GetVersionNumber(); }
    int16_t GetType(int32_t typeId, char *buffer256) override {
        return Bibliothek().GetType(typeId, buffer256);
    }
    int16_t GetUnit(int32_t code, char *buffer256) override {
        return Bibliothek().GetUnit(code, buffer256);
    }
    int16_t GetMeasurement(int32_t code, char *buffer256) override {
        return Bibliothek().GetMeasurement(code, buffer256);
    }
    int16_t GetErrorMessageRet(int32_t code, char *buffer256) override {
        return Bibliothek().GetErrorMessageRet(code, buffer256);
    }
    int16_t GetErrorMessageFL(double value, char *buffer256) override {
        return Bibliothek().GetErrorMessageFL(value, buffer256);
    }
    int16_t ConvertIntsToFloat(int32_t word1, int32_t word2, float &value) override {
        return Bibliothek().ConvertIntsToFloat(word1, word2, value);
    }
    int16_t ConvertFloatToInts(float value, int32_t &word1, int32_t &word2) override {
        return Bibliothek().ConvertFloatToInts(value, word1, word2);
    }
    int16_t ConvertIntsToDate(int32_t word1, int32_t word2, double &date) override {
        return Bibliothek().ConvertIntsToDate(word1, word2, date);
    }
    int16_t SearchForComPorts(int16_t *ports257, int16_t &count) override {
        return Bibliothek().SearchForComPorts(ports257, count);
    }
};

} // namespace bus
