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
    // A file that cannot even be opened is a question of access (or of a
    // full disk), never of the device.
    if (!datei.open(QIODevice::WriteOnly)) {
        return datei.error() == QFileDevice::ResourceError ? DatentraegerVoll : Dateizugriff;
    }
    // write() only fills Qt's buffer, and commit() flushes it without telling
    // the caller that the flush failed: then the old file would be replaced
    // by a short one. So every step is checked, the flush on its own.
    auto abbrechen = [&datei](int ersatz) {
        const int n = Nummer(datei.error());
        datei.cancelWriting();
        return n ? n : ersatz;
    };
    if (datei.write(inhalt) != inhalt.size() || datei.error() != QFileDevice::NoError) {
        return abbrechen(EinAusgabefehler);
    }
    if (!datei.flush() || datei.error() != QFileDevice::NoError) {
        return abbrechen(EinAusgabefehler);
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
