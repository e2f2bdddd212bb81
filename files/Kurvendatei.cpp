#include "files/Kurvendatei.h"

#include "curves/Kurvenmathe.h"
#include "files/Textdatei.h"

#include <QRegularExpression>

#include <cmath>

namespace files {

namespace {

constexpr int Zonenbreite = 14;
constexpr int FeuchtePunkte = 20;
constexpr int MaxTemperaturPunkte = 50;
// More references than this no adjustment table ever held; such a count is
// a damaged file, not an allocation to make.
constexpr int MaxReferenzen = 1000;
constexpr int LetzterParameter = encoders::DruckParameterAnzahl - 1;
constexpr int Typfehler = 13;
constexpr int IndexFehler = 9;

const QString &Abgleichpunkte() {
    static const QString text = QStringLiteral("Abgleichpunkte");
    return text;
}

// The file's lines and where the reading stands.
class Zeilen {
public:
    explicit Zeilen(const QString &text) : m_offen(!text.endsWith(QLatin1Char('\n'))) {
        m_zeilen = text.split(QLatin1Char('\n'));
        for (QString &z : m_zeilen) {
            if (z.endsWith(QLatin1Char('\r'))) {
                z.chop(1);
            }
        }
        // The line end after the last line opens no further line.
        if (!m_zeilen.isEmpty() && m_zeilen.back().isEmpty()) {
            m_zeilen.removeLast();
        }
    }
    bool Ende() const { return m_pos >= m_zeilen.size(); }
    // Every line the program writes ends with a line end; a last line without
    // one was cut, and a value read from it may have lost digits.
    bool Abgeschnitten() const { return m_offen && Ende(); }
    bool Offen() const { return m_offen; }
    QString Naechste() { return Ende() ? QString() : m_zeilen[m_pos++]; }
    // Reads up to and including the first line the predicate accepts.
    template <typename P> bool Bis(P passt) {
        while (!Ende()) {
            if (passt(Naechste())) {
                return true;
            }
        }
        return false;
    }

private:
    QStringList m_zeilen;
    qsizetype m_pos = 0;
    bool m_offen = false;
};

QStringList Felder(const QString &zeile) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return zeile.trimmed().split(blanks, Qt::SkipEmptyParts);
}

// An integer item alone on its line. A line with more on it is where a count
// line is missing (the first point's number would be taken for the count):
// `beschaedigt`, not a number.
bool Ganzzahl(Zeilen &z, int &wert, int &fehler, bool &beschaedigt) {
    if (z.Ende()) {
        beschaedigt = true;
        return false;
    }
    const QStringList f = Felder(z.Naechste());
    bool ok = false;
    wert = f.isEmpty() ? 0 : f.front().toInt(&ok);
    if (!ok) {
        fehler = Typfehler;
    } else if (f.size() > 1 || z.Abgeschnitten()) {
        beschaedigt = true;
        ok = false;
    }
    return ok;
}

// A fixed-point field by its actual decimals; it must hold a point.
bool Punktzahl(const QString &feld, double &wert) {
    if (!feld.contains(QLatin1Char('.'))) {
        return false;
    }
    bool ok = false;
    wert = feld.toDouble(&ok);
    return ok;
}

// A number field of a reference line, with or without a point.
bool Zahl(const QString &feld, double &wert) {
    bool ok = false;
    wert = feld.toDouble(&ok);
    return ok;
}

// A point line: number, first value, the rest of the line the second value.
// A line without a blank or a first value without a point is of an unknown
// format; a line that lacks its second value was cut, and so is damaged.
enum class Zeilenbefund { Gut, Unbekannt, Beschaedigt };
Zeilenbefund Punktzeile(Zeilen &z, Kurvenpunkt &p) {
    if (z.Ende()) {
        return Zeilenbefund::Beschaedigt;
    }
    const QString zeile = z.Naechste();
    const QStringList f = Felder(zeile);
    if (f.size() < 2 || !zeile.trimmed().contains(QLatin1Char(' ')) || !Punktzahl(f[1], p.x)) {
        return Zeilenbefund::Unbekannt;
    }
    p.nummer = f[0];
    bool ok = false;
    p.y = f.mid(2).join(QString()).toDouble(&ok);
    return f.size() >= 3 && ok && !z.Abgeschnitten() ? Zeilenbefund::Gut
                                                     : Zeilenbefund::Beschaedigt;
}

// The points of a curve, all of them or none.
void LiesPunkte(Zeilen &z, int anzahl, Gelesen &g) {
    for (int i = 0; i < anzahl; ++i) {
        Kurvenpunkt p;
        const Zeilenbefund b = Punktzeile(z, p);
        if (b != Zeilenbefund::Gut) {
            (b == Zeilenbefund::Unbekannt ? g.unbekannt : g.beschaedigt) = true;
            g.punkte.clear();
            return;
        }
        g.punkte.push_back(p);
    }
}

QString Kopfteil(const QString &kopf, const QString &kennzeile) {
    return kopf + kennzeile + Zeilenende();
}

QString Ganzzahlzeile(long long n) {
    return ZahlFeld(n) + Zeilenende();
}

void Referenzen(QString &text, const std::vector<Referenzzeile> &refs,
                const std::vector<int> &stellen) {
    if (refs.empty()) {
        return;
    }
    text += Abgleichpunkte() + Zeilenende() + Ganzzahlzeile(static_cast<long long>(refs.size()));
    for (const Referenzzeile &r : refs) {
        QStringList felder;
        if (stellen.size() == 3 && !r.a) {
            // A reference of the older two-field form (set temperature, then
            // resistance) is written back in its own form.
            text += Feldzeile({Festkomma(r.c, stellen[2]), Festkomma(r.b, stellen[1])});
            continue;
        }
        if (stellen.size() == 3) {
            felder << Festkomma(*r.a, stellen[0]);
        }
        felder << Festkomma(r.b, stellen[stellen.size() - 2])
               << Festkomma(r.c, stellen[stellen.size() - 1]);
        text += Feldzeile(felder);
    }
}

// After the points: the adjustment section, when the file has one.
void LiesReferenzen(Zeilen &z, Gelesen &g, bool temperatur) {
    if (!z.Bis([](const QString &l) { return l.trimmed() == Abgleichpunkte(); })) {
        return;
    }
    int m = 0;
    if (!Ganzzahl(z, m, g.laufzeitfehler, g.beschaedigt)) {
        return;
    }
    if (m < 0 || m > MaxReferenzen) {
        g.beschaedigt = true;
        return;
    }
    std::vector<Referenzzeile> refs;
    for (int i = 0; i < m; ++i) {
        if (z.Ende()) {
            g.beschaedigt = true;
            return;
        }
        const QString zeile = z.Naechste();
        const QStringList f = Felder(zeile);
        Referenzzeile r;
        bool gut = f.size() >= 2;
        if (gut && temperatur) {
            // Two fields: set temperature and resistance; three: T ist,
            // resistance, T soll. The set temperature must hold a point.
            if (f.size() == 2) {
                gut = Punktzahl(f[0], r.c) && Zahl(f[1], r.b);
            } else {
                double a = 0;
                gut = Zahl(f[0], a) && Zahl(f[1], r.b) && Punktzahl(f[2], r.c);
                r.a = a;
            }
        } else if (gut) {
            double a = 0;
            gut = Punktzahl(f[0], a) && Punktzahl(f.mid(1).join(QString()), r.b);
            r.a = a;
        }
        if (!gut) {
            g.unbekannt = true;
            return;
        }
        if (z.Abgeschnitten()) {
            g.beschaedigt = true;
            return;
        }
        refs.push_back(r);
    }
    g.referenzen = refs;
}

// A curve file cut anywhere after its count line (inside the word that opens
// the references, say) has lost something, even where what is left reads.
Gelesen AllesOderNichts(Gelesen g, const Zeilen &z) {
    if (z.Offen() && !g.Fehlerhaft()) {
        g.beschaedigt = true;
    }
    if (g.Fehlerhaft()) {
        g.punkte.clear();
        g.referenzen.reset();
    }
    return g;
}

bool Kennzeile(const QString &zeile) {
    return Kennzeilen().contains(zeile);
}

} // namespace

const QStringList &Kennzeilen() {
    static const QStringList zeilen = {
        QStringLiteral("KVX6428 Linearisierungstabelle"),
        QStringLiteral("KVX5293 Linearisierungstabelle"),
        QStringLiteral("KVX 86xx Konfiguratonsdatei"),
        QStringLiteral("WRN4816 Linearisierungstabelle"),
        QStringLiteral("WRN4857 Konfigurationsdatei"),
        QStringLiteral("47Konfi"),
    };
    return zeilen;
}

int Dateiart(const QString &text) {
    Zeilen z(text);
    while (!z.Ende()) {
        const QString zeile = z.Naechste();
        const qsizetype i = Kennzeilen().indexOf(zeile);
        if (i >= 0) {
            static const int arten[] = {1, 2, 7, 1, 7, 7};
            return arten[i];
        }
    }
    return 0;
}

QString TemperaturKennzeile() {
    return Kennzeilen()[0];
}

QString FeuchteKennzeile() {
    return Kennzeilen()[1];
}

QString DruckKennzeile() {
    return Kennzeilen()[2];
}

QString Festkomma(double wert, int stellen) {
    double gerundet = curves::RundeDezimal(wert, stellen);
    if (gerundet == 0.0) {
        gerundet = 0.0; // no "-0.00"
    }
    return QString::number(gerundet, 'f', stellen);
}

QString Feldzeile(const QStringList &felder) {
    QString zeile;
    for (qsizetype i = 0; i < felder.size(); ++i) {
        zeile += felder[i];
        if (i + 1 < felder.size()) {
            zeile += QString(Zonenbreite - zeile.size() % Zonenbreite, QLatin1Char(' '));
        }
    }
    return zeile + Zeilenende();
}

QString TemperaturkurveText(const QString &kopf, const Temperaturkurve &k) {
    QString text = Kopfteil(kopf, TemperaturKennzeile()) +
                   Ganzzahlzeile(static_cast<long long>(k.punkte.size()));
    for (const Kurvenpunkt &p : k.punkte) {
        text += Feldzeile({p.nummer, Festkomma(p.x, 5), Festkomma(p.y, 3)});
    }
    Referenzen(text, k.referenzen, {5, 5, 3});
    return text;
}

QString FeuchtekurveText(const QString &kopf, const Feuchtekurve &k) {
    QString text = Kopfteil(kopf, FeuchteKennzeile()) + Ganzzahlzeile(FeuchtePunkte) +
                   Ganzzahlzeile(k.kurvennummer);
    for (const Kurvenpunkt &p : k.punkte) {
        text += Feldzeile({p.nummer, Festkomma(p.x, 2), Festkomma(p.y, 2)});
    }
    std::vector<Referenzzeile> refs = k.referenzen;
    for (Referenzzeile &r : refs) {
        // Moisture references are two values: internal value and moisture.
        r.c = r.b;
        r.b = r.a.value_or(0.0);
    }
    Referenzen(text, refs, {2, 2});
    return text;
}

QString DruckText(const QString &kopf, const QString &version,
                  const encoders::Druckkonfiguration &k, QChar dezimalzeichen) {
    QString text = Kopfteil(kopf, DruckKennzeile()) + QStringLiteral("86Configuration V") +
                   version + Zeilenende();
    auto feld = [](long long n) { return ZahlFeld(n); };
    for (int i = 0; i < encoders::DruckParameterAnzahl; ++i) {
        QStringList felder = {feld(i), feld(k.KonfigArt[i]), feld(k.KonfigCode[i])};
        if (k.KonfigArt[i] == 0) {
            QString r8 = QString::number(k.KonfigWertR8[i], 'g', 15);
            r8.replace(QLatin1Char('.'), dezimalzeichen);
            felder << feld(k.KonfigSchreibCode[i]) << feld(k.KonfigWert[i])
                   << (k.KonfigWertR8[i] < 0 ? QString() : QStringLiteral(" ")) + r8 +
                          QLatin1Char(' ');
        } else {
            felder << feld(k.KonfigWert[i]);
        }
        felder << QStringLiteral("// ") + k.KonfigName[i];
        text += Feldzeile(felder);
    }
    return text;
}

Gelesen LiesTemperaturkurve(const QString &text) {
    Gelesen g;
    Zeilen z(text);
    int n = 0;
    if (!z.Bis(Kennzeile)) {
        g.unbekannt = true;
        return g;
    }
    if (!Ganzzahl(z, n, g.laufzeitfehler, g.beschaedigt)) {
        return g;
    }
    g.datenErreicht = true;
    if (n < 0 || n > MaxTemperaturPunkte) {
        g.unbekannt = true;
        return g;
    }
    LiesPunkte(z, n, g);
    if (!g.Fehlerhaft()) {
        LiesReferenzen(z, g, true);
    }
    return AllesOderNichts(g, z);
}

Gelesen LiesFeuchtekurve(const QString &text) {
    Gelesen g;
    Zeilen z(text);
    int anzahl = 0;
    int nummer = 0;
    if (!z.Bis(Kennzeile)) {
        g.unbekannt = true;
        return g;
    }
    if (!Ganzzahl(z, anzahl, g.laufzeitfehler, g.beschaedigt) ||
        !Ganzzahl(z, nummer, g.laufzeitfehler, g.beschaedigt)) {
        return g;
    }
    g.datenErreicht = true;
    LiesPunkte(z, FeuchtePunkte, g);
    if (!g.Fehlerhaft()) {
        LiesReferenzen(z, g, false);
    }
    return AllesOderNichts(g, z);
}

Gelesen LiesDruck(const QString &text, encoders::Druckkonfiguration &k) {
    Gelesen g;
    Zeilen z(text);
    if (!z.Bis(Kennzeile) ||
        !z.Bis([](const QString &l) { return l.contains(QLatin1String("86Configuration")); })) {
        g.unbekannt = true;
        return g;
    }
    g.datenErreicht = true;
    encoders::Druckkonfiguration neu = k;
    static const QRegularExpression trenner(QStringLiteral("[\\s,]+"));
    bool vollstaendig = false;
    while (!z.Ende()) {
        const QString zeile = z.Naechste();
        if (z.Abgeschnitten()) {
            g.beschaedigt = true;
            return g;
        }
        const qsizetype kommentar = zeile.indexOf(QLatin1String("//"));
        const QString daten = kommentar < 0 ? zeile : zeile.left(kommentar);
        // Blanks separate the items; a comma does too, unless it is the
        // decimal comma of the double field, which a German locale writes.
        QStringList f =
            daten.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        bool ok = !f.isEmpty();
        const int kNr = ok ? f[0].toInt(&ok) : 0;
        if (!ok) {
            g.laufzeitfehler = Typfehler;
            return g;
        }
        if (kNr < 0) {
            vollstaendig = true;
            break;
        }
        if (kNr > LetzterParameter) {
            g.laufzeitfehler = IndexFehler;
            return g;
        }
        const int art = f.size() > 1 ? f[1].toInt(&ok) : (ok = false, 0);
        const qsizetype noetig = art == 0 ? 6 : 4;
        if (ok && f.size() != noetig) {
            f = daten.trimmed().split(trenner, Qt::SkipEmptyParts);
        }
        std::vector<long long> zahlen;
        for (qsizetype i = 0; ok && i < std::min(f.size(), noetig - (art == 0 ? 1 : 0)); ++i) {
            zahlen.push_back(f[i].toLongLong(&ok));
        }
        if (!ok || f.size() < noetig) {
            g.laufzeitfehler = Typfehler;
            return g;
        }
        neu.KonfigArt[kNr] = static_cast<int16_t>(art);
        neu.KonfigCode[kNr] = static_cast<int16_t>(zahlen[2]);
        if (art != 0) {
            neu.KonfigWert[kNr] = static_cast<int32_t>(zahlen[3]);
        } else {
            neu.KonfigSchreibCode[kNr] = static_cast<int16_t>(zahlen[3]);
            neu.KonfigWert[kNr] = static_cast<int32_t>(zahlen[4]);
            QString r8 = f[5];
            r8.replace(QLatin1Char(','), QLatin1Char('.'));
            neu.KonfigWertR8[kNr] = r8.toDouble(&ok);
            if (!ok) {
                g.laufzeitfehler = Typfehler;
                return g;
            }
        }
        if (kNr == LetzterParameter) {
            vollstaendig = true;
            break;
        }
    }
    // A file that ends before its last parameter was cut short.
    if (!vollstaendig) {
        g.beschaedigt = true;
        return g;
    }
    k = neu;
    return g;
}

} // namespace files
