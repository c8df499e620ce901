#include "platform/InstanceGuard.h"

#include "platform/Notify.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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

// A lock the system lets go of when its process ends, however it ends. Held
// with flock rather than QLockFile, which syncs its file to disk on every
// lock: where the runtime folder is on a disk, that cost the start-up more
// than the rest of the guard.
int abreTrava(const QString &Arquivo, int Flags)
{
    return ::open(QFile::encodeName(Arquivo).constData(), Flags | O_RDWR | O_CLOEXEC, 0600);
}

bool trava(int Fd) { return Fd >= 0 && ::flock(Fd, LOCK_EX | LOCK_NB) == 0; }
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
        m_copy = abreTrava(copyFile(), O_CREAT);
        if (m_copy >= 0 && !trava(m_copy)) {
            ::close(m_copy);
            m_copy = -1;
        }
    }
}

InstanceGuard::~InstanceGuard()
{
    if (m_server) m_server->close();
    if (m_copy >= 0) {
        QFile::remove(copyFile());
        ::close(m_copy);
    }
}

QString InstanceGuard::copyFile() const { return m_socketName + kCopy + QString::number(QCoreApplication::applicationPid()); }

namespace {
// The copies whose lock files beside the socket are held, this process's
// own left out; the file of a copy that ended without removing it (killed)
// is a stale lock, taken and so removed here.
int copiasVivas(const QString &socket)
{
    const QFileInfo info(socket);
    const QString prefixo = info.fileName() + kCopy;
    const QString own = prefixo + QString::number(QCoreApplication::applicationPid());
    int n = 0;
    // Picked by their prefix: a name filter is a regular expression compiled at every start.
    for (const QString &name : QDir(info.absolutePath()).entryList(QDir::Files)) {
        if (!name.startsWith(prefixo) || name == own) continue;
        const QString arquivo = info.absoluteDir().filePath(name);
        const int fd = abreTrava(arquivo, 0);
        if (fd < 0) continue;
        if (trava(fd)) QFile::remove(arquivo);
        else if (errno == EWOULDBLOCK) ++n;
        ::close(fd);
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
    // The file stays: removing a file others may be waiting on would let two hold it.
    const int lock = abreTrava(m_socketName + QStringLiteral(".lock"), O_CREAT);
    for (int espera = 0; lock >= 0 && !trava(lock) && espera < 5000; espera += 10) QThread::msleep(10);
    struct Solta {
        int fd;
        ~Solta()
        {
            if (fd >= 0) ::close(fd);
        }
    } solta{lock};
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
