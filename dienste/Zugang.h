// What every service shares: access to one instrument by its address, the
// itemised result of a write, and the progress and cancel callback of a long
// sequence. No widgets, dialogs, texts or settings: what a service needs is
// passed in, what it found comes back as data.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace dienste {

// How the instrument answered one item of a write.
enum class Ausgang {
    NichtGesendet, // the sequence stopped before it
    Genommen,      // written as sent
    Geklippt,      // -44: the instrument kept another value
    Abgelehnt,     // any other negative result
};

Ausgang AusgangVon(int16_t code);

struct Posten {
    // The item's number in the service's own list (parameter, point column).
    int index = 0;
    int16_t code = 0;
    Ausgang ausgang = Ausgang::NichtGesendet;
    double geschrieben = 0;
    // What the instrument holds afterwards, where the service read it back.
    std::optional<double> gehalten;
    bool zurueckgelesen = false;
};

// A question only the user can answer; the caller asks it and calls again.
enum class Frage {
    Keine,
    KorrekturenLoeschen, // offset or scale corrections are active: clear them?
};

// Why a guarded write did not start.
enum class Sperre {
    Keine,
    LoggerDaten,   // the logger holds records
    Korrekturen,   // a correction stays active (the user kept it, or the instrument did)
    Busfehler,     // a guard could not read or clear; the code says why
    NichtErreicht, // no instrument (a passive window, address 0)
};

struct Ergebnis {
    // The first refusal, or -44 when an item was only clipped, or 0.
    int16_t code = 0;
    Sperre sperre = Sperre::Keine;
    Frage frage = Frage::Keine;
    std::vector<Posten> posten;

    // Every item the sequence meant to send went out and was taken as sent.
    bool Erfolg() const { return code == 0 && sperre == Sperre::Keine && frage == Frage::Keine; }
    bool Geklippt() const;
    void Nimm(const Posten &p);
};

// Long sequences tell how far they are and ask whether to go on; the
// default does neither.
class Fortschritt {
public:
    virtual ~Fortschritt() = default;
    virtual void Schritt(int erledigt, int gesamt);
    // A sequence of parts (curves) begins part `nummer` of `anzahl`.
    virtual void Abschnitt(int nummer, int anzahl);
    // Asked between items; true ends the sequence where it can stop safely.
    virtual bool Abbrechen();
    // A wait the instrument needs (a triggered measurement); the default
    // blocks on the program's clock.
    virtual void Warte(double sekunden);
};

// One instrument on the bus. Address 0 stands for a window whose instrument
// stopped answering: it sends nothing and every call answers "no answer".
class Zugang {
public:
    explicit Zugang(int16_t adresse) : m_adresse(adresse) {}
    int16_t Adresse() const { return m_adresse; }
    bool Erreichbar() const { return m_adresse > 0; }

    // `statuswort` false leaves the program-wide status word of the bus as
    // it is: for the polls and guards that run between the user's commands.
    int16_t Sende(int16_t befehl, double &wert, int32_t &daten, bool statuswort = true) const;
    // A string command: `bytes` in, the bytes received out.
    int16_t SendeText(int16_t befehl, uint8_t *puffer, int32_t &bytes) const;
    // Extended parameter p of the selected set (command 248).
    int16_t LiesParameter(int p, int32_t &wort) const;
    // `gehalten` takes the word the instrument answers with: the one it kept.
    int16_t SchreibeParameter(int p, int32_t wort, int32_t *gehalten = nullptr) const;
    // A single float in the two parameter words p and p + 1; the second
    // word is read only when the first was.
    int16_t LiesEinzel(int p, float &wert) const;
    // The library's conversions, so that a service needs no other header.
    static bool WorteZuEinzel(int32_t wort1, int32_t wort2, float &wert);
    static bool EinzelZuWorte(float wert, int32_t &wort1, int32_t &wort2);
    static bool WorteZuDatum(int32_t tag, int32_t zeit, double &oleDatum);

private:
    int16_t m_adresse;
};

} // namespace dienste
