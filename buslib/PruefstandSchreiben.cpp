/*
 * Serializes a Pruefstand into indented JSON with the key layout described in PruefstandLaden.h.
 * PruefstandAlsJson walks the instruments and the faults of the bench, building one object per
 * instrument with Geraetobjekt and one per channel with Kanalobjekt. Small helpers turn settings,
 * number lists and parameter word maps into JSON values. Absent settings, a missing logger and a
 * channel without alarm settings are written as null, while absent optional instrument and fault
 * fields are left out.
 */
#include "buslib/PruefstandSchreiben.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace buslib {

namespace {

// An absent setting becomes null, which reads back as absent; a present one always takes the full
// object form, so Schreibbar and Dezimalstellen are written even where the loader has a default
// for them.
QJsonValue Wert(const Einstellung &e) {
    if (!e.Vorhanden) {
        return QJsonValue(QJsonValue::Null);
    }
    QJsonObject o{{"Wert", e.Wert},
                  {"Schreibbar", e.Schreibbar},
                  {"Dezimalstellen", static_cast<int>(e.Dezimalstellen)}};
    // Min and Max appear only when the setting has them, so a written bench keeps exactly the
    // bounds it had.
    if (e.Min) {
        o["Min"] = *e.Min;
    }
    if (e.Max) {
        o["Max"] = *e.Max;
    }
    return o;
}

QJsonArray Zahlen(const std::vector<int16_t> &v) {
    QJsonArray a;
    for (const int16_t n : v) {
        a.append(n);
    }
    return a;
}

// JSON object keys are strings, so each parameter number becomes its decimal text, e.g. parameter
// 2 holding word 365 gives {"2": 365}.
QJsonObject Woerter(const std::map<int, uint16_t> &woerter) {
    QJsonObject o;
    for (const auto &[p, wort] : woerter) {
        o[QString::number(p)] = wort;
    }
    return o;
}

// e is null when the instrument holds no settings entry for this channel; a default-constructed
// Kanaleinstellungen is then read instead of e.
QJsonObject Kanalobjekt(const Kanal &k, const Kanaleinstellungen *e) {
    QJsonObject o{{"Messart", static_cast<int>(k.Messart)},
                  {"Einheit", static_cast<int>(k.Einheit)},
                  {"Dezimalstellen", static_cast<int>(k.Dezimalstellen)},
                  {"Min", k.BereichMin},
                  {"Max", k.BereichMax},
                  {"Nennwert", k.Nennwert},
                  {"Schwankung", k.Schwankung},
                  {"PeriodeS", k.PeriodeS}};
    if (k.Fehlerwert) {
        o["Fehlerwert"] = *k.Fehlerwert;
    }
    if (k.Messergebnis) {
        o["Messergebnis"] = *k.Messergebnis;
    }
    const Kanaleinstellungen keine;
    const Kanaleinstellungen &s = e ? *e : keine;
    // The alarm object is written when at least one of the four alarm settings is present, with
    // each absent one inside it as null; when none is present "Alarm" is null, which offers no
    // alarm settings at all.
    if (s.AlarmMin.Vorhanden || s.AlarmMax.Vorhanden || s.AlarmVerzoegerung.Vorhanden ||
        s.AlarmAn.Vorhanden) {
        o["Alarm"] = QJsonObject{{"Min", Wert(s.AlarmMin)},
                                 {"Max", Wert(s.AlarmMax)},
                                 {"Verzoegerung", Wert(s.AlarmVerzoegerung)},
                                 {"An", Wert(s.AlarmAn)}};
    } else {
        o["Alarm"] = QJsonValue(QJsonValue::Null);
    }
    o["Offset"] = Wert(s.Offset);
    o["Steigung"] = Wert(s.Steigung);
    o["Anzeigekorrektur"] = Wert(s.Anzeigekorrektur);
    return o;
}

// Beide leaves the switch and reaches the final return, so "beide" is also the name for any value
// no case matches.
QString Leitungsname(Leitungswahl l) {
    switch (l) {
    case Leitungswahl::Nur4800_8:
        return QStringLiteral("4800/8");
    case Leitungswahl::Nur3840_10:
        return QStringLiteral("3840/10");
    case Leitungswahl::Beide:
        break;
    }
    return QStringLiteral("beide");
}

QJsonObject Geraetobjekt(const Geraet &g) {
    // The type id becomes 0x plus eight zero-padded hex digits, e.g. 0x32510001, and the clock
    // offset turns from milliseconds into seconds, e.g. 1500 ms gives 1.5.
    QJsonObject o{{"Adresse", g.Basisadresse},
                  {"Typkennung", QStringLiteral("0x%1").arg(g.Typkennung, 8, 16, QLatin1Char('0'))},
                  {"Abgezogen", g.Abgezogen},
                  {"Firmware", static_cast<int>(g.Firmwareversion)},
                  {"Geraetecode", static_cast<int>(g.Geraetecode)},
                  {"Leitung", Leitungsname(g.Leitungen)},
                  {"Uhr", g.HatUhr},
                  {"UhrVersatzS", static_cast<double>(g.UhrVersatzMs) / 1000.0},
                  {"Hupe", Wert(g.Hupe)},
                  {"AutoAus", Wert(g.AutoAus)},
                  {"Freigabecode", static_cast<int>(g.Freigabecode)},
                  {"Fuehlerabweichung", g.Fuehlerabweichung}};
    // Without a record count the logger is written as null, meaning no logger, rather than left
    // out, which would give the empty default logger.
    if (g.LoggerDatensaetze) {
        o["Logger"] = QJsonObject{{"Datensaetze", static_cast<qint64>(*g.LoggerDatensaetze)},
                                  {"An", g.LoggerAn},
                                  {"Zyklisch", g.LoggerZyklisch},
                                  {"IntervallS", static_cast<int>(g.LoggerIntervallS)},
                                  {"Zustand", static_cast<int>(g.LoggerZustand)}};
    } else {
        o["Logger"] = QJsonValue(QJsonValue::Null);
    }
    // LoggerIds and Druck are written only when the instrument has them.
    if (g.LoggerIds) {
        o["LoggerIds"] = QJsonObject{{"Anzahl", static_cast<int>(g.LoggerIds->Anzahl)},
                                     {"Laenge", static_cast<int>(g.LoggerIds->Laenge)},
                                     {"Texte", QJsonArray::fromStringList(g.LoggerIds->Texte)}};
    }
    if (g.Druck) {
        QJsonArray einheiten;
        for (const int32_t e : g.Druck->Einheiten) {
            einheiten.append(static_cast<int>(e));
        }
        o["Druck"] = QJsonObject{{"Einheiten", einheiten}, {"TaraPa", g.Druck->TaraPa}};
    }
    QJsonArray fehlend;
    for (const int16_t b : g.FehlendeBefehle) {
        fehlend.append(b);
    }
    o["FehlendeBefehle"] = fehlend;
    // The curves (and their change dates) live in the parameter words, so
    // the words carry them.
    QJsonObject saetze;
    // Set 0 is the standard set and goes under "Parameter"; every other set goes under
    // "Parametersaetze" by its number. Without a set 0 no "Parameter" key is written.
    for (const auto &[satz, woerter] : g.Parameter.Saetze()) {
        if (satz == 0) {
            o["Parameter"] = Woerter(woerter);
        } else {
            saetze[QString::number(satz)] = Woerter(woerter);
        }
    }
    o["Parametersaetze"] = saetze;
    QJsonArray grenzen;
    // Each limit is keyed by a (set, parameter) pair and holds a (min, max) range, written as one
    // object per limit.
    for (const auto &[wo, bereich] : g.Parameter.Grenzen()) {
        grenzen.append(QJsonObject{{"Satz", wo.first},
                                   {"Parameter", wo.second},
                                   {"Min", bereich.first},
                                   {"Max", bereich.second}});
    }
    o["Parametergrenzen"] = grenzen;
    QJsonArray kanaele;
    // Channels and settings are paired by index; channels beyond the end of Einstellungen get no
    // settings object.
    for (std::size_t i = 0; i < g.Kanaele.size(); ++i) {
        kanaele.append(
            Kanalobjekt(g.Kanaele[i], i < g.Einstellungen.size() ? &g.Einstellungen[i] : nullptr));
    }
    o["Kanaele"] = kanaele;
    return o;
}

QJsonObject Stoerungsobjekt(const Stoerung &s) {
    QJsonObject o{{"Adresse", s.Adresse},           {"Befehl", s.Befehl},
                  {"Zeichenkette", s.Zeichenkette}, {"Ergebnis", s.Ergebnis},
                  {"AbAufruf", s.AbAufruf},         {"Anzahl", s.Anzahl},
                  {"Ausfuehren", s.Ausfuehren}};
    // Teilcode, Wert and Daten are written only when set.
    if (s.Teilcode) {
        o["Teilcode"] = *s.Teilcode;
    }
    if (s.Wert) {
        o["Wert"] = *s.Wert;
    }
    if (s.Daten) {
        o["Daten"] = static_cast<qint64>(*s.Daten);
    }
    return o;
}

} // namespace

QByteArray PruefstandAlsJson(const Pruefstand &stand) {
    QJsonArray geraete;
    // Instruments are written in the order Geraete() yields them, and each object carries the
    // instrument's Basisadresse as "Adresse".
    for (const auto &[adresse, g] : stand.Geraete()) {
        geraete.append(Geraetobjekt(g));
    }
    QJsonArray stoerungen;
    for (const Stoerung &s : stand.Stoerungen()) {
        stoerungen.append(Stoerungsobjekt(s));
    }
    const QJsonObject o{
        {"Bibliotheksversion", stand.Bibliotheksversion},
        {"Schnittstellen", Zahlen(stand.Schnittstellen)},
        {"BelegteSchnittstellen", Zahlen(stand.BelegteSchnittstellen)},
        {"Busschnittstelle", stand.Busschnittstelle},
        {"Leitungszeit", QJsonObject{{"TransaktionMs", stand.Zeit.TransaktionMs},
                                     {"SucheMs", stand.Zeit.SucheMs},
                                     {"ZeitueberschreitungMs", stand.Zeit.ZeitueberschreitungMs}}},
        {"Geraete", geraete},
        {"Stoerungen", stoerungen}};
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

} // namespace buslib
