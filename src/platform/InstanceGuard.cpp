#include "platform/InstanceGuard.h"

#include "platform/Notify.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace {
constexpr int kConnectTimeoutMs = 1500;
const QByteArray kRaise = "RAISE\n";
const QString kCopy = QStringLiteral(".copy-");

QString socketFor(const QString &blockName)
{
    // Socket paths are short on Unix; the name is hashed into one. Both the
    // socket and its lock live in the user's own runtime folder (private to
    // the user), so other users of the machine neither see nor block them.
    const QByteArray h = QCryptographicHash::hash(blockName.toUtf8(), QCryptographicHash::Sha1).toHex().left(20);
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QString() : QDir(runtime).filePath(QStringLiteral("velmorante-") + QString::fromLatin1(h));
}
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
    m_socketName = socketFor(m_name);
    if (!m_socketName.isEmpty()) {
        m_copy = std::make_unique<QLockFile>(m_socketName + kCopy + QString::number(QCoreApplication::applicationPid()));
        m_copy->setStaleLockTime(0);
        if (!m_copy->tryLock(0)) m_copy.reset();
    }
}

InstanceGuard::~InstanceGuard()
{
    if (m_server) m_server->close();
}

namespace {
// The copies whose lock files beside the socket are held, this process's
// own left out; the file of a copy that ended without removing it (killed)
// is a stale lock, taken and so removed here.
int copiasVivas(const QString &socket)
{
    const QFileInfo info(socket);
    const QString own = info.fileName() + kCopy + QString::number(QCoreApplication::applicationPid());
    int n = 0;
    for (const QString &name : QDir(info.absolutePath()).entryList({info.fileName() + kCopy + u'*'}, QDir::Files)) {
        if (name == own) continue;
        QLockFile other(info.absoluteDir().filePath(name));
        other.setStaleLockTime(0);
        if (other.tryLock(0)) other.unlock();
        else if (other.error() == QLockFile::LockFailedError) ++n;
    }
    return n;
}
} // namespace

int InstanceGuard::OtherCopies(const QString &executablePath)
{
    const QString socket = socketFor(blockNameFor(executablePath));
    return socket.isEmpty() ? 0 : copiasVivas(socket);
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
    copiasVivas(m_socketName);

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
