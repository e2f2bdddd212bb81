/*
 * Builds a Pruefstand from a JSON description, checking every value as it reads. It stops at the
 * first problem with a message that names its place, such as "Geraete[1].Kanaele[0].Min: expected
 * a number". The readers throw LadeFehler through the recursion, and PruefstandAusJson turns it
 * into a Ladeergebnis with a null Stand, so a half-read bench is never handed out. Objects are
 * read strictly: any key not listed for that object is an error, except "Kommentar". The file
 * entry points add the path to the message; the user-file one also refuses instruments of unknown
 * families.
 */
#include "buslib/PruefstandLaden.h"

#include "buslib/Texttabellen.h"

#include "buslib/Umrechnung.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace buslib {

namespace {

// Thrown inside the loader only and turned into Ladeergebnis::Fehler.
struct LadeFehler {
    // The whole message, with the location path already in front.
    QString text;
};

// Prefixes the path unless it is empty: "Leitungszeit.SucheMs" and "expected a number" give
// "Leitungszeit.SucheMs: expected a number". At the root only the message remains.
[[noreturn]] void Fehler(const QString &ort, const QString &was) {
    throw LadeFehler{ort.isEmpty() ? was : ort + QStringLiteral(": ") + was};
}

// Builds the dotted path to a key: "" and "Geraete" give "Geraete"; "Geraete[0]" and "Adresse"
// give "Geraete[0].Adresse".
QString Unter(const QString &ort, const QString &schluessel) {
    return ort.isEmpty() ? schluessel : ort + QLatin1Char('.') + schluessel;
}

// Appends an array index: "Geraete" and 3 give "Geraete[3]".
QString Element(const QString &ort, qsizetype i) {
    return ort + QLatin1Char('[') + QString::number(i) + QLatin1Char(']');
}

// A misspelt key is reported rather than ignored, and "Kommentar" is accepted in every object
// checked here. Required keys are not checked. A missing key reads as an undefined value and then
// fails in the typed reader, as "expected an array" or "expected an integer from ...".
QJsonObject Objekt(const QJsonValue &v, const QString &ort,
                   std::initializer_list<const char *> erlaubt) {
    if (!v.isObject()) {
        Fehler(ort, QStringLiteral("expected an object"));
    }
    const QJsonObject o = v.toObject();
    QSet<QString> bekannt{QStringLiteral("Kommentar")};
    for (const char *s : erlaubt) {
        bekannt.insert(QString::fromLatin1(s));
    }
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!bekannt.contains(it.key())) {
            Fehler(ort, QStringLiteral("unknown key \"%1\"").arg(it.key()));
        }
    }
    return o;
}

// Checks only the kind; each caller checks the elements with their own path.
QJsonArray Feld(const QJsonValue &v, const QString &ort) {
    if (!v.isArray()) {
        Fehler(ort, QStringLiteral("expected an array"));
    }
    return v.toArray();
}

// Any JSON number, whole or not; a bool or a numeric text is refused.
double Zahl(const QJsonValue &v, const QString &ort) {
    if (!v.isDouble()) {
        Fehler(ort, QStringLiteral("expected a number"));
    }
    return v.toDouble();
}

qint64 Ganzzahl(const QJsonValue &v, const QString &ort, qint64 min, qint64 max) {
    const double d = v.isDouble() ? v.toDouble() : std::numeric_limits<double>::quiet_NaN();
    if (!(d == std::floor(d) && d >= static_cast<double>(min) && d <= static_cast<double>(max))) {
        Fehler(ort, QStringLiteral("expected an integer from %1 to %2").arg(min).arg(max));
    }
    return static_cast<qint64>(d);
}

bool Wahrheitswert(const QJsonValue &v, const QString &ort) {
    if (!v.isBool()) {
        Fehler(ort, QStringLiteral("expected true or false"));
    }
    return v.toBool();
}

// A number, or a text "0x..." in hexadecimal, as type ids are written.
uint32_t Kennung(const QJsonValue &v, const QString &ort) {
    // A text must start with "0x" or "0X"; any other text, decimal digits included, leaves ok
    // false and is refused, as is a value above 32 bits. A number goes through Ganzzahl with the
    // full unsigned 32-bit range.
    if (v.isString()) {
        const QString t = v.toString();
        bool ok = false;
        const qulonglong n = t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                                 ? t.mid(2).toULongLong(&ok, 16)
                                 : 0;
        if (!ok || n > 0xFFFFFFFFull) {
            Fehler(ort, QStringLiteral("expected a hexadecimal id like \"0x32510001\""));
        }
        return static_cast<uint32_t>(n);
    }
    return static_cast<uint32_t>(Ganzzahl(v, ort, 0, 0xFFFFFFFFll));
}

// Ports 1 to 255 in the given order. A repeated port is reported at its second place: [1, 3, 1]
// fails at index 2.
std::vector<int16_t> Portliste(const QJsonValue &v, const QString &ort) {
    std::vector<int16_t> ports;
    const QJsonArray a = Feld(v, ort);
    for (qsizetype i = 0; i < a.size(); ++i) {
        const auto p = static_cast<int16_t>(Ganzzahl(a[i], Element(ort, i), 1, 255));
        if (std::find(ports.begin(), ports.end(), p) != ports.end()) {
            Fehler(Element(ort, i), QStringLiteral("port %1 is listed twice").arg(p));
        }
        ports.push_back(p);
    }
    return ports;
}

// Keys are parameter numbers as decimal text, "0" to "255", and values are whole words from 0 to
// 65535. SatzAnlegen runs for the set even when the object is empty.
void LiesWoerter(const QJsonValue &v, const QString &ort, ErweiterteParameter &par, int satz) {
    if (!v.isObject()) {
        Fehler(ort, QStringLiteral("expected an object"));
    }
    const QJsonObject o = v.toObject();
    par.SatzAnlegen(satz);
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool ok = false;
        const int p = it.key().toInt(&ok);
        if (!ok || p < 0 || p > 255) {
            Fehler(ort,
                   QStringLiteral("parameter number \"%1\" is not from 0 to 255").arg(it.key()));
        }
        par.SetzeWort(satz, p,
                      static_cast<uint16_t>(Ganzzahl(it.value(), Unter(ort, it.key()), 0, 65535)));
    }
}

// Up to 50 points [resistance, temperature], ascending in resistance, and the
// date of the last change as an ISO text.
void LiesAnwenderkennlinie(const QJsonValue &v, const QString &ort, Geraet &g) {
    // "Punkte" is required; without it the undefined value fails as "expected an array". Only a
    // drop in resistance is refused, so [100, 0] then [100, 0.5] passes while [101, 0] then [100,
    // 0.5] does not. The comparison is on values already cut to float.
    const QJsonObject o = Objekt(v, ort, {"Punkte", "Geaendert"});
    const QString port = Unter(ort, "Punkte");
    const QJsonArray a = Feld(o["Punkte"], port);
    if (a.size() > 50) {
        Fehler(port, QStringLiteral("at most 50 points"));
    }
    std::vector<std::pair<float, float>> punkte;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QString eort = Element(port, i);
        const QJsonArray paar = Feld(a[i], eort);
        if (paar.size() != 2) {
            Fehler(eort, QStringLiteral("expected [resistance, temperature]"));
        }
        const auto r = static_cast<float>(Zahl(paar[0], Element(eort, 0)));
        const auto t = static_cast<float>(Zahl(paar[1], Element(eort, 1)));
        if (!punkte.empty() && r < punkte.back().first) {
            Fehler(eort, QStringLiteral("resistances must ascend"));
        }
        punkte.emplace_back(r, t);
    }
    // The points go into set 0 through LegeKennlinieAb, not through command 248. No write-enable
    // code applies here, and no change date is set by this step.
    g.LegeKennlinieAb(punkte);
    if (o.contains("Geaendert")) {
        const QString dort = Unter(ort, "Geaendert");
        // A "Geaendert" that is not text reads as empty, which parses as invalid and gets the same
        // error as a malformed date.
        const QDateTime zeit = QDateTime::fromString(o["Geaendert"].toString(), Qt::ISODate);
        if (!zeit.isValid()) {
            Fehler(dort, QStringLiteral("expected a date like \"2025-09-16T10:42:00\""));
        }
        g.SetzeKennliniendatum(OleDatum(zeit));
    }
}

// Keys left out keep Kanal's defaults. The alarm and correction keys are accepted here because
// LiesKanaleinstellungen reads them from the same object.
Kanal LiesKanal(const QJsonValue &v, const QString &ort) {
    const QJsonObject o = Objekt(v, ort,
                                 {"Messart", "Einheit", "Dezimalstellen", "Min", "Max", "Nennwert",
                                  "Schwankung", "PeriodeS", "Fehlerwert", "Messergebnis", "Alarm",
                                  "Offset", "Steigung", "Anzeigekorrektur"});
    Kanal k;
    if (o.contains("Messart")) {
        k.Messart = static_cast<int32_t>(Ganzzahl(o["Messart"], Unter(ort, "Messart"), 0, 4095));
    }
    if (o.contains("Einheit")) {
        k.Einheit = static_cast<int32_t>(Ganzzahl(o["Einheit"], Unter(ort, "Einheit"), 0, 4095));
    }
    if (o.contains("Dezimalstellen")) {
        k.Dezimalstellen =
            static_cast<int32_t>(Ganzzahl(o["Dezimalstellen"], Unter(ort, "Dezimalstellen"), 0, 6));
    }
    if (o.contains("Min")) {
        k.BereichMin = Zahl(o["Min"], Unter(ort, "Min"));
    }
    if (o.contains("Max")) {
        k.BereichMax = Zahl(o["Max"], Unter(ort, "Max"));
    }
    // Nennwert defaults to the middle of the range, taken after Min and Max are read: Min 0 and
    // Max 50 give 25.
    k.Nennwert = o.contains("Nennwert") ? Zahl(o["Nennwert"], Unter(ort, "Nennwert"))
                                        : (k.BereichMin + k.BereichMax) / 2.0;
    if (o.contains("Schwankung")) {
        k.Schwankung = Zahl(o["Schwankung"], Unter(ort, "Schwankung"));
        if (k.Schwankung < 0.0) {
            Fehler(Unter(ort, "Schwankung"), QStringLiteral("must not be negative"));
        }
    }
    if (o.contains("PeriodeS")) {
        k.PeriodeS = Zahl(o["PeriodeS"], Unter(ort, "PeriodeS"));
        // The negated test also refuses NaN, which a plain test for <= 0 would let through.
        if (!(k.PeriodeS > 0.0)) {
            Fehler(Unter(ort, "PeriodeS"), QStringLiteral("must be above 0"));
        }
    }
    if (o.contains("Fehlerwert")) {
        k.Fehlerwert = Zahl(o["Fehlerwert"], Unter(ort, "Fehlerwert"));
    }
    if (o.contains("Messergebnis")) {
        k.Messergebnis = static_cast<int16_t>(
            Ganzzahl(o["Messergebnis"], Unter(ort, "Messergebnis"), -32768, 32767));
    }
    return k;
}

// A setting: a number, or true/false for a switch, offers it writable; null
// leaves it out; an object {"Wert", "Schreibbar", "Min", "Max",
// "Dezimalstellen"} changes what vorgabe gives.
Einstellung LiesEinstellung(const QJsonValue &v, const QString &ort, Einstellung vorgabe,
                            bool ganzzahlig) {
    // Starts from vorgabe, so every field the JSON does not give, Min and Max included, keeps the
    // caller's value.
    Einstellung e = vorgabe;
    // Null returns before any check, with Vorhanden off and vorgabe's other fields kept.
    if (v.isNull()) {
        e.Vorhanden = false;
        return e;
    }
    e.Vorhanden = true;
    // true and false count as 1 and 0 wherever a number is read here, both at the top and under
    // "Wert".
    auto wert = [&](const QJsonValue &w, const QString &wort) {
        return w.isBool() ? (w.toBool() ? 1.0 : 0.0) : Zahl(w, wort);
    };
    // Any other kind, such as a text or an array, goes to Objekt and fails there as "expected an
    // object".
    if (v.isDouble() || v.isBool()) {
        e.Wert = wert(v, ort);
    } else {
        const QJsonObject o =
            Objekt(v, ort, {"Wert", "Schreibbar", "Min", "Max", "Dezimalstellen"});
        if (o.contains("Wert")) {
            e.Wert = wert(o["Wert"], Unter(ort, "Wert"));
        }
        if (o.contains("Schreibbar")) {
            e.Schreibbar = Wahrheitswert(o["Schreibbar"], Unter(ort, "Schreibbar"));
        }
        if (o.contains("Min")) {
            e.Min = Zahl(o["Min"], Unter(ort, "Min"));
        }
        if (o.contains("Max")) {
            e.Max = Zahl(o["Max"], Unter(ort, "Max"));
        }
        if (o.contains("Dezimalstellen")) {
            e.Dezimalstellen = static_cast<int32_t>(
                Ganzzahl(o["Dezimalstellen"], Unter(ort, "Dezimalstellen"), 0, 6));
        }
    }
    // Both checks run on the merged result, so a value taken unchanged from vorgabe is checked
    // too. For a lower alarm limit on the range 0 to 50, giving {"Min": 5} as the alarm's "Min"
    // leaves Wert at 0, and the limit is refused.
    if (ganzzahlig && e.Wert != std::floor(e.Wert)) {
        Fehler(ort, QStringLiteral("expected a whole number"));
    }
    if ((e.Min && e.Wert < *e.Min) || (e.Max && e.Wert > *e.Max)) {
        Fehler(ort, QStringLiteral("the value lies outside \"Min\" .. \"Max\""));
    }
    return e;
}

// "Alarm": {} offers both limits (kept inside the measuring range, open by
// default), a delay of 0 to 99 minutes and the alarm switch; each key changes
// one of them or, null, leaves it out.
Kanaleinstellungen LiesKanaleinstellungen(const QJsonValue &v, const QString &ort, const Kanal &k) {
    // Needs no check here: LiesKanal has already read this same value as an object with known
    // keys.
    const QJsonObject o = v.toObject();
    Kanaleinstellungen e;
    // Without "Alarm", or with null, the alarm settings keep Kanaleinstellungen's defaults.
    if (o.contains("Alarm") && !o["Alarm"].isNull()) {
        const QString aort = Unter(ort, "Alarm");
        const QJsonObject a = Objekt(o["Alarm"], aort, {"Min", "Max", "Verzoegerung", "An"});
        Einstellung grenze;
        grenze.Vorhanden = true;
        // The limits are bounded by the sorted range, so Min 50 and Max -10 still allow -10 to 50.
        // The lower limit starts at the low end and the upper limit at the high end.
        grenze.Min = std::min(k.BereichMin, k.BereichMax);
        grenze.Max = std::max(k.BereichMin, k.BereichMax);
        grenze.Wert = *grenze.Min;
        e.AlarmMin = a.contains("Min")
                         ? LiesEinstellung(a["Min"], Unter(aort, "Min"), grenze, false)
                         : grenze;
        // grenze is reused for the upper limit with only its value moved.
        grenze.Wert = *grenze.Max;
        e.AlarmMax = a.contains("Max")
                         ? LiesEinstellung(a["Max"], Unter(aort, "Max"), grenze, false)
                         : grenze;
        // The delay is whole minutes 0 to 99 and the switch 0 or 1; true and false are accepted
        // for either.
        Einstellung minuten;
        minuten.Vorhanden = true;
        minuten.Min = 0;
        minuten.Max = 99;
        e.AlarmVerzoegerung =
            a.contains("Verzoegerung")
                ? LiesEinstellung(a["Verzoegerung"], Unter(aort, "Verzoegerung"), minuten, true)
                : minuten;
        Einstellung schalter;
        schalter.Vorhanden = true;
        schalter.Min = 0;
        schalter.Max = 1;
        e.AlarmAn = a.contains("An") ? LiesEinstellung(a["An"], Unter(aort, "An"), schalter, true)
                                     : schalter;
    }
    // Offset takes the channel's Dezimalstellen, while Steigung and Anzeigekorrektur take 3. Each
    // is set only when its key is given.
    Einstellung korrektur;
    korrektur.Dezimalstellen = k.Dezimalstellen;
    if (o.contains("Offset")) {
        e.Offset = LiesEinstellung(o["Offset"], Unter(ort, "Offset"), korrektur, false);
    }
    korrektur.Dezimalstellen = 3;
    if (o.contains("Steigung")) {
        e.Steigung = LiesEinstellung(o["Steigung"], Unter(ort, "Steigung"), korrektur, false);
    }
    if (o.contains("Anzeigekorrektur")) {
        e.Anzeigekorrektur = LiesEinstellung(o["Anzeigekorrektur"], Unter(ort, "Anzeigekorrektur"),
                                             korrektur, false);
    }
    return e;
}

// Reads one instrument and adds it to stand; "Adresse" and "Typkennung" are required. The channels
// are read first because their count sets how many addresses the instrument occupies, and those
// addresses are checked against the instruments already read.
void LiesGeraet(const QJsonValue &v, const QString &ort, Pruefstand &stand) {
    const QJsonObject o = Objekt(v, ort, {"Adresse",           "Typkennung",
                                          "Firmware",          "Geraetecode",
                                          "Leitung",           "Uhr",
                                          "UhrVersatzS",       "Logger",
                                          "LoggerIds",         "Hupe",
                                          "AutoAus",           "Freigabecode",
                                          "FehlendeBefehle",   "Parameter",
                                          "Parametersaetze",   "Parametergrenzen",
                                          "Kanaele",           "Anwenderkennlinie",
                                          "Fuehlerabweichung", "Druck",
                                          "Abgezogen"});
    if (!o.contains("Adresse")) {
        Fehler(ort, QStringLiteral("\"Adresse\" is missing"));
    }
    if (!o.contains("Typkennung")) {
        Fehler(ort, QStringLiteral("\"Typkennung\" is missing"));
    }
    const auto adresse =
        static_cast<int16_t>(Ganzzahl(o["Adresse"], Unter(ort, "Adresse"), 1, 255));
    std::vector<Kanal> kanaele;
    std::vector<Kanaleinstellungen> einstellungen;
    if (o.contains("Kanaele")) {
        const QJsonArray a = Feld(o["Kanaele"], Unter(ort, "Kanaele"));
        for (qsizetype i = 0; i < a.size(); ++i) {
            kanaele.push_back(LiesKanal(a[i], Element(Unter(ort, "Kanaele"), i)));
            einstellungen.push_back(
                LiesKanaleinstellungen(a[i], Element(Unter(ort, "Kanaele"), i), kanaele.back()));
        }
    }
    // An instrument takes one address per channel, and at least one. At address 250, six channels
    // reach 255 and pass; seven reach 256 and fail.
    const int breite = std::max<int>(1, static_cast<int>(kanaele.size()));
    if (adresse + breite - 1 > 255) {
        Fehler(ort, QStringLiteral("channels reach beyond address 255"));
    }
    for (int a = adresse; a < adresse + breite; ++a) {
        // Only instruments already in stand are seen, so of two overlapping instruments the later
        // one in the file gets the error.
        if (const Geraet *anderes = stand.GeraetFuerAdresse(static_cast<int16_t>(a))) {
            Fehler(ort, QStringLiteral("address %1 already belongs to the instrument at %2")
                            .arg(a)
                            .arg(anderes->Basisadresse));
        }
    }

    // Typkennung is read only now, so an address clash is reported before a bad type id.
    Geraet &g = stand.NeuesGeraet(adresse, Kennung(o["Typkennung"], Unter(ort, "Typkennung")));
    g.Kanaele = std::move(kanaele);
    g.Einstellungen = std::move(einstellungen);
    if (o.contains("Hupe")) {
        Einstellung schalter;
        schalter.Min = 0;
        schalter.Max = 1;
        // Read as a whole number 0 or 1; true and false count as 1 and 0.
        g.Hupe = LiesEinstellung(o["Hupe"], Unter(ort, "Hupe"), schalter, true);
    }
    if (o.contains("AutoAus")) {
        Einstellung minuten;
        minuten.Min = 0;
        minuten.Max = 120;
        // Whole minutes from 0 to 120.
        g.AutoAus = LiesEinstellung(o["AutoAus"], Unter(ort, "AutoAus"), minuten, true);
    }
    if (o.contains("Firmware")) {
        g.Firmwareversion =
            static_cast<int32_t>(Ganzzahl(o["Firmware"], Unter(ort, "Firmware"), 0, 9999));
    }
    if (o.contains("Geraetecode")) {
        g.Geraetecode = static_cast<int32_t>(
            Ganzzahl(o["Geraetecode"], Unter(ort, "Geraetecode"), -2147483648ll, 2147483647ll));
    }
    if (o.contains("Leitung")) {
        // A value that is not text reads as empty and gets the error below.
        const QString l = o["Leitung"].toString();
        if (l == QLatin1String("beide")) {
            g.Leitungen = Leitungswahl::Beide;
        } else if (l == QLatin1String("4800/8")) {
            g.Leitungen = Leitungswahl::Nur4800_8;
        } else if (l == QLatin1String("3840/10")) {
            g.Leitungen = Leitungswahl::Nur3840_10;
        } else {
            Fehler(Unter(ort, "Leitung"),
                   QStringLiteral("expected \"beide\", \"4800/8\" or \"3840/10\""));
        }
    }
    if (o.contains("Abgezogen")) {
        g.Abgezogen = Wahrheitswert(o["Abgezogen"], Unter(ort, "Abgezogen"));
    }
    if (o.contains("Uhr")) {
        g.HatUhr = Wahrheitswert(o["Uhr"], Unter(ort, "Uhr"));
    }
    if (o.contains("UhrVersatzS")) {
        // A clock a century off is no clock; beyond that the milliseconds
        // added to the wall time would overflow.
        constexpr double Jahrhundert = 100.0 * 366 * 86400;
        const QString stelle = Unter(ort, "UhrVersatzS");
        const double s = Zahl(o["UhrVersatzS"], stelle);
        if (!(std::fabs(s) <= Jahrhundert)) {
            Fehler(stelle, QStringLiteral("expected seconds from %1 to %2")
                               .arg(-Jahrhundert, 0, 'f', 0)
                               .arg(Jahrhundert, 0, 'f', 0));
        }
        // Kept in whole milliseconds, rounded to the nearest.
        g.UhrVersatzMs = std::llround(s * 1000.0);
    }
    if (o.contains("Logger")) {
        // Null removes the logger records. An object sets them, to 0 when "Datensaetze" is absent.
        // So "Logger" with "An" true and "Zyklisch" false already makes the identifier count
        // answer Anzahl.
        if (o["Logger"].isNull()) {
            g.LoggerDatensaetze.reset();
        } else {
            const QString lort = Unter(ort, "Logger");
            const QJsonObject l = Objekt(
                o["Logger"], lort, {"Datensaetze", "An", "Zyklisch", "IntervallS", "Zustand"});
            if (l.contains("An")) {
                g.LoggerAn = Wahrheitswert(l["An"], Unter(lort, "An"));
            }
            if (l.contains("Zyklisch")) {
                g.LoggerZyklisch = Wahrheitswert(l["Zyklisch"], Unter(lort, "Zyklisch"));
            }
            if (l.contains("IntervallS")) {
                g.LoggerIntervallS = static_cast<int32_t>(
                    Ganzzahl(l["IntervallS"], Unter(lort, "IntervallS"), 1, 86400));
            }
            if (l.contains("Zustand")) {
                g.LoggerZustand =
                    static_cast<int32_t>(Ganzzahl(l["Zustand"], Unter(lort, "Zustand"), 0, 255));
            }
            g.LoggerDatensaetze = static_cast<int32_t>(
                l.contains("Datensaetze")
                    ? Ganzzahl(l["Datensaetze"], Unter(lort, "Datensaetze"), 0, 2147483647ll)
                    : 0);
        }
    }
    if (o.contains("LoggerIds")) {
        const QString lort = Unter(ort, "LoggerIds");
        const QJsonObject l = Objekt(o["LoggerIds"], lort, {"Anzahl", "Laenge", "Texte"});
        LoggerIdSpeicher ids;
        // "Anzahl" and "Laenge" are required, each from 1 to 255.
        ids.Anzahl = static_cast<int32_t>(Ganzzahl(l["Anzahl"], Unter(lort, "Anzahl"), 1, 255));
        ids.Laenge = static_cast<int32_t>(Ganzzahl(l["Laenge"], Unter(lort, "Laenge"), 1, 255));
        if (l.contains("Texte")) {
            const QJsonArray t = Feld(l["Texte"], Unter(lort, "Texte"));
            for (qsizetype i = 0; i < t.size(); ++i) {
                // Each text must be a string of at most Laenge characters, and there may be no
                // more than Anzahl texts. Fewer are fine; the block read gives the rest as zeros.
                if (!t[i].isString() || t[i].toString().size() > ids.Laenge || i >= ids.Anzahl) {
                    Fehler(Element(Unter(lort, "Texte"), i),
                           QStringLiteral("expected at most %1 texts of at most %2 characters")
                               .arg(ids.Anzahl)
                               .arg(ids.Laenge));
                }
                ids.Texte.append(t[i].toString());
            }
        }
        g.LoggerIds = ids;
    }
    if (o.contains("Druck")) {
        const QString dort = Unter(ort, "Druck");
        const QJsonObject d = Objekt(o["Druck"], dort, {"Einheiten", "TaraPa"});
        Druckmodell druck;
        if (d.contains("Einheiten")) {
            const QString eort = Unter(dort, "Einheiten");
            const QJsonArray a = Feld(d["Einheiten"], eort);
            for (qsizetype i = 0; i < a.size(); ++i) {
                druck.Einheiten.push_back(
                    static_cast<int32_t>(Ganzzahl(a[i], Element(eort, i), 0, 255)));
            }
        }
        if (d.contains("TaraPa")) {
            druck.TaraPa = Zahl(d["TaraPa"], Unter(dort, "TaraPa"));
        }
        // Replaces the pressure model the instrument had. Einheiten keeps its order, and no check
        // stops a code from repeating.
        g.Druck = druck;
    }
    if (o.contains("Freigabecode")) {
        // 0 leaves the curve and the identifiers without a write guard; any other code must be
        // written to word 249 before a guarded write.
        g.Freigabecode =
            static_cast<int32_t>(Ganzzahl(o["Freigabecode"], Unter(ort, "Freigabecode"), 0, 65535));
    }
    if (o.contains("FehlendeBefehle")) {
        const QString fort = Unter(ort, "FehlendeBefehle");
        const QJsonArray a = Feld(o["FehlendeBefehle"], fort);
        for (qsizetype i = 0; i < a.size(); ++i) {
            g.FehlendeBefehle.insert(
                static_cast<int16_t>(Ganzzahl(a[i], Element(fort, i), 0, 32767)));
        }
    }
    // The curve is written before "Parameter", so a word given in both ends up with the
    // "Parameter" value.
    if (o.contains("Anwenderkennlinie")) {
        LiesAnwenderkennlinie(o["Anwenderkennlinie"], Unter(ort, "Anwenderkennlinie"), g);
    }
    if (o.contains("Fuehlerabweichung")) {
        g.Fuehlerabweichung = Zahl(o["Fuehlerabweichung"], Unter(ort, "Fuehlerabweichung"));
    }
    if (o.contains("Parameter")) {
        LiesWoerter(o["Parameter"], Unter(ort, "Parameter"), g.Parameter, 0);
    }
    if (o.contains("Parametersaetze")) {
        const QString sort = Unter(ort, "Parametersaetze");
        if (!o["Parametersaetze"].isObject()) {
            Fehler(sort, QStringLiteral("expected an object"));
        }
        const QJsonObject s = o["Parametersaetze"].toObject();
        for (auto it = s.begin(); it != s.end(); ++it) {
            bool ok = false;
            const int satz = it.key().toInt(&ok);
            // "Parametersaetze" holds sets 1 to 255; set 0 comes from "Parameter" and the curve.
            if (!ok || satz < 1 || satz > 255) {
                Fehler(sort,
                       QStringLiteral("set number \"%1\" is not from 1 to 255").arg(it.key()));
            }
            LiesWoerter(it.value(), Unter(sort, it.key()), g.Parameter, satz);
        }
    }
    if (o.contains("Parametergrenzen")) {
        const QString gort = Unter(ort, "Parametergrenzen");
        const QJsonArray a = Feld(o["Parametergrenzen"], gort);
        for (qsizetype i = 0; i < a.size(); ++i) {
            const QString eort = Element(gort, i);
            const QJsonObject e = Objekt(a[i], eort, {"Satz", "Parameter", "Min", "Max"});
            // Satz defaults to 0.
            const int satz = static_cast<int>(
                e.contains("Satz") ? Ganzzahl(e["Satz"], Unter(eort, "Satz"), 0, 255) : 0);
            const int p =
                static_cast<int>(Ganzzahl(e["Parameter"], Unter(eort, "Parameter"), 0, 255));
            const auto min =
                static_cast<uint16_t>(Ganzzahl(e["Min"], Unter(eort, "Min"), 0, 65535));
            // Max is read with Min as its lower bound, so Min 10 and Max 5 fail as "expected an
            // integer from 10 to 65535".
            const auto max =
                static_cast<uint16_t>(Ganzzahl(e["Max"], Unter(eort, "Max"), min, 65535));
            g.Parameter.SetzeGrenzen(satz, p, min, max);
        }
    }
}

// Adresse is required and is not checked against any instrument. A Befehl of -1 matches every
// command. Keys left out keep Stoerung's defaults: no answer, from call 1 on, without end.
Stoerung LiesStoerung(const QJsonValue &v, const QString &ort) {
    const QJsonObject o = Objekt(v, ort,
                                 {"Adresse", "Befehl", "Teilcode", "Zeichenkette", "Ergebnis",
                                  "Wert", "Daten", "AbAufruf", "Anzahl", "Ausfuehren"});
    Stoerung s;
    s.Adresse = static_cast<int16_t>(Ganzzahl(o["Adresse"], Unter(ort, "Adresse"), 0, 32767));
    if (o.contains("Befehl")) {
        s.Befehl = static_cast<int>(Ganzzahl(o["Befehl"], Unter(ort, "Befehl"), -1, 32767));
    }
    if (o.contains("Teilcode")) {
        s.Teilcode = static_cast<int>(
            Ganzzahl(o["Teilcode"], Unter(ort, "Teilcode"), -2147483648ll, 2147483647ll));
    }
    if (o.contains("Zeichenkette")) {
        s.Zeichenkette = Wahrheitswert(o["Zeichenkette"], Unter(ort, "Zeichenkette"));
    }
    if (o.contains("Ergebnis")) {
        s.Ergebnis =
            static_cast<int16_t>(Ganzzahl(o["Ergebnis"], Unter(ort, "Ergebnis"), -32768, 32767));
    }
    if (o.contains("Wert")) {
        s.Wert = Zahl(o["Wert"], Unter(ort, "Wert"));
    }
    if (o.contains("Daten")) {
        s.Daten = static_cast<int32_t>(
            Ganzzahl(o["Daten"], Unter(ort, "Daten"), -2147483648ll, 2147483647ll));
    }
    if (o.contains("AbAufruf")) {
        s.AbAufruf =
            static_cast<int>(Ganzzahl(o["AbAufruf"], Unter(ort, "AbAufruf"), 1, 1000000000));
    }
    if (o.contains("Anzahl")) {
        s.Anzahl = static_cast<int>(Ganzzahl(o["Anzahl"], Unter(ort, "Anzahl"), 0, 1000000000));
    }
    if (o.contains("Ausfuehren")) {
        s.Ausfuehren = Wahrheitswert(o["Ausfuehren"], Unter(ort, "Ausfuehren"));
    }
    return s;
}

// Reads the top level in a fixed order: ports first, then line time, then the instruments in array
// order, then the faults.
std::shared_ptr<Pruefstand> LiesPruefstand(const QJsonValue &wurzel) {
    const QJsonObject o = Objekt(wurzel, QString(),
                                 {"Bibliotheksversion", "Schnittstellen", "BelegteSchnittstellen",
                                  "Busschnittstelle", "Leitungszeit", "Geraete", "Stoerungen"});
    auto stand = std::make_shared<Pruefstand>();
    if (o.contains("Bibliotheksversion")) {
        stand->Bibliotheksversion =
            static_cast<int16_t>(Ganzzahl(o["Bibliotheksversion"], "Bibliotheksversion", 0, 32767));
    }
    if (o.contains("Schnittstellen")) {
        stand->Schnittstellen = Portliste(o["Schnittstellen"], "Schnittstellen");
    }
    // Busschnittstelle without Schnittstellen makes it the only port: 5 gives the ports [5].
    // Without Busschnittstelle, the first listed port is the bus: [3, 4] gives 3.
    if (o.contains("Busschnittstelle")) {
        stand->Busschnittstelle =
            static_cast<int16_t>(Ganzzahl(o["Busschnittstelle"], "Busschnittstelle", 1, 255));
        if (!o.contains("Schnittstellen")) {
            stand->Schnittstellen = {stand->Busschnittstelle};
        }
    } else if (!stand->Schnittstellen.empty()) {
        stand->Busschnittstelle = stand->Schnittstellen.front();
    }
    const auto &ports = stand->Schnittstellen;
    // An empty Schnittstellen list without Busschnittstelle keeps the default bus port 1, which
    // then fails here.
    if (std::find(ports.begin(), ports.end(), stand->Busschnittstelle) == ports.end()) {
        Fehler(
            "Busschnittstelle",
            QStringLiteral("port %1 is not among \"Schnittstellen\"").arg(stand->Busschnittstelle));
    }
    if (o.contains("BelegteSchnittstellen")) {
        stand->BelegteSchnittstellen =
            Portliste(o["BelegteSchnittstellen"], "BelegteSchnittstellen");
        // Busy ports must be listed ports; the bus port itself may be among them.
        for (const int16_t p : stand->BelegteSchnittstellen) {
            if (std::find(ports.begin(), ports.end(), p) == ports.end()) {
                Fehler("BelegteSchnittstellen",
                       QStringLiteral("port %1 is not among \"Schnittstellen\"").arg(p));
            }
        }
    }
    if (o.contains("Leitungszeit")) {
        const QJsonObject z = Objekt(o["Leitungszeit"], "Leitungszeit",
                                     {"TransaktionMs", "SucheMs", "ZeitueberschreitungMs"});
        // Absent keys keep the 0 from Leitungszeit; each given key takes 0 to 60000 ms.
        auto ms = [&z](const char *k, int &ziel) {
            if (z.contains(k)) {
                ziel = static_cast<int>(Ganzzahl(z[k], Unter("Leitungszeit", k), 0, 60000));
            }
        };
        ms("TransaktionMs", stand->Zeit.TransaktionMs);
        ms("SucheMs", stand->Zeit.SucheMs);
        ms("ZeitueberschreitungMs", stand->Zeit.ZeitueberschreitungMs);
    }
    if (o.contains("Geraete")) {
        const QJsonArray a = Feld(o["Geraete"], "Geraete");
        for (qsizetype i = 0; i < a.size(); ++i) {
            LiesGeraet(a[i], Element("Geraete", i), *stand);
        }
    }
    if (o.contains("Stoerungen")) {
        const QJsonArray a = Feld(o["Stoerungen"], "Stoerungen");
        for (qsizetype i = 0; i < a.size(); ++i) {
            // Faults are added in file order, which decides which of two acting faults answers a
            // call.
            stand->Stoere(LiesStoerung(a[i], Element("Stoerungen", i)));
        }
    }
    return stand;
}

} // namespace

// A JSON syntax error reports its byte offset. A root that is not an object, and every error the
// readers throw, come back with a null Stand and a message.
Ladeergebnis PruefstandAusJson(const QByteArray &json) {
    QJsonParseError fehler;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &fehler);
    if (fehler.error != QJsonParseError::NoError) {
        return {nullptr, QStringLiteral("not valid JSON at offset %1: %2")
                             .arg(fehler.offset)
                             .arg(fehler.errorString())};
    }
    if (!doc.isObject()) {
        return {nullptr, QStringLiteral("a bench must be a JSON object")};
    }
    try {
        return {LiesPruefstand(doc.object()), QString()};
    } catch (const LadeFehler &f) {
        return {nullptr, f.text};
    }
}

// The path goes in front of any error, as in "a.json: Geraete[0].Adresse: expected an integer from
// 1 to 255".
Ladeergebnis PruefstandAusDatei(const QString &pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        return {nullptr, QStringLiteral("cannot read %1: %2").arg(pfad, datei.errorString())};
    }
    Ladeergebnis e = PruefstandAusJson(datei.readAll());
    if (!e.Stand) {
        e.Fehler = pfad + QStringLiteral(": ") + e.Fehler;
    }
    return e;
}

// After loading, every instrument must also be of a known family. The first unknown one, in
// ascending base address, rejects the whole file. The message shows the id and its top twelve
// bits: 0x12345678 gives 0x123.
Ladeergebnis PruefstandAusBenutzerdatei(const QString &pfad) {
    Ladeergebnis e = PruefstandAusDatei(pfad);
    if (!e.Stand) {
        return e;
    }
    for (const auto &[adresse, g] : e.Stand->Geraete()) {
        if (!BekannteFamilie(g.Typkennung)) {
            return {nullptr,
                    QStringLiteral("%1: Typkennung of the instrument at address %2: 0x%3 is of "
                                   "no known family (the top twelve bits 0x%4)")
                        .arg(pfad)
                        .arg(adresse)
                        .arg(g.Typkennung, 8, 16, QLatin1Char('0'))
                        .arg(g.Typkennung >> 20, 3, 16, QLatin1Char('0'))};
        }
    }
    return e;
}

// Loads the built-in path STANDARD_PRUEFSTAND, without the family check that user files get.
Ladeergebnis StandardPruefstand() {
    return PruefstandAusDatei(QString::fromLatin1(STANDARD_PRUEFSTAND));
}

} // namespace buslib
