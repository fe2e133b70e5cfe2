#include "shell/startup/singleinstance.h"

#include "shell/startup/runtimefolder.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace tessaly {

namespace {

constexpr int kWaitMs = 3000;
const QByteArray kShow("show\n");
const QByteArray kShown("shown\n");
const QByteArray kStuck("stuck\n");

QString socketName(const QString& title, const QString& folder)
{
    if (folder.isEmpty())
        return {};
    // Per user: two people on one computer each run their own program.
    const QByteArray key = title.toUtf8() + '/' + QByteArray::number(qulonglong(::geteuid()));
    return folder + QStringLiteral("/tessaly-") +
           QString::fromLatin1(
               QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}

// The kernel's word on who is at the other end, not what the peer says.
bool peerIsThisUser(const QLocalSocket& socket)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials,
                        &length) == 0 &&
           length == sizeof credentials && credentials.uid == ::geteuid();
}

} // namespace

SingleInstance::SingleInstance(const QString& title, QObject* parent)
    : SingleInstance(title, privateRuntimeFolder(), parent)
{}

SingleInstance::SingleInstance(const QString& title, const QString& folder, QObject* parent)
    : QObject(parent), m_name(socketName(title, folder))
{}

SingleInstance::~SingleInstance() = default;

SingleInstance::Claim SingleInstance::claim()
{
    if (m_name.isEmpty())
        return Claim::First;
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (socket.waitForConnected(kWaitMs) && peerIsThisUser(socket)) {
        socket.write(kShow);
        socket.flush();
        if (socket.waitForReadyRead(kWaitMs) && socket.readLine() == kShown)
            return Claim::OtherCameForward;
        return Claim::OtherStuck;
    }
    socket.abort();
    // Nobody answers, or someone who is not this user: a socket left by a
    // program that died is stale, and a stranger's is not believed.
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
        if (!peerIsThisUser(*peer)) {
            peer->abort();
            peer->deleteLater();
            continue;
        }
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
