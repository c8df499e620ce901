#include "platform/InstanceGuard.h"

#include "platform/Notify.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace {
constexpr int kConnectTimeoutMs = 1500;
const QByteArray kRaise = "RAISE\n";
} // namespace

QString InstanceGuard::blockNameFor(const QString &executablePath)
{
    QString n = executablePath;
    n.remove(u'\\');
    n.remove(u'/');
    return n;
}

InstanceGuard::InstanceGuard(const QString &executablePath, QObject *parent)
    : QObject(parent), m_name(blockNameFor(executablePath))
{
    // Socket paths are short on Unix; the name is hashed into one. Both the
    // socket and its lock live in the user's own runtime folder (private to
    // the user), so other users of the machine neither see nor block them.
    const QByteArray h = QCryptographicHash::hash(m_name.toUtf8(), QCryptographicHash::Sha1).toHex().left(20);
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) m_socketName = QDir(runtime).filePath(QStringLiteral("velmorante-") + QString::fromLatin1(h));
}

InstanceGuard::~InstanceGuard()
{
    if (m_server) m_server->close();
}

bool InstanceGuard::CheckPreviousInstance()
{
    if (m_server) return false;
    m_error.clear();
    if (m_socketName.isEmpty()) {
        m_error = QStringLiteral("A pasta de execução do usuário não está disponível.");
        Notify::warning(QStringLiteral("Velmorante"), m_error);
        return false;
    }
    // Serialises the look-and-listen of two copies started at the same moment.
    QLockFile lock(m_socketName + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    lock.tryLock(5000);

    QLocalSocket probe;
    probe.connectToServer(m_socketName);
    if (probe.waitForConnected(kConnectTimeoutMs)) {
        probe.write(kRaise);
        probe.waitForBytesWritten(kConnectTimeoutMs);
        probe.disconnectFromServer();
        return true;
    }
    // Nobody answers: a socket file left by a copy that died is removed.
    QLocalServer::removeServer(m_socketName);
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_socketName)) {
        // Nobody answered, so this is no running copy: the copy runs without
        // the guard and the reason is reported.
        m_error = QStringLiteral("Não foi possível registrar a instância do programa em %1: %2")
                      .arg(m_socketName, server->errorString());
        delete server;
        Notify::warning(QStringLiteral("Velmorante"), m_error);
        return false;
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *s = m_server->nextPendingConnection()) {
            auto read = [this, s] {
                if (s->readAll().contains("RAISE")) emit raiseRequested();
            };
            connect(s, &QLocalSocket::readyRead, this, read);
            if (s->bytesAvailable() > 0) read();
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    return false;
}
