#include "print/Umbruch.h"

#include <QRegularExpression>

namespace print {

namespace {
bool Umbruchzeichen(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char(',') ||
           c == QLatin1Char(';') || c == QLatin1Char('.');
}
} // namespace

QStringList UmbrocheneZeilen(const QString &kommentar, double breite,
                             const std::function<double(const QString &)> &breiteVon) {
    QStringList zeilen;
    // A comment typed in a box has line feeds; one from a file may have either.
    static const QRegularExpression zeilenende(QStringLiteral("\r\n|\r|\n"));
    for (QString rest : kommentar.split(zeilenende)) {
        bool geschnitten = false;
        while (!rest.isEmpty() && breiteVon(rest) > breite) {
            // The longest prefix that fits, found by halving.
            int passt = 0;
            int zuLang = static_cast<int>(rest.size());
            while (zuLang - passt > 1) {
                const int mitte = (passt + zuLang) / 2;
                if (breiteVon(rest.left(mitte)) <= breite) {
                    passt = mitte;
                } else {
                    zuLang = mitte;
                }
            }
            int schnitt = qMax(passt, 1);
            for (int i = passt - 1; i > 0; --i) {
                if (Umbruchzeichen(rest[i])) {
                    schnitt = i + 1; // the break character stays on the first part
                    break;
                }
            }
            zeilen.append(rest.left(schnitt));
            rest = rest.mid(schnitt);
            geschnitten = true;
        }
        if (!rest.isEmpty() || !geschnitten) {
            zeilen.append(rest);
        }
    }
    return zeilen;
}

} // namespace print
