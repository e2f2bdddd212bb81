/*
 * Finds handheld instruments on the bus and talks to one of them by command number through
 * `m_zugang`. It covers identification of the instrument and each channel, ranges, type,
 * measurement and unit codes, the reading, the clock and the logger state. Channel commands go
 * through `An`, which checks that the instrument is reachable and then sends to the channel's own
 * address. Setting the clock is the only command here that goes through the journal, and it is
 * refused outright when the journal refuses.
 */
#include "dienste/Geraetedienst.h"
#include "dienste/Schreibjournal.h"

#include "bus/BusBibliothek.h"
#include "bus/Zugriff.h"

#include <cmath>
#include <initializer_list>

namespace dienste {

namespace {
// Command numbers passed to `Sende`. The two switch numbers below travel in the value, not as the
// command.
enum : int16_t {
    Messwertbefehl = 0,
    Typkennung = 12,
    SchalterLesen = 32,
    SchalterSchreiben = 160,
    Messart = 199,
    BereichUnten = 200,
    BereichOben = 201,
    Einheit = 202,
    Aufloesung = 204,
    Kanalzahl = 208,
    Zykluszeit = 225,
    LoggerLoeschenBefehl = 227,
    Datensaetze = 228,
    Zustandscode = 229,
    UhrLesen = 233,
    UhrStellen = 234,
    Version = 254,
    LoggerIds = 265,
};
constexpr double SchalterLogger = 50;
constexpr double SchalterZyklisch = 51;

// True when `code` is one of the accepted codes, which lets each read state which refusals it
// tolerates.
bool Einer(int16_t code, std::initializer_list<int16_t> gut) {
    for (int16_t g : gut) {
        if (code == g) {
            return true;
        }
    }
    return false;
}

// A value that is no number must not reach the integer conversions of the
// type line and the range rules.
double Endlich(double v) {
    return std::isfinite(v) ? v : 0.0;
}
} // namespace

std::vector<Fund> Suche(int16_t &code) {
    std::vector<Fund> funde;
    auto &bus = bus::Bus();
    // A negative count is the failure code and leaves the loop empty. Otherwise each found address
    // whose id belongs to a handheld is kept.
    const int16_t n = bus.VXSysinit(0);
    code = n < 0 ? n : 0;
    for (int16_t i = 0; i < n; ++i) {
        const auto id = static_cast<uint32_t>(bus.VXReadID(i));
        if (bus::IstHandgeraet(id)) {
            funde.push_back({bus.VXReadAddress(i), id});
        }
    }
    return funde;
}

int16_t Geraetedienst::An(int kanal, int16_t befehl, double &wert, int32_t &daten) const {
    // An unreachable instrument yields no-answer without any channel command going out.
    if (!m_zugang.Erreichbar()) {
        return bus::ErgKeineAntwort;
    }
    return Zugang(Kanaladresse(kanal)).Sende(befehl, wert, daten);
}

int16_t Geraetedienst::LiesKanalanzahl(int32_t &anzahl) const {
    double wert = 0;
    anzahl = 0;
    return m_zugang.Sende(Kanalzahl, wert, anzahl);
}

int16_t Geraetedienst::Identifiziere(int kanalanzahl, Kennung &kennung) const {
    double wert = 0;
    int32_t daten = 0;
    int16_t r = m_zugang.Sende(Version, wert, daten);
    if (r < 0) {
        return r;
    }
    kennung.firmware = Endlich(wert);
    kennung.geraetecode = daten;
    kennung.kanaele.clear();
    // Each channel's entry is appended before its reads, so an early return leaves it partly
    // filled. The resolution must answer exactly 0, the range bounds also accept a tolerated or
    // missing answer, and the unit and measurement type accept a missing one.
    for (int k = 1; k <= kanalanzahl; ++k) {
        Kanalkennung &c = kennung.kanaele.emplace_back();
        r = An(k, Aufloesung, wert, daten);
        if (r != 0) {
            return r;
        }
        c.dezimalstellen = daten;
        r = An(k, BereichUnten, wert, daten);
        if (!Einer(r, {0, bus::ErgToleriert, bus::ErgNichtVorhanden})) {
            return r;
        }
        c.min = Endlich(wert);
        r = An(k, BereichOben, wert, daten);
        if (!Einer(r, {0, bus::ErgToleriert, bus::ErgNichtVorhanden})) {
            return r;
        }
        c.max = Endlich(wert);
        r = An(k, Einheit, wert, daten);
        if (!Einer(r, {0, bus::ErgNichtVorhanden})) {
            return r;
        }
        c.einheitcode = daten;
        r = An(k, Messart, wert, daten);
        if (!Einer(r, {0, bus::ErgNichtVorhanden})) {
            return r;
        }
        c.messartcode = daten;
    }
    // The type decides what the program offers: a failed read must not
    // pass for type 0. An instrument without the command is what it always was.
    daten = 0;
    r = m_zugang.Sende(Typkennung, wert, daten);
    if (r != 0 && r != bus::ErgNichtVorhanden) {
        return r;
    }
    kennung.typkennung = static_cast<uint32_t>(daten);
    // Logger ids count as supported only on a plain 0 answer; any other answer clears the flag but
    // never fails identification.
    kennung.loggerIds = m_zugang.Sende(LoggerIds, wert, daten) == 0;
    return 0;
}

int16_t Geraetedienst::LiesBereich(int kanal, double &min, double &max) const {
    double wert = 0;
    int32_t daten = 0;
    // The upper bound is read only after the lower one succeeded, and the code returned is that of
    // the last read made.
    int16_t r = An(kanal, BereichUnten, wert, daten);
    if (r >= 0) {
        min = Endlich(wert);
        r = An(kanal, BereichOben, wert, daten);
        max = Endlich(wert);
    }
    return r;
}

int16_t Geraetedienst::LiesTypkennung(uint32_t &typkennung) const {
    double wert = 0;
    int32_t daten = 0;
    const int16_t r = m_zugang.Sende(Typkennung, wert, daten);
    // Any answer other than 0 yields type 0, and a missing command still reports success.
    typkennung = r == 0 ? static_cast<uint32_t>(daten) : 0;
    return r == bus::ErgNichtVorhanden ? 0 : r;
}

int16_t Geraetedienst::LiesKanaltexte(int kanal, Kanalkennung &c) const {
    double wert = 0;
    int32_t daten = 0;
    // Both reads go out even when the first fails, and each field changes only on a plain 0. The
    // measurement type's code takes precedence in the return.
    const int16_t rm = An(kanal, Messart, wert, daten);
    if (rm == 0) {
        c.messartcode = daten;
    }
    const int16_t re = An(kanal, Einheit, wert, daten);
    if (re == 0) {
        c.einheitcode = daten;
    }
    return rm != 0 ? rm : re;
}

int16_t Geraetedienst::LiesMessart(int kanal, int32_t &messartcode) const {
    double wert = 0;
    messartcode = 0;
    return An(kanal, Messart, wert, messartcode);
}

Messwert Geraetedienst::LiesMesswert(int kanal) const {
    Messwert m;
    // The decimals come back in the data word.
    m.code = An(kanal, Messwertbefehl, m.wert, m.stellen);
    return m;
}

int16_t Geraetedienst::LiesUhr(double &oleDatum) const {
    int32_t daten = 0;
    oleDatum = 0;
    // The clock comes back in the value as an OLE date.
    return m_zugang.Sende(UhrLesen, oleDatum, daten);
}

int16_t Geraetedienst::StelleUhr(double oleDatum) const {
    QString vorher;
    // The clock held before is read only when the journal is on; an unreadable one is logged as
    // ---.
    if (Journal()) {
        double alt = 0;
        vorher = LiesUhr(alt) == 0 ? Journalwert(alt) : QStringLiteral("---");
    }
    Journalvorgang journal(
        QStringLiteral("clock"), m_zugang.Adresse(),
        {Journalpunkt(QStringLiteral("OLE date"), vorher, Journalwert(oleDatum))});
    if (journal.Verweigert()) {
        return bus::ErgKeinJournal;
    }
    int32_t daten = 0;
    // `Sende` writes its answer into `oleDatum`, so the sent time is kept in order to journal what
    // went out.
    const double gesendet = oleDatum;
    const int16_t r = m_zugang.Sende(UhrStellen, oleDatum, daten);
    journal.Posten(0, r, r >= 0 ? Journalwert(gesendet) : QStringLiteral("---"));
    journal.Ende(r);
    return r;
}

int16_t Geraetedienst::LiesDatensaetze(int32_t &anzahl, bool statuswort) const {
    double wert = 0;
    anzahl = 0;
    return m_zugang.Sende(Datensaetze, wert, anzahl, statuswort);
}

Loggerstand Geraetedienst::LiesLoggerstand() const {
    Loggerstand s;
    double wert = SchalterLogger;
    int32_t daten = 0;
    // Each step stops at the first answer other than 0 and leaves that code in `code`. `logger` is
    // set once the logger switch has answered, and an inactive logger returns there.
    if ((s.code = m_zugang.Sende(SchalterLesen, wert, daten)) != 0) {
        return s;
    }
    s.logger = true;
    s.aktiviert = daten != 0;
    if (!s.aktiviert) {
        return s;
    }
    wert = SchalterZyklisch;
    daten = 0;
    if ((s.code = m_zugang.Sende(SchalterLesen, wert, daten)) != 0) {
        return s;
    }
    // Only a cyclic logger has its cycle time and record count read; the status and channel count
    // are read either way.
    s.zyklisch = daten == 1;
    if (*s.zyklisch) {
        if ((s.code = m_zugang.Sende(Zykluszeit, wert, daten)) != 0) {
            return s;
        }
        s.zykluszeit = daten;
    }
    if ((s.code = m_zugang.Sende(Zustandscode, wert, daten)) != 0) {
        return s;
    }
    s.status = daten;
    if ((s.code = m_zugang.Sende(Kanalzahl, wert, daten)) != 0) {
        return s;
    }
    s.kanalanzahl = daten;
    if (*s.zyklisch) {
        if ((s.code = m_zugang.Sende(Datensaetze, wert, daten)) != 0) {
            return s;
        }
        s.datensaetze = daten;
    }
    return s;
}

int16_t Geraetedienst::LoggerLoeschen() const {
    double wert = 0;
    int32_t daten = 7;
    return m_zugang.Sende(LoggerLoeschenBefehl, wert, daten);
}

int16_t Geraetedienst::LoggerDeaktivieren() const {
    double wert = SchalterLogger;
    int32_t daten = 0;
    // Writes 0 to the logger switch, the same switch that `LiesLoggerstand` reads first.
    return m_zugang.Sende(SchalterSchreiben, wert, daten);
}

} // namespace dienste
