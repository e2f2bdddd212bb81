#include "ui/Dateien.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace ui {

namespace {
// The run-time error numbers of texts::Laufzeitfehler.
constexpr int DateiNichtGefunden = 53;
constexpr int EinAusgabefehler = 57;
constexpr int DatentraegerVoll = 61;
constexpr int Dateizugriff = 75;

int Nummer(QFileDevice::FileError fehler) {
    switch (fehler) {
    case QFileDevice::NoError:
        return 0;
    case QFileDevice::ResourceError:
        return DatentraegerVoll;
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
        return EinAusgabefehler;
    default:
        return Dateizugriff;
    }
}
} // namespace

int SchreibeDatei(const QString &pfad, const QByteArray &inhalt) {
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly)) {
        return Nummer(datei.error()) ? Nummer(datei.error()) : Dateizugriff;
    }
    if (datei.write(inhalt) != inhalt.size()) {
        const int n = Nummer(datei.error());
        datei.cancelWriting();
        return n ? n : EinAusgabefehler;
    }
    if (!datei.commit()) {
        const int n = Nummer(datei.error());
        return n ? n : Dateizugriff;
    }
    return 0;
}

int LiesDatei(const QString &pfad, QByteArray &inhalt) {
    QFile datei(pfad);
    if (!datei.exists()) {
        return DateiNichtGefunden;
    }
    if (!datei.open(QIODevice::ReadOnly)) {
        return Dateizugriff;
    }
    inhalt = datei.readAll();
    return datei.error() == QFileDevice::NoError ? 0 : EinAusgabefehler;
}

QString DateiFilter(const QString &paare) {
    const QStringList teile = paare.split(QLatin1Char('|'));
    QStringList filter;
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        const QString &name = teile[i];
        const QString &muster = teile[i + 1];
        filter << (name.contains(QLatin1Char('('))
                       ? name
                       : name + QStringLiteral(" (") + muster + QLatin1Char(')'));
    }
    return filter.join(QStringLiteral(";;"));
}

} // namespace ui
