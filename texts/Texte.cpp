/*
 * Loads the string table once from the resource texts.tsv and answers lookups by full id. A
 * numbered row n from 0 to 999 is stored three times, as 1000+n, 2000+n and 3000+n, from its three
 * text columns. A row starting with R stores only its first text column, under the number after
 * the R. HoleText adds SprachBasis, so a change of SprachBasis affects only later calls.
 */
#include "texts/Texte.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

#include <algorithm>

namespace texts {

int SprachBasis = 2000;
int SprachOffset = 4096;

namespace {

// \n and \t become a newline and a tab, and any other escaped character stands for itself. A
// backslash that is the last character is kept.
QString Entschluesseln(const QString &feld) {
    QString aus;
    aus.reserve(feld.size());
    for (int i = 0; i < feld.size(); ++i) {
        const QChar c = feld.at(i);
        if (c == QLatin1Char('\\') && i + 1 < feld.size()) {
            const QChar n = feld.at(++i);
            if (n == QLatin1Char('n')) {
                aus += QLatin1Char('\n');
            } else if (n == QLatin1Char('t')) {
                aus += QLatin1Char('\t');
            } else {
                aus += n;
            }
        } else {
            aus += c;
        }
    }
    return aus;
}

struct Tabelle {
    QHash<int, QString> eintraege; // full resource id -> text
    QList<int> nummern;
};

const Tabelle &Laden() {
    // Built on first use. If the resource cannot be opened the table stays empty, and every lookup
    // then returns "#id".
    static const Tabelle tabelle = [] {
        Tabelle t;
        QFile datei(QStringLiteral(":/resources/texts.tsv"));
        if (!datei.open(QIODevice::ReadOnly)) {
            return t;
        }
        const QString inhalt = QString::fromUtf8(datei.readAll());
        const auto zeilen = inhalt.split(QLatin1Char('\n'));
        for (QString zeile : zeilen) {
            if (zeile.endsWith(QLatin1Char('\r'))) {
                zeile.chop(1);
            }
            if (zeile.isEmpty() || zeile.startsWith(QLatin1Char('#'))) {
                continue;
            }
            const auto felder = zeile.split(QLatin1Char('\t'));
            // Rows without exactly four tab-separated fields are skipped, and this check also
            // applies to R rows.
            if (felder.size() != 4) {
                continue;
            }
            const QString &nr = felder.at(0);
            if (nr.startsWith(QLatin1Char('R'))) {
                bool ok = false;
                const int id = nr.mid(1).toInt(&ok);
                if (ok) {
                    t.eintraege.insert(id, Entschluesseln(felder.at(1)));
                }
                continue;
            }
            bool ok = false;
            const int n = nr.toInt(&ok);
            // Numbers outside 0 to 999 are skipped, so the three language ranges never overlap.
            if (!ok || n < 0 || n > 999) {
                continue;
            }
            for (int sprache = 1; sprache <= 3; ++sprache) {
                t.eintraege.insert(sprache * 1000 + n, Entschluesseln(felder.at(sprache)));
            }
            t.nummern.append(n);
        }
        // Sorted here because rows may come in any order and AlleTextnummern returns them
        // ascending.
        std::sort(t.nummern.begin(), t.nummern.end());
        return t;
    }();
    return tabelle;
}

} // namespace

QString HoleResourceText(int id) {
    const auto &t = Laden().eintraege;
    const auto it = t.constFind(id);
    // A missing number is a programming error; show it rather than an empty caption.
    return it != t.constEnd() ? *it : QStringLiteral("#%1").arg(id);
}

QString HoleText(int n) {
    // With SprachBasis 2000, HoleText(804) looks up id 2804.
    return HoleResourceText(SprachBasis + n);
}

bool TextVorhanden(int n) {
    const auto &t = Laden().eintraege;
    // Requires all three ids, for example 1804, 2804 and 3804 for n=804.
    return t.contains(1000 + n) && t.contains(2000 + n) && t.contains(3000 + n);
}

QList<int> AlleTextnummern() {
    return Laden().nummern;
}

int SprachOffsetFuer(int sprachBasis) {
    if (sprachBasis == 1000) {
        return 0;
    }
    if (sprachBasis == 3000) {
        return 8192;
    }
    return 4096;
}

} // namespace texts
