#include "instrument/Messwertexport.h"

#include "bus/Zugriff.h"
#include "texts/Texte.h"

#include <cmath>

namespace instrument {

namespace {
QString Feld(QString text) {
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1String("\""), QLatin1String("\"\""));
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

QString Zahl(double wert, int dezimalstellen) {
    if (!std::isfinite(wert)) {
        return QString();
    }
    if (wert > bus::MesswertFehlergrenze) {
        return Feld(bus::HoleMesswertFehlertext(wert));
    }
    // The C locale: a point, no group separators, whatever the user's settings.
    QString text = QString::number(wert, 'f', bus::Anzeigestellen(dezimalstellen));
    if (text.startsWith(QLatin1Char('-')) && text.toDouble() == 0.0) {
        text.remove(0, 1);
    }
    return text;
}
} // namespace

QByteArray AufzeichnungAlsCsv(const Messaufzeichnung &a) {
    const QLatin1String zeilenende("\r\n");
    QString text = Feld(texts::HoleText(909) + QLatin1Char(' ') + texts::HoleText(910));
    for (int k = 1; k <= a.Kanalzahl(); ++k) {
        text += QLatin1Char(',') + Feld(a.Kanal(k).Messart + QStringLiteral(" [") +
                                        a.Kanal(k).Einheit + QLatin1Char(']'));
    }
    text += zeilenende;
    for (int i = 1; i <= a.Datensaetze(); ++i) {
        // Records come less than a second apart: seconds alone would give
        // two of them the same time.
        text += a.Zeit(i).toString(Qt::ISODateWithMs);
        for (int k = 1; k <= a.Kanalzahl(); ++k) {
            text += QLatin1Char(',') + Zahl(a.Wert(i, k), a.Kanal(k).Dezimalstellen);
        }
        text += zeilenende;
    }
    // The byte order mark tells spreadsheets that the file is UTF-8 (units such as °C).
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace instrument
