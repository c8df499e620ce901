/*
 * Controls a Firebird server through a script and learns about it from small text files in its
 * folder. A server is either started here and stopped by the destructor, or found already running
 * and left alone. After the start, load() reads port and credentials, from which database names
 * and login parameters are built. Failures are kept as text in the object, so callers check
 * usable() or the error before they connect. The remaining code points this process or its child
 * processes at that server.
 */
#include "support/ServidorFirebird.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>
#include <spawn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace TestEnv {

namespace {

// A missing file and an empty one look the same to callers: both give an empty string.
QString readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// Started without a shell: the arguments are never parsed as a command.
int runScript(const QString &verb, const QString &folder)
{
    const QByteArray script = QFile::encodeName(QStringLiteral(VELMORANTE_SOURCE_DIR "/scripts/fbserver"));
    const QByteArray v = verb.toLatin1();
    const QByteArray f = QFile::encodeName(folder);
    char *argv[] = {const_cast<char *>(script.constData()), const_cast<char *>(v.constData()),
                    const_cast<char *>(f.constData()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, script.constData(), nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    // A signal can interrupt the wait, so it is repeated; giving up would leave the child
    // uncollected and its result unknown.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    // A script ended by a signal has no exit code and gives -1, as a failed spawn does. Only 0
    // counts as success in script().
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool alive(const QString &folder)
{
    bool ok = false;
    const qint64 pid = readText(folder + QStringLiteral("/pid")).toLongLong(&ok);
    // Signal 0 sends nothing and only tests whether the process can be signalled. The pid must be
    // positive because 0 and negative values address process groups.
    return ok && pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

} // namespace

void FirebirdServer::load()
{
    m_absent = readText(m_folder + QStringLiteral("/absent"));
    // A server marked absent has no port or credentials to read, and stopping here keeps that from
    // being reported as an error.
    if (absent()) return;
    m_port = readText(m_folder + QStringLiteral("/port")).toInt();
    for (const QString &line : readText(m_folder + QStringLiteral("/credentials")).split(u'\n')) {
        // The numbers are the prefix lengths, 5 for "USER=" and 9 for "PASSWORD=", so a value may
        // itself contain an equals sign.
        if (line.startsWith(QLatin1String("USER="))) m_user = line.mid(5);
        if (line.startsWith(QLatin1String("PASSWORD="))) m_password = line.mid(9);
    }
    if (m_port <= 0 || m_user.isEmpty() || m_password.isEmpty())
        m_error = QStringLiteral("O servidor de teste em %1 não deixou porta e usuário").arg(m_folder);
}

bool FirebirdServer::script(const QString &verb)
{
    const int rc = runScript(verb, m_folder);
    if (rc != 0) {
        m_error = QStringLiteral("scripts/fbserver %1 %2 terminou com %3").arg(verb, m_folder).arg(rc);
        return false;
    }
    return true;
}

std::unique_ptr<FirebirdServer> FirebirdServer::StartOwn()
{
    std::unique_ptr<FirebirdServer> s(new FirebirdServer);
    s->m_tmp = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/velmorante-fbserver-XXXXXX"));
    s->m_folder = s->m_tmp->path() + QStringLiteral("/root");
    // Set before the start, so the destructor runs the stop script even when the start failed
    // partway.
    s->m_owned = true;
    // The object is returned even after a failure, with the reason in error(), so the pointer is
    // not null.
    if (s->script(QStringLiteral("start"))) s->load();
    return s;
}

FirebirdServer &FirebirdServer::Suite()
{
    // The choice is made once per process, on the first call. A folder with an absent marker or a
    // live pid is adopted with m_owned left false, so its server is not stopped here; otherwise a
    // new one is started.
    static std::unique_ptr<FirebirdServer> suite = [] {
        const QString env = qEnvironmentVariable("VELMORANTE_FBSERVER");
        const QString folder = env.isEmpty() ? BinaryDir() + QStringLiteral("/fbserver") : env;
        if (QFileInfo::exists(folder + QStringLiteral("/absent")) || alive(folder)) {
            std::unique_ptr<FirebirdServer> s(new FirebirdServer);
            s->m_folder = folder;
            s->load();
            return s;
        }
        return StartOwn();
    }();
    return *suite;
}

FirebirdServer::~FirebirdServer()
{
    // Members are destroyed after this body, so the temporary folder still exists while the script
    // stops the server in it.
    if (m_owned) runScript(QStringLiteral("stop"), m_folder);
}

QString FirebirdServer::databaseName(const QString &file) const
{
    // With port 3051, folder /tmp/fb and file a.fdb this gives
    // "localhost/3051:/tmp/fb/data/a.fdb". Folder and file are filled in by one call, so a percent
    // sign in the folder is not taken for a placeholder.
    return QStringLiteral("localhost/%1:%2/data/%3").arg(m_port).arg(m_folder, file);
}

ConnectionParams FirebirdServer::params(const QString &file) const
{
    ConnectionParams p;
    p.database = databaseName(file);
    p.user = m_user;
    p.password = m_password;
    return p;
}

QString FirebirdServer::FreshDatabase(const QString &file) const
{
    // The namespace must be named, since the member function hides the free function with the same
    // name.
    TestEnv::FreshDatabase(m_folder + QStringLiteral("/data"), file);
    return databaseName(file);
}

bool FirebirdServer::kill() { return script(QStringLiteral("kill")); }
// Port and credentials are not read again, so names handed out earlier stay valid only because the
// script keeps them.
bool FirebirdServer::restart() { return script(QStringLiteral("restart")); }

void PointAtServer(ProgramFolder &folder, const FirebirdServer &server, const QString &file)
{
    // The folder's own database, with what the test stored in it so far, is
    // copied onto the server once the embedded connection let it go.
    FreeGlobals();
    const QString target = server.folder() + QStringLiteral("/data/") + file;
    // QFile::copy() refuses to overwrite, so a copy left by an earlier test has to go first.
    QFile::remove(target);
    if (!QFile::copy(folder.databasePath(), target)) throw std::runtime_error("cannot copy the database onto the server");
    const QString name = server.databaseName(file);
    {
        // The inner block closes the file, which flushes it before ReadConfigFile() reads it
        // below.
        QFile ini(folder.iniPath());
        if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write the configuration file");
        ini.write("DATABASENAME=" + name.toUtf8() + "\r\nUSERNAME=" + server.user().toUtf8() + "\r\nPASSWORD="
                  + server.password().toUtf8() + "\r\n");
    }
    TConfig &cfg = GetConfig();
    cfg.ReadConfigFile(folder.iniPath());
    cfg.ConfigurarConexao();
    cfg.Conexao().open();
}

EstacoesNoServidor::EstacoesNoServidor(const FirebirdServer &server)
{
    // The settings reach the disk when this local object is destroyed, so the file is there before
    // a child process can start.
    QSettings s(m_dir.filePath(QStringLiteral("machine-settings.ini")), QSettings::IniFormat);
    s.setValue(QStringLiteral("Database/AdminPassword"), server.password());
}

QMap<QString, QString> EstacoesNoServidor::ambiente() const
{
    // Meant for the Ambiente argument of RodaEstacoes(), where it replaces an inherited value in
    // the children and leaves this process as it is. The folder goes with this object, which must
    // therefore outlive them.
    return {{QStringLiteral("VELMORANTE_TEST_OUTPUT"), m_dir.path()}};
}

} // namespace TestEnv
