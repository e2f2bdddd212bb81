/*
 * Answers one bus command for a simulated instrument. Ausfuehren first refuses commands listed as
 * missing. It then offers the command to the settings, pressure and logger-identifier handlers in
 * that order, and only when all three pass does it handle channel commands through KanalBefehl and
 * whole-instrument commands at the base address. Channel readings are computed afresh from the
 * wall clock on each call, so they drift without stored state. The instrument clock is kept only
 * as an offset from the wall clock, which StelleUhr recomputes and Uhrzeit adds back.
 */
#include "buslib/Geraet.h"

#include "buslib/Ergebnis.h"
#include "buslib/Umrechnung.h"
#include "ui/Uhr.h"

#include <algorithm>
#include <cmath>

namespace buslib {

namespace {
constexpr double PI = 3.14159265358979323846;
}

// Adds a sine swing of amplitude Schwankung to Nennwert, shifted by phase. A zero swing or a
// non-positive period leaves the nominal value. Example: Nennwert 20, Schwankung 2, PeriodeS 60 at
// t = 15 s with phase 0 gives 20 + 2·sin(π/2) = 22.
double Kanal::Messwert(qint64 zeitMs, double phase) const {
    double v = Nennwert;
    if (Schwankung != 0.0 && PeriodeS > 0.0) {
        const double t = static_cast<double>(zeitMs) / 1000.0;
        v += Schwankung * std::sin(2.0 * PI * t / PeriodeS + phase);
    }
    // Clamps between the smaller and the larger limit, so a range given with BereichMin above
    // BereichMax still works and std::clamp gets ordered bounds.
    v = std::clamp(v, std::min(BereichMin, BereichMax), std::max(BereichMin, BereichMax));
    // Decimals are held to 0..9 before rounding; with 1 decimal, 21.87 becomes round(218.7)/10 =
    // 21.9.
    const double faktor = std::pow(10.0, std::clamp(Dezimalstellen, 0, 9));
    return std::round(v * faktor) / faktor;
}

void ErweiterteParameter::SatzAnlegen(int satz) {
    // operator[] inserts an empty word map when the set is absent and leaves an existing set
    // untouched; once a second set exists, Satzwahl turns on.
    m_saetze[satz];
}

// Both an unknown set and a word never written in a known set read NICHT_GESETZT.
uint16_t ErweiterteParameter::Wort(int satz, int p) const {
    const auto s = m_saetze.find(satz);
    if (s == m_saetze.end()) {
        return NICHT_GESETZT;
    }
    const auto w = s->second.find(p);
    return w == s->second.end() ? NICHT_GESETZT : w->second;
}

void ErweiterteParameter::SetzeWort(int satz, int p, uint16_t wort) {
    m_saetze[satz][p] = wort;
}

void ErweiterteParameter::SetzeGrenzen(int satz, int p, uint16_t min, uint16_t max) {
    m_grenzen[{satz, p}] = {min, max};
}

int16_t ErweiterteParameter::Zugriff(double &wert, int32_t &daten) {
    // Only whole numbers 0..511 are accepted. Below 256 reads parameter wert, from 256 on writes
    // parameter wert - 256; NaN, fractions and anything else answer -13 without touching daten.
    if (!std::isfinite(wert) || wert != std::floor(wert) || wert < 0.0 || wert > 511.0) {
        return ergebnis::UngueltigesArgument;
    }
    const int code = static_cast<int>(wert);
    const bool schreiben = code >= 256;
    const int p = code % 256;

    // Parameter 0 is the set selector only while more than one set exists; with a single set it is
    // stored like any other word.
    if (p == 0 && Satzwahl()) {
        if (!schreiben) {
            daten = m_aktiv;
            return ergebnis::Ok;
        }
        // Selecting a set that was never created answers -38 and keeps the active set.
        if (!HatSatz(daten)) {
            return ergebnis::FunktionFehlt;
        }
        m_aktiv = daten;
        return ergebnis::Ok;
    }
    if (!schreiben) {
        daten = Wort(m_aktiv, p);
        return ergebnis::Ok;
    }
    if (daten < -32768 || daten > 65535) {
        return ergebnis::UngueltigesArgument;
    }
    // Both signed and unsigned 16-bit forms are taken; a negative value becomes its
    // two's-complement word, so -1 is stored as 65535.
    int32_t wort = daten < 0 ? daten + 65536 : daten;
    int16_t r = ergebnis::Ok;
    const auto g = m_grenzen.find({m_aktiv, p});
    // Limits are looked up for the active set only. A word outside them is moved to the nearest
    // limit and still stored, and the kept word comes back in daten with -44; with limits 10..50 a
    // write of 70 stores 50.
    if (g != m_grenzen.end() && (wort < g->second.first || wort > g->second.second)) {
        wort = std::clamp<int32_t>(wort, g->second.first, g->second.second);
        r = ergebnis::WertAngepasst;
    }
    m_saetze[m_aktiv][p] = static_cast<uint16_t>(wort);
    daten = wort;
    return r;
}

int Geraet::Adressbreite() const {
    // An instrument without channels still occupies one address, its base.
    return std::max<int>(1, static_cast<int>(Kanaele.size()));
}

bool Geraet::HatAdresse(int adresse) const {
    // Example: base 5 with 3 channels owns addresses 5, 6 and 7.
    return adresse >= Basisadresse && adresse < Basisadresse + Adressbreite();
}

bool Geraet::AntwortetBei(Leitung leitung) const {
    switch (Leitungen) {
    case Leitungswahl::Beide:
        return true;
    case Leitungswahl::Nur4800_8:
        return leitung == Leitung::L4800_8;
    case Leitungswahl::Nur3840_10:
        return leitung == Leitung::L3840_10;
    }
    return false;
}

double Geraet::Uhrzeit() const {
    // Whole seconds, as an instrument clock shows them.
    const qint64 ms = WandzeitJetztMs() + UhrVersatzMs;
    // WandzeitJetztMs is treated as milliseconds on the OLE date scale; dividing by 86,400,000 ms
    // per day turns the shifted time into days.
    return static_cast<double>(ms - ms % 1000) / 86400000.0;
}

void Geraet::StelleUhr(double oleDatum) {
    // Rounds to the nearest millisecond and stores target minus bench time, so Uhrzeit reports
    // oleDatum now and advances with the bench clock afterwards.
    const qint64 ziel = std::llround(oleDatum * 86400000.0);
    UhrVersatzMs = ziel - WandzeitJetztMs();
}

int16_t Geraet::KanalBefehl(const Kanal &k, int kanal, int16_t befehl, double &wert,
                            int32_t &daten) const {
    switch (befehl) {
    case befehl::Messwert:
        wert = k.Fehlerwert ? *k.Fehlerwert
                            : k.Messwert(WandzeitJetztMs(), 0.9 * Basisadresse + 1.7 * kanal);
        daten = k.Dezimalstellen;
        // An override result such as -36 is returned with the value and decimals still filled in.
        return k.Messergebnis.value_or(ergebnis::Ok);
    case befehl::Messart:
        daten = k.Messart;
        return ergebnis::Ok;
    case befehl::BereichMin:
        wert = k.BereichMin;
        return ergebnis::Ok;
    case befehl::BereichMax:
        wert = k.BereichMax;
        return ergebnis::Ok;
    case befehl::Einheit:
        daten = k.Einheit;
        return ergebnis::Ok;
    case befehl::Dezimalstellen:
        daten = k.Dezimalstellen;
        return ergebnis::Ok;
    default:
        return ergebnis::FunktionFehlt;
    }
}

int16_t Geraet::Ausfuehren(int kanal, int16_t befehl, double &wert, int32_t &daten) {
    // Checked first, so a listed command answers -38 even where a settings, pressure or identifier
    // handler would serve it.
    if (FehlendeBefehle.count(befehl)) {
        return ergebnis::FunktionFehlt;
    }
    // Each handler returns nullopt for commands it does not own, and the first with a result
    // decides; a pressure instrument's tared channel-1 reading thus replaces the plain one below.
    if (const auto r = Einstellungsbefehl(kanal, befehl, wert, daten)) {
        return *r;
    }
    if (const auto r = Druckbefehl(kanal, befehl, wert, daten)) {
        return *r;
    }
    if (const auto r = LoggerIdBefehl(kanal, befehl, wert, daten)) {
        return *r;
    }
    switch (befehl) {
    case befehl::Messwert:
    case befehl::Messart:
    case befehl::BereichMin:
    case befehl::BereichMax:
    case befehl::Einheit:
    case befehl::Dezimalstellen:
        // Channel commands need an address inside the channel list; channel 0 or one past the last
        // answers -38.
        if (kanal < 1 || kanal > static_cast<int>(Kanaele.size())) {
            return ergebnis::FunktionFehlt;
        }
        return KanalBefehl(Kanaele[static_cast<size_t>(kanal - 1)], kanal, befehl, wert, daten);
    default:
        break;
    }

    // Whole-instrument commands belong to the base address; answering them at
    // a channel address would hide a wrongly formed address in the program.
    if (kanal != 1) {
        return ergebnis::FunktionFehlt;
    }
    switch (befehl) {
    case befehl::Typkennung:
        daten = static_cast<int32_t>(Typkennung);
        return ergebnis::Ok;
    case befehl::Kanalanzahl:
        daten = static_cast<int32_t>(Kanaele.size());
        return ergebnis::Ok;
    case befehl::Version:
        wert = Firmwareversion;
        daten = Geraetecode;
        return ergebnis::Ok;
    case befehl::Datensaetze:
        // An empty LoggerDatensaetze means no logger and answers -38; zero records is a valid
        // answer.
        if (!LoggerDatensaetze) {
            return ergebnis::FunktionFehlt;
        }
        daten = *LoggerDatensaetze;
        return ergebnis::Ok;
    case befehl::UhrLesen:
        if (!HatUhr) {
            return ergebnis::FunktionFehlt;
        }
        wert = Uhrzeit();
        return ergebnis::Ok;
    case befehl::UhrStellen:
        if (!HatUhr) {
            return ergebnis::FunktionFehlt;
        }
        // 1 January 1980 .. 31 December 2099: what an instrument clock holds.
        if (!std::isfinite(wert) || wert < 29221.0 || wert >= 73051.0) {
            return ergebnis::UngueltigesArgument;
        }
        StelleUhr(wert);
        return ergebnis::Ok;
    case befehl::Parameter:
        return ParameterBefehl(wert, daten);
    default:
        return ergebnis::FunktionFehlt;
    }
}

} // namespace buslib
