#include "app/EinzelInstanz.h"

#include "ui/Uhr.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace app {

EinzelInstanz::EinzelInstanz(QString schluessel, QObject *eltern)
    : QObject(eltern), m_schluessel(std::move(schluessel)) {}

EinzelInstanz::~EinzelInstanz() = default;

QString EinzelInstanz::SchluesselFuer(const QString &exename) {
    // Per user: the home folder tells users apart without asking the system for ids.
    const QByteArray nutzer =
        QCryptographicHash::hash(QDir::homePath().toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(12);
    return exename + QLatin1Char('-') + QString::fromLatin1(nutzer);
}

bool EinzelInstanz::Anmelden() {
    // The lock decides which copy is first, atomically: two copies started
    // at the same moment both find no server, and the one whose listen
    // fails must not remove the other's socket. A lock of a copy that died
    // is stale by its process id and taken over.
    m_sperre = std::make_unique<QLockFile>(
        QDir(QDir::tempPath()).filePath(m_schluessel + QStringLiteral(".lock")));
    m_sperre->setStaleLockTime(0);
    if (!m_sperre->tryLock(0)) {
        m_sperre.reset();
        // The first copy may still be starting: give it time to listen.
        for (int versuch = 0; versuch < 20; ++versuch) {
            QLocalSocket zweiter;
            zweiter.connectToServer(m_schluessel);
            if (zweiter.waitForConnected(500)) {
                zweiter.write("vorne\n");
                zweiter.waitForBytesWritten(500);
                zweiter.disconnectFromServer();
                return false;
            }
            ui::uhr().Warte(0.1);
        }
        return false;
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_schluessel)) {
        // Holding the lock, a socket file can only be one a crashed copy left.
        QLocalServer::removeServer(m_schluessel);
        m_server->listen(m_schluessel);
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *s = m_server->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            emit NachVorne();
        }
    });
    return true;
}

} // namespace app
