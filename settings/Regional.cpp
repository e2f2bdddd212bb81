/*
 * Derives a date order and a separator from a short date format, keeps them in two shared globals
 * and builds from them the one date pattern that both writes and reads dates. Times use the
 * locale's own formats instead: the short format stripped of its seconds, or the long format
 * stripped of its time zone letter. Times are read back by trying several formats in turn.
 * LeseRegionaleEinstellungen has to run before dates follow the user's locale; until then the
 * globals give day-month-year with a dot.
 */
#include "settings/Regional.h"

#include <QLocale>
#include <QRegularExpression>

namespace settings {

int Datumsreihenfolge = 1;
QString Datumstrenner = QStringLiteral(".");

void RegionalAusFormat(const QString &kurzformat) {
    // The first day, month and year letters decide the order; a format lacking any of them gives
    // day-month-year. Example: "M/d/yy" has m=0, t=2, j=4, so m<t<j gives order 0; "yyyy-MM-dd"
    // fits neither test and gives order 2.
    const int t = kurzformat.indexOf(QLatin1Char('d'));
    const int m = kurzformat.indexOf(QLatin1Char('M'));
    const int j = kurzformat.indexOf(QLatin1Char('y'));
    if (t < 0 || m < 0 || j < 0) {
        Datumsreihenfolge = 1;
    } else if (m < t && t < j) {
        Datumsreihenfolge = 0;
    } else if (t < m && m < j) {
        Datumsreihenfolge = 1;
    } else {
        Datumsreihenfolge = 2;
    }
    // The separator is the first character that is neither a letter nor a quote, "/" for "M/d/yy";
    // a format with none keeps the dot.
    Datumstrenner = QStringLiteral(".");
    for (const QChar c : kurzformat) {
        if (!c.isLetter() && c != QLatin1Char('\'')) {
            Datumstrenner = QString(c);
            break;
        }
    }
}

void LeseRegionaleEinstellungen() {
    RegionalAusFormat(QLocale().dateFormat(QLocale::ShortFormat));
}

namespace {
QString DatumsmusterRegional() {
    const QString &s = Datumstrenner;
    QString muster;
    if (Datumsreihenfolge == 0) {
        muster = QStringLiteral("MM") + s + QStringLiteral("dd") + s + QStringLiteral("yyyy");
    } else if (Datumsreihenfolge == 1) {
        muster = QStringLiteral("dd") + s + QStringLiteral("MM") + s + QStringLiteral("yyyy");
    } else {
        muster = QStringLiteral("yyyy") + s + QStringLiteral("MM") + s + QStringLiteral("dd");
    }
    // The separator is literal text, never a format letter.
    muster.replace(s, QLatin1Char('\'') + s + QLatin1Char('\''));
    return muster;
}

// The locale's long time format without the time zone, which instruments do not know.
QString LangesZeitformat() {
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    // Every 't' goes, so "HH:mm:ss t" becomes "HH:mm:ss " and then "HH:mm:ss" after trimming.
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}
} // namespace

QString MinutenZeitRegional(const QTime &zeit) {
    // The seconds with the separator before them and any fraction after them.
    static const QRegularExpression sekunden(QStringLiteral("[^A-Za-z']?s{1,2}(?:[.,]z{1,3})?"));
    QString format = QLocale().timeFormat(QLocale::ShortFormat);
    // Example: "h:mm:ss AP" loses ":ss" and becomes "h:mm AP"; a fraction such as ".zzz" after the
    // seconds goes with them.
    format.remove(sekunden);
    return QLocale().toString(zeit, format.trimmed());
}

QString FormatDatumRegional(const QDate &datum) {
    return datum.toString(DatumsmusterRegional());
}

QDate LeseDatumRegional(const QString &text) {
    const QString t = text.trimmed();
    // The zero-padded pattern is tried first; with order 1 and a dot, "5.3." followed by a
    // four-digit year fails it and is read by "d'.'M'.'yyyy".
    QDate datum = QDate::fromString(t, DatumsmusterRegional());
    if (!datum.isValid()) {
        // Days and months typed without their leading zero.
        QString kurz = DatumsmusterRegional();
        kurz.replace(QLatin1String("dd"), QLatin1String("d"));
        kurz.replace(QLatin1String("MM"), QLatin1String("M"));
        datum = QDate::fromString(t, kurz);
    }
    return datum;
}

QString LangeZeitRegional(const QTime &zeit, bool mitMillisekunden) {
    QString format = LangesZeitformat();
    if (mitMillisekunden) {
        static const QRegularExpression sekunden(QStringLiteral("s{1,2}"));
        const QRegularExpressionMatch m = sekunden.match(format);
        if (m.hasMatch()) {
            // The decimal separator is quoted as literal text, and "zzz" adds three millisecond
            // digits right after the seconds; a comma locale turns "HH:mm:ss" into
            // "HH:mm:ss','zzz". A format without seconds gets no milliseconds.
            format.insert(m.capturedEnd(),
                          QLatin1Char('\'') + QLocale().decimalPoint() + QStringLiteral("'zzz"));
        }
    }
    return QLocale().toString(zeit, format);
}

QTime LeseZeitRegional(const QString &text) {
    const QString t = text.trimmed();
    // The first format that yields a valid time wins; the fixed "H:mm:ss" and "H:mm" accept
    // 24-hour text in any locale. Empty or unreadable text gives an invalid QTime.
    for (const QString &format : {LangesZeitformat(), QLocale().timeFormat(QLocale::ShortFormat),
                                  QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")}) {
        const QTime zeit = QLocale().toTime(t, format);
        if (zeit.isValid()) {
            return zeit;
        }
    }
    return QTime();
}

} // namespace settings
