#include "files/Liddatei.h"

#include "files/Textdatei.h"

#include <optional>

namespace files {

namespace {

// The file as a sequence of items: separated by commas and line ends, leading
// blanks skipped; an item beginning with a double quote runs to the next one.
class Posten {
public:
    explicit Posten(const QString &text) : m_text(text) {}

    std::optional<QString> Naechster() {
        const auto n = m_text.size();
        while (m_pos < n && m_text[m_pos] == QLatin1Char(' ')) {
            ++m_pos;
        }
        if (m_pos >= n) {
            return std::nullopt;
        }
        QString posten;
        if (m_text[m_pos] == QLatin1Char('"')) {
            // To the next quote; a doubled quote stands for one.
            qsizetype i = m_pos + 1;
            while (i < n) {
                if (m_text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && m_text[i + 1] == QLatin1Char('"')) {
                        posten += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    break;
                }
                posten += m_text[i++];
            }
            // A quote never closed would swallow the following lines, line
            // ends included, into one identifier: the file is damaged.
            if (i >= n) {
                m_offen = true;
            }
            m_pos = i < n ? i + 1 : n;
            // What follows the closing quote up to the separator belongs to nothing.
            while (m_pos < n && !Trenner(m_text[m_pos])) {
                ++m_pos;
            }
        } else {
            const auto start = m_pos;
            while (m_pos < n && !Trenner(m_text[m_pos])) {
                ++m_pos;
            }
            posten = m_text.mid(start, m_pos - start);
        }
        // One separator ends the item; CR LF counts as one.
        if (m_pos < n && m_text[m_pos] == QLatin1Char('\r')) {
            ++m_pos;
            if (m_pos < n && m_text[m_pos] == QLatin1Char('\n')) {
                ++m_pos;
            }
        } else if (m_pos < n) {
            ++m_pos;
        }
        return posten;
    }

    bool Offen() const { return m_offen; }

private:
    static bool Trenner(QChar c) {
        return c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    }
    const QString &m_text;
    qsizetype m_pos = 0;
    bool m_offen = false;
};

QString Nummer(int i) {
    return QStringLiteral("%1: ").arg(i, 3, 10, QLatin1Char('0'));
}

} // namespace

QString LidText(const QString &kopf, int anzahl, int laenge, const QStringList &eintraege) {
    QString text = kopf + LidMarke() + Zeilenende() + ZahlFeld(anzahl) + Zeilenende() +
                   ZahlFeld(laenge) + Zeilenende();
    for (const QString &e : eintraege) {
        // A quote inside a quoted entry is doubled, as the reader expects.
        QString verdoppelt = e;
        verdoppelt.replace(QLatin1String("\""), QLatin1String("\"\""));
        text +=
            (e.contains(QLatin1Char(',')) ? QLatin1Char('"') + verdoppelt + QLatin1Char('"') : e) +
            Zeilenende();
    }
    return text;
}

bool LidLesen(const QString &text, int anzahl, int laenge, QStringList &eintraege) {
    // Every entry is written with its line end; without one the last entry
    // may have lost characters.
    if (!text.endsWith(QLatin1Char('\n'))) {
        return false;
    }
    Posten posten(text);
    std::optional<QString> p;
    do {
        p = posten.Naechster();
    } while (p && *p != LidMarke());
    if (!p) {
        return false;
    }
    auto zahl = [&posten](int &wert) {
        const auto t = posten.Naechster();
        bool ok = false;
        wert = t ? t->trimmed().toInt(&ok) : 0;
        return ok;
    };
    int n = 0;
    int l = 0;
    if (!zahl(n) || !zahl(l) || n != anzahl || l != laenge) {
        return false;
    }
    QStringList neu = eintraege;
    while (neu.size() < anzahl) {
        neu << QString();
    }
    // A file that ends before its stated count was cut short: taken whole or not at all.
    for (int i = 1; i <= anzahl; ++i) {
        const auto e = posten.Naechster();
        if (!e || posten.Offen()) {
            return false;
        }
        const QString eintrag = e->left(laenge + 5).leftJustified(laenge + 5, QLatin1Char(' '));
        if (!eintrag.startsWith(Nummer(i))) {
            return false;
        }
        neu[i - 1] = eintrag;
    }
    eintraege = neu;
    return true;
}

} // namespace files
