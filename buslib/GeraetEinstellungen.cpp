// The instrument side of the settings: alarm limits, delay and switches per
// channel, the one horn, offset, scale and display correction per channel,
// the power-off time, and the logger's switches, interval, state and clearing.
#include "buslib/Ergebnis.h"
#include "buslib/Geraet.h"

#include <algorithm>
#include <cmath>

namespace buslib {

namespace {
// Command numbers of the settings; reading and writing one value use separate numbers.
enum : int16_t {
    AlarmMinLesen = 22,
    AlarmMaxLesen = 23,
    VerzoegerungLesen = 24,
    SchalterLesen = 32,
    AlarmMinSchreiben = 102,
    AlarmMaxSchreiben = 103,
    VerzoegerungSchreiben = 104,
    SchalterSchreiben = 160,
    SteigungLesen = 214,
    SteigungSchreiben = 215,
    OffsetLesen = 216,
    OffsetSchreiben = 217,
    KorrekturLesen = 218,
    KorrekturSchreiben = 219,
    AutoAusLesen = 222,
    AutoAusSchreiben = 223,
    Zykluszeit = 225,
    LoggerLoeschen = 227,
    Loggerzustand = 229,
};

// Selectors of the switch commands 32 and 160.
constexpr double AlarmSchalter = 1;
constexpr double HupenSchalter = 3;
constexpr double LoggerSchalter = 50;
constexpr double ZyklusSchalter = 51;
// The data word command 227 wants, so that a stray call does not empty a logger.
constexpr int32_t LoeschCode = 7;

// An absent setting answers -38 and leaves wert untouched. Reading does not depend on Schreibbar.
int16_t Lies(const Einstellung &e, double &wert) {
    if (!e.Vorhanden) {
        return ergebnis::FunktionFehlt;
    }
    wert = e.Wert;
    return ergebnis::Ok;
}

int16_t LiesGanz(const Einstellung &e, int32_t &daten) {
    if (!e.Vorhanden) {
        return ergebnis::FunktionFehlt;
    }
    // Rounds to the nearest integer, halves away from zero, so a stored 2.5 reads as 3.
    daten = static_cast<int32_t>(std::lround(e.Wert));
    return ergebnis::Ok;
}

// A correction comes with the decimals to show it with.
int16_t LiesKorrektur(const Einstellung &e, double &wert, int32_t &daten) {
    const int16_t r = Lies(e, wert);
    // The decimals are filled in only when the read succeeds.
    if (r == ergebnis::Ok) {
        daten = e.Dezimalstellen;
    }
    return r;
}

// Clamps to whichever limits exist, stores the kept value and returns it in wert; -44 marks that
// it differs from the request. Example: Max 50 and a write of 60 store 50 and answer -44. NaN or
// infinity answers -13 and stores nothing.
int16_t Schreibe(Einstellung &e, double &wert) {
    if (!e.Vorhanden || !e.Schreibbar) {
        return ergebnis::FunktionFehlt;
    }
    if (!std::isfinite(wert)) {
        return ergebnis::UngueltigesArgument;
    }
    double behalten = wert;
    if (e.Min) {
        behalten = std::max(behalten, *e.Min);
    }
    if (e.Max) {
        behalten = std::min(behalten, *e.Max);
    }
    e.Wert = behalten;
    const bool geaendert = behalten != wert;
    wert = behalten;
    return geaendert ? ergebnis::WertAngepasst : ergebnis::Ok;
}

int16_t SchreibeGanz(Einstellung &e, int32_t &daten) {
    double wert = daten;
    const int16_t r = Schreibe(e, wert);
    if (r == ergebnis::Ok || r == ergebnis::WertAngepasst) {
        // Rounding after the clamp makes the stored value whole even when a limit has a fraction;
        // the result code reflects only the clamp.
        e.Wert = std::round(e.Wert);
        daten = static_cast<int32_t>(e.Wert);
    }
    return r;
}

int16_t SchreibeSchalter(Einstellung &e, int32_t daten) {
    if (!e.Vorhanden || !e.Schreibbar) {
        return ergebnis::FunktionFehlt;
    }
    // Switches take only 0 or 1; anything else answers -13 and keeps the old state.
    if (daten != 0 && daten != 1) {
        return ergebnis::UngueltigesArgument;
    }
    e.Wert = daten;
    return ergebnis::Ok;
}
} // namespace

std::optional<int16_t> Geraet::Einstellungsbefehl(int kanal, int16_t befehl, double &wert,
                                                  int32_t &daten) {
    const bool istKanal = kanal >= 1 && kanal <= static_cast<int>(Kanaele.size());
    // A channel without settings answers like one whose settings are all absent.
    Kanaleinstellungen keine;
    // An entry of Einstellungen is used only for a real channel that has one. Otherwise a local
    // all-absent set answers every command with -38.
    Kanaleinstellungen &k = istKanal && kanal <= static_cast<int>(Einstellungen.size())
                                ? Einstellungen[static_cast<size_t>(kanal - 1)]
                                : keine;
    const bool basis = kanal == 1;
    // Logger commands need both the base address and a logger; an empty LoggerDatensaetze means
    // none.
    const bool logger = basis && LoggerDatensaetze.has_value();

    switch (befehl) {
    case AlarmMinLesen:
        return Lies(k.AlarmMin, wert);
    case AlarmMaxLesen:
        return Lies(k.AlarmMax, wert);
    case VerzoegerungLesen:
        return LiesGanz(k.AlarmVerzoegerung, daten);
    case AlarmMinSchreiben:
        return Schreibe(k.AlarmMin, wert);
    case AlarmMaxSchreiben:
        return Schreibe(k.AlarmMax, wert);
    case VerzoegerungSchreiben:
        return SchreibeGanz(k.AlarmVerzoegerung, daten);
    case SchalterLesen:
    case SchalterSchreiben: {
        const bool schreiben = befehl == SchalterSchreiben;
        Einstellung *schalter = nullptr;
        // The selector arrives in wert. The alarm switch follows the channel, the horn is shared
        // by every channel address, and the logger switches exist only at the base address of an
        // instrument with a logger.
        if (wert == AlarmSchalter) {
            schalter = &k.AlarmAn;
        } else if (wert == HupenSchalter && istKanal) {
            schalter = &Hupe;
        } else if ((wert == LoggerSchalter || wert == ZyklusSchalter) && logger) {
            const bool an = wert == LoggerSchalter;
            if (schreiben) {
                if (daten != 0 && daten != 1) {
                    return ergebnis::UngueltigesArgument;
                }
                (an ? LoggerAn : LoggerZyklisch) = daten == 1;
                if (an && daten == 0) {
                    LoggerZustand = 0; // a logger switched off stops recording
                }
                return ergebnis::Ok;
            }
            daten = (an ? LoggerAn : LoggerZyklisch) ? 1 : 0;
            return ergebnis::Ok;
        }
        // Unknown selectors, the horn outside the channel range and logger selectors without a
        // logger all answer -38 here.
        if (!schalter) {
            return ergebnis::FunktionFehlt;
        }
        return schreiben ? SchreibeSchalter(*schalter, daten) : LiesGanz(*schalter, daten);
    }
    case SteigungLesen:
        return LiesKorrektur(k.Steigung, wert, daten);
    case SteigungSchreiben:
        return Schreibe(k.Steigung, wert);
    case OffsetLesen:
        return LiesKorrektur(k.Offset, wert, daten);
    case OffsetSchreiben:
        return Schreibe(k.Offset, wert);
    case KorrekturLesen:
        return LiesKorrektur(k.Anzeigekorrektur, wert, daten);
    case KorrekturSchreiben:
        return Schreibe(k.Anzeigekorrektur, wert);
    case AutoAusLesen:
        // The power-off time belongs to the whole instrument, so only the base address answers it.
        return basis ? LiesGanz(AutoAus, daten) : ergebnis::FunktionFehlt;
    case AutoAusSchreiben:
        return basis ? SchreibeGanz(AutoAus, daten) : ergebnis::FunktionFehlt;
    case Zykluszeit:
        if (!logger) {
            return ergebnis::FunktionFehlt;
        }
        // The interval is only read here; this command has no write branch.
        daten = LoggerIntervallS;
        return ergebnis::Ok;
    case LoggerLoeschen:
        if (!logger) {
            return ergebnis::FunktionFehlt;
        }
        // Clearing needs wert 0 together with LoeschCode in daten; otherwise it answers -13 and
        // the records stay.
        if (wert != 0.0 || daten != LoeschCode) {
            return ergebnis::UngueltigesArgument;
        }
        // Sets the record count to zero and leaves LoggerZustand and the logger switches as they
        // are.
        LoggerDatensaetze = 0;
        return ergebnis::Ok;
    case Loggerzustand:
        if (!logger) {
            return ergebnis::FunktionFehlt;
        }
        daten = LoggerZustand;
        return ergebnis::Ok;
    default:
        // Any other command goes on to the next handler in Ausfuehren.
        return std::nullopt;
    }
}

} // namespace buslib
