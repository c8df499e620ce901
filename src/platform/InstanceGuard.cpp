#include "platform/InstanceGuard.h"

#include "platform/Notify.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

// The socket's address; false when the path does not fit in one.
bool endereco(const QString &Socket, sockaddr_un &Endereco)
{
    const QByteArray nome = QFile::encodeName(Socket);
    std::memset(&Endereco, 0, sizeof Endereco);
    Endereco.sun_family = AF_UNIX;
    if (nome.isEmpty() || size_t(nome.size()) >= sizeof Endereco.sun_path) return false;
    std::memcpy(Endereco.sun_path, nome.constData(), size_t(nome.size()));
    return true;
}

// Asks the copy listening on the socket to come to the front; false when
// nobody answers within the time-out.
bool pedeFrente(const QString &Socket)
{
    sockaddr_un a;
    if (!endereco(Socket, a)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A listener whose queue is full makes connect wait: bounded by the send time-out.
    const timeval espera{kConnectTimeoutMs / 1000, (kConnectTimeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &espera, sizeof espera);
    int r;
    do r = ::connect(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a);
    while (r != 0 && errno == EINTR);
    const bool atendeu = r == 0;
    if (atendeu) {
        qsizetype enviados = 0;
        while (enviados < kRaise.size()) {
            const ssize_t n = ::send(fd, kRaise.constData() + enviados, size_t(kRaise.size() - enviados), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            enviados += n;
        }
    }
    ::close(fd);
    return atendeu;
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
        m_copy = abreTrava(copyFile(), O_CREAT);
        if (m_copy >= 0 && !trava(m_copy)) {
            ::close(m_copy);
            m_copy = -1;
        }
    }
}

InstanceGuard::~InstanceGuard()
{
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        delete it->notifier;
        ::close(it.key());
    }
    if (m_server >= 0) {
        delete m_listening;
        ::close(m_server);
        QFile::remove(m_socketName);
    }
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
    if (m_server >= 0) return false;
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

    if (pedeFrente(m_socketName)) return true;
    // Nobody answers: a socket file left by a copy that died is removed.
    QFile::remove(m_socketName);
    const QByteArray nome = QFile::encodeName(m_socketName);
    sockaddr_un a;
    QString motivo;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (!endereco(m_socketName, a)) motivo = QStringLiteral("o caminho do socket é longo demais");
    else if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a) != 0) motivo = qt_error_string(errno);
    // Only the user may connect, whatever the folder's own permissions.
    else if (::chmod(nome.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 16) != 0) {
        motivo = qt_error_string(errno);
        ::unlink(nome.constData());
    }
    if (!motivo.isEmpty()) {
        if (fd >= 0) ::close(fd);
        // Nobody answered, so this is no running copy: the copy runs without
        // the guard and the reason is reported.
        m_error = QStringLiteral("Não foi possível registrar a instância do programa em %1: %2").arg(m_socketName, motivo);
        Notify::warning(QStringLiteral("Velmorante"), m_error);
        return false;
    }
    m_server = fd;
    m_listening = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_listening, &QSocketNotifier::activated, this, &InstanceGuard::acceptConnections);
    return false;
}

void InstanceGuard::acceptConnections()
{
    for (;;) {
        const int c = ::accept4(m_server, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (c < 0) {
            if (errno == EINTR) continue;
            return;   // none left (EAGAIN), or one that gave up already
        }
        auto *n = new QSocketNotifier(c, QSocketNotifier::Read, this);
        m_connections.insert(c, {n, {}});
        connect(n, &QSocketNotifier::activated, this, [this, c] { readConnection(c); });
        readConnection(c);
    }
}

void InstanceGuard::readConnection(int Fd)
{
    auto it = m_connections.find(Fd);
    if (it == m_connections.end()) return;
    char bloco[256];
    for (;;) {
        const ssize_t n = ::recv(Fd, bloco, sizeof bloco, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (n <= 0) {
            closeConnection(Fd);
            return;
        }
        it->received.append(bloco, n);
        if (it->received.contains("RAISE")) {
            it->received.clear();
            emit raiseRequested();
            // A handler may have ended this guard's connections.
            it = m_connections.find(Fd);
            if (it == m_connections.end()) return;
        } else if (it->received.size() > 64) {
            // Kept short: only a request cut between reads is looked for.
            it->received = it->received.right(4);
        }
    }
}

void InstanceGuard::closeConnection(int Fd)
{
    const auto it = m_connections.find(Fd);
    if (it == m_connections.end()) return;
    it->notifier->setEnabled(false);
    it->notifier->deleteLater();
    m_connections.erase(it);
    ::close(Fd);
}
