#include "shell/startup/singleinstance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace tessaly {

namespace {

constexpr int kWaitMs = 3000;
const QByteArray kShow("show\n");
const QByteArray kShown("shown\n");
const QByteArray kStuck("stuck\n");

} // namespace

SingleInstance::SingleInstance(const QString& title, QObject* parent) : QObject(parent)
{
    // Per user: two people on one computer each run their own program.
    const QByteArray key = title.toUtf8() + '/' + QByteArray::number(qulonglong(::getuid()));
    m_name = QStringLiteral("tessaly-") +
             QString::fromLatin1(
                 QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Claim SingleInstance::claim()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (socket.waitForConnected(kWaitMs)) {
        socket.write(kShow);
        socket.flush();
        if (socket.waitForReadyRead(kWaitMs) && socket.readLine() == kShown)
            return Claim::OtherCameForward;
        return Claim::OtherStuck;
    }
    // Nobody answers: a socket left by a program that died is stale.
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name))
        return Claim::First; // still run; the next start will find no server either
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::answer);
    return Claim::First;
}

void SingleInstance::answer()
{
    while (QLocalSocket* peer = m_server->nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
            if (!peer->canReadLine() || peer->readLine() != kShow)
                return;
            const bool shown = m_showHandler && m_showHandler();
            peer->write(shown ? kShown : kStuck);
            peer->flush();
        });
    }
}

} // namespace tessaly
