// One running copy per user and edition: a second start asks the first copy
// to bring its main window to the front and then ends.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace app {

class EinzelInstanz : public QObject {
    Q_OBJECT
public:
    explicit EinzelInstanz(QString schluessel, QObject *eltern = nullptr);
    ~EinzelInstanz() override;

    // True when this is the first copy (it now listens for later ones); false
    // when another copy runs, which has been asked to come to the front.
    bool Anmelden();

    static QString SchluesselFuer(const QString &exename);

signals:
    void NachVorne();

private:
    QString m_schluessel;
    QLocalServer *m_server = nullptr;
    // Held by the first copy for as long as it runs.
    std::unique_ptr<QLockFile> m_sperre;
};

} // namespace app
