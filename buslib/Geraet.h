// One simulated instrument: what the program expects to find behind a base
// address. Its state is plain data, so that a bench file or a test can set it
// up and look at it; Ausfuehren answers one command.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace buslib {

// The two line settings of VXOpenCom: (4800, 8) and (3840, 10).
enum class Leitung { L4800_8, L3840_10 };
// Which line settings an instrument answers at; at the other one every
// command gets FalscheLeitung and the scan does not see it.
enum class Leitungswahl { Beide, Nur4800_8, Nur3840_10 };

struct Kanal {
    int32_t Messart = 1;
    int32_t Einheit = 1;
    int32_t Dezimalstellen = 1;
    double BereichMin = 0.0;
    double BereichMax = 100.0;
    // The live value swings around Nennwert by up to Schwankung with a period
    // of PeriodeS seconds of bench time, stays inside the range and is
    // rounded to Dezimalstellen.
    double Nennwert = 20.0;
    double Schwankung = 0.0;
    double PeriodeS = 60.0;
    // Reported instead of the live value, e.g. FEHLERWERT_BASIS + 2 for a
    // sensor break.
    std::optional<double> Fehlerwert;
    // Result of command 0 instead of 0 (e.g. -36); the value is still sent.
    std::optional<int16_t> Messergebnis;

    // zeitMs: wall-clock milliseconds; phase keeps channels from moving alike.
    double Messwert(qint64 zeitMs, double phase) const;
};

// Extended parameters of command 248: 16-bit words by number 0 .. 255.
// Set 0 is the standard set. An instrument that has numbered sets selects them
// by writing parameter 0 with the set number (0 selects the standard set
// again); reading parameter 0 then gives the selected set. Without numbered
// sets parameter 0 is a word like any other. A word never written reads
// NICHT_GESETZT.
class ErweiterteParameter {
public:
    static constexpr uint16_t NICHT_GESETZT = 65535;

    void SatzAnlegen(int satz);
    bool HatSatz(int satz) const { return m_saetze.count(satz) > 0; }
    bool Satzwahl() const { return m_saetze.size() > 1; }
    int AktiverSatz() const { return m_aktiv; }

    uint16_t Wort(int satz, int p) const;
    // Creates the set when needed.
    void SetzeWort(int satz, int p, uint16_t wort);
    // A write outside [min, max] keeps the nearest limit and answers -44.
    void SetzeGrenzen(int satz, int p, uint16_t min, uint16_t max);

    // Command 248: wert p reads parameter p, 256 + p writes daten to it; the
    // word read or kept comes back in daten.
    int16_t Zugriff(double &wert, int32_t &daten);

    // Words by set and number, and limits by (set, number), as a bench file
    // writes them.
    const std::map<int, std::map<int, uint16_t>> &Saetze() const { return m_saetze; }
    const std::map<std::pair<int, int>, std::pair<uint16_t, uint16_t>> &Grenzen() const {
        return m_grenzen;
    }

private:
    std::map<int, std::map<int, uint16_t>> m_saetze{{0, {}}};
    std::map<std::pair<int, int>, std::pair<uint16_t, uint16_t>> m_grenzen;
    int m_aktiv = 0;
};

// A pressure instrument's display unit and tare (GeraetDruck.cpp). A unit
// write of a code outside Einheiten keeps the present unit and answers -44
// with it; while the logger holds records the unit stays (-38). The live
// value of channel 1 follows the unit and subtracts the tare.
struct Druckmodell {
    std::vector<int32_t> Einheiten;
    // The pressure the tare takes off, in pascal.
    double TaraPa = 0.0;
};

// Pascal per unit of the pressure unit codes; 1 for a code without one.
double PascalJeEinheit(int32_t code);

struct LoggerIdSpeicher {
    int32_t Anzahl = 0;
    int32_t Laenge = 0;
    QStringList Texte;
};

// A value of the settings commands (GeraetEinstellungen.cpp). An absent one
// answers -38 to reading and writing, a read-only one -38 to writing. A write
// outside [Min, Max] keeps the nearest limit and answers -44 with the value
// kept. Switches hold 0 or 1.
struct Einstellung {
    bool Vorhanden = false;
    bool Schreibbar = true;
    double Wert = 0.0;
    std::optional<double> Min;
    std::optional<double> Max;
    // Decimals reported with a correction value.
    int32_t Dezimalstellen = 3;
};

// What one channel offers of alarm and correction settings.
struct Kanaleinstellungen {
    Einstellung AlarmMin;
    Einstellung AlarmMax;
    Einstellung AlarmVerzoegerung; // minutes
    Einstellung AlarmAn;
    Einstellung Offset;
    Einstellung Steigung;
    Einstellung Anzeigekorrektur;
};

class Geraet {
public:
    int16_t Basisadresse = 1;
    uint32_t Typkennung = 0;
    // Unplugged from the bus: it answers nothing and the scan does not see it.
    bool Abgezogen = false;
    // Ten times the version: 15 is V1.5.
    int32_t Firmwareversion = 10;
    int32_t Geraetecode = 0;
    Leitungswahl Leitungen = Leitungswahl::Beide;
    std::vector<Kanal> Kanaele;
    bool HatUhr = true;
    // Instrument clock minus bench clock.
    qint64 UhrVersatzMs = 0;
    // Record count of the logger; no logger when empty.
    std::optional<int32_t> LoggerDatensaetze = 0;
    // Present when the instrument keeps logger identifiers.
    std::optional<LoggerIdSpeicher> LoggerIds;
    // The code the program writes to parameter 249 before curve writes.
    int32_t Freigabecode = 0;
    // Commands that answer -38 although the model has them.
    std::set<int16_t> FehlendeBefehle;
    ErweiterteParameter Parameter;
    std::optional<Druckmodell> Druck;
    // The 64 family's user curve (GeraetKennlinie.cpp). The sensor's resistance
    // is the EN 60751 Pt100 value at the live temperature of channel 1 plus
    // this deviation in ohm.
    double Fuehlerabweichung = 0.0;
    // Set by the right write-enable code, cleared by the next parameter read.
    bool KurveFreigegeben = false;
    // Bench tick of the last resistance-measurement trigger, and its result.
    std::optional<qint64> MessungAusgeloestMs;
    std::optional<float> GemessenerWiderstand;
    // A material-moisture meter's reference reading (GeraetFeuchte.cpp):
    // bench tick of the last trigger; parameter 8 reads as pending until
    // ReferenzDauerMs of bench time have passed.
    std::optional<qint64> ReferenzAusgeloestMs;
    qint64 ReferenzDauerMs = 5000;

    // Addresses base .. base + Adressbreite() - 1 belong to the instrument.
    int Adressbreite() const;
    bool HatAdresse(int adresse) const;
    bool AntwortetBei(Leitung leitung) const;

    // The instrument clock as OLE date, from the bench clock.
    double Uhrzeit() const;
    void StelleUhr(double oleDatum);

    // One command at the address of channel kanal (1 = base address).
    int16_t Ausfuehren(int kanal, int16_t befehl, double &wert, int32_t &daten);
    // String commands: 3 reads the logger identifiers.
    int16_t AusfuehrenText(int kanal, int16_t befehl, uint8_t *puffer, int32_t &daten);

    // Stores a user curve of (resistance, temperature) points in the curve
    // words as a write by the program leaves them, without touching the date.
    void LegeKennlinieAb(const std::vector<std::pair<float, float>> &punkte);
    // The date of the last curve change, as an OLE date (firmware 1.3 and later).
    void SetzeKennliniendatum(double oleDatum);

private:
    // The settings commands (alarm, corrections, power-off, logger control);
    // nullopt for any other command.
    std::optional<int16_t> Einstellungsbefehl(int kanal, int16_t befehl, double &wert,
                                              int32_t &daten);
    // Command 248 with what the instrument does on top of storing words
    // (write enable, triggered measurements).
    int16_t ParameterBefehl(double &wert, int32_t &daten);
    // Command 248 of a material-moisture meter: reference reading, curve
    // write guard and change date; nullopt for what is a plain word.
    std::optional<int16_t> FeuchteParameter(double &wert, int32_t &daten);
    int16_t KanalBefehl(const Kanal &k, int kanal, int16_t befehl, double &wert,
                        int32_t &daten) const;
    // The pressure commands (unit write, tare, the tared live value);
    // nullopt for any other command or an instrument without them.
    std::optional<int16_t> Druckbefehl(int kanal, int16_t befehl, double &wert, int32_t &daten);
    // The logger-identifier commands: count (readable while the manual logger
    // is active), length, and the identifier words of parameter set 1.
    std::optional<int16_t> LoggerIdBefehl(int kanal, int16_t befehl, double &wert, int32_t &daten);

public:
    // Alarm and correction settings by channel, index kanal - 1; a channel
    // beyond them has none.
    std::vector<Kanaleinstellungen> Einstellungen;
    // The instrument's one horn, the same at every channel address.
    Einstellung Hupe;
    // Automatic power-off time in minutes.
    Einstellung AutoAus;
    // Logger switches and state; answered while LoggerDatensaetze has a value.
    bool LoggerAn = true;
    bool LoggerZyklisch = false;
    int32_t LoggerIntervallS = 60;
    // 0 idle, 7 waiting for its start, anything else recording.
    int32_t LoggerZustand = 0;
};

} // namespace buslib
