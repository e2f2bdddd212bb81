#include "app/EinzelInstanz.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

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
    {
        QLocalSocket zweiter;
        zweiter.connectToServer(m_schluessel);
        if (zweiter.waitForConnected(500)) {
            zweiter.write("vorne\n");
            zweiter.waitForBytesWritten(500);
            zweiter.disconnectFromServer();
            return false;
        }
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_schluessel)) {
        // A socket left behind by a copy that crashed: nobody answered above.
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
