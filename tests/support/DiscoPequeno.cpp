/*
 * Starts a command inside a private mount namespace where a tmpfs of fixed size covers one folder,
 * and measures or fills that disk from within. The probe and the real run share the same argument
 * builder, so a successful probe has gone through the very steps a run needs. Callers ask
 * SemDiscoPequeno first; the child then learns its folder from the environment.
 */
#include "support/DiscoPequeno.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/statvfs.h>
#include <unistd.h>

namespace TestEnv {

namespace {

// $1 is the folder and $2 the size; shift drops both, leaving the command in "$@". Exit code 97
// marks a failed mount, and exec makes the command's exit code the final one.
const char *const kMonta = "mount -t tmpfs -o size=\"$2\" tmpfs \"$1\" || exit 97; shift 2; exec \"$@\"";

// The second "sh" fills $0, so that Pasta arrives as $1 and Tamanho as $2.
QStringList ArgumentosUnshare(const QString &Pasta, qint64 Tamanho, const QStringList &Comando)
{
    // Root keeps its own user (the database's lock folder may belong to another
    // user, out of reach from a new user namespace); anyone else maps itself to root.
    return QStringList{::geteuid() == 0 ? QStringLiteral("-m") : QStringLiteral("-Urm"), QStringLiteral("sh"), QStringLiteral("-c"),
                       QString::fromLatin1(kMonta),
                       QStringLiteral("sh"), Pasta, QString::number(Tamanho)}
           + Comando;
}

} // namespace

QString SemDiscoPequeno()
{
    // Probed once per process; later calls return the kept answer.
    static const QString motivo = [] {
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        if (unshare.isEmpty()) return QStringLiteral("unshare (util-linux) não está instalado");
        QTemporaryDir d;
        QProcess p;
        p.start(unshare, ArgumentosUnshare(d.path(), 65536, {QStringLiteral("true")}));
        if (!p.waitForFinished(30000)) return QStringLiteral("unshare não terminou");
        if (p.exitCode() != 0)
            return QStringLiteral("sem namespace de usuário e montagem de tmpfs aqui: ")
                   + QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return QString();
    }();
    return motivo;
}

SaidaEstacao RodaEmDiscoPequeno(const QString &Teste, const QString &Pasta, qint64 Tamanho, const QString &Banco,
                                const QMap<QString, QString> &Ambiente)
{
    QDir().mkpath(Pasta);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMORANTE_DISCO_PEQUENO"), Pasta);
    if (!Banco.isEmpty()) env.insert(QStringLiteral("VELMORANTE_ESTACAO_BANCO"), Banco);
    // Applied last, so the caller's entries win over the inherited ones and the two above.
    for (auto it = Ambiente.begin(); it != Ambiente.end(); ++it) env.insert(it.key(), it.value());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStandardPaths::findExecutable(QStringLiteral("unshare")),
            ArgumentosUnshare(Pasta, Tamanho,
                              {QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_also_run_disabled_tests"),
                               QStringLiteral("--gtest_filter=") + Teste}));
    SaidaEstacao s;
    // When time runs out, look at terminou before trusting exitCode. unshare, sh and the test
    // replace one another by exec, so kill reaches the test itself.
    s.terminou = p.waitForFinished(180000);
    if (!s.terminou) {
        p.kill();
        p.waitForFinished();
    }
    s.exitCode = p.exitCode();
    s.saida = QString::fromLocal8Bit(p.readAllStandardOutput());
    s.erros = QString::fromLocal8Bit(p.readAllStandardError());
    return s;
}

QString PastaDiscoPequeno() { return qEnvironmentVariable("VELMORANTE_DISCO_PEQUENO"); }

qint64 Livre(const QString &Pasta)
{
    struct statvfs st {};
    if (::statvfs(QFile::encodeName(Pasta).constData(), &st) != 0) return -1;
    return qint64(st.f_bavail) * qint64(st.f_frsize);
}

// Tmpfs hands out whole pages: with 65536 bytes free and 4096-byte pages, asking for 8192 writes
// 57344 and succeeds, while asking for 5000 leaves 4096 and returns false.
bool DeixaLivre(const QString &Pasta, qint64 Quanto)
{
    const qint64 agora = Livre(Pasta);
    if (agora < Quanto) return false;
    QFile f(QDir(Pasta).filePath(QStringLiteral(".enchimento")));
    // Unbuffered, so that a full disk shows in the result of write.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray zeros(int(agora - Quanto), '\0');
    if (f.write(zeros) != zeros.size()) return false;
    f.close();
    return Livre(Pasta) == Quanto;
}

} // namespace TestEnv
