// The files that hold secrets or patients' data are created private, a file
// left open to others is reported at start-up, and a start-up that fails
// names what failed: a program folder that cannot be written, a database
// that cannot be opened (with the database client's own text).
#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "exchange/udmWebservices.h"
#include "platform/MachineSettings.h"
#include "platform/Notify.h"
#include "registries/uProtecaoSenha.h"
#include "shell/uStartup.h"
#include "support/TestEnvironment.h"

#include <algorithm>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class Recorder : public INotifySink {
public:
    NotifyButton message(const NotifyRequest &r) override
    {
        textos << r.text;
        return r.defaultButton;
    }
    void status(const QString &) override {}
    QStringList textos;
};

// The user's folders, the machine settings and the runtime folder of the
// guard in a temporary folder of the test, put back afterwards.
class Ambiente {
public:
    Ambiente()
    {
        QDir().mkpath(dir.filePath(QStringLiteral("run")));
        QFile::setPermissions(dir.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        set("XDG_RUNTIME_DIR", dir.filePath(QStringLiteral("run")));
        set("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")));
        set("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")));
        set("VELMORANTE_SETTINGS", dir.filePath(QStringLiteral("maquina/Velmorante.ini")));
    }
    ~Ambiente()
    {
        for (auto it = salvos.rbegin(); it != salvos.rend(); ++it) {
            if (it->tinha)
                qputenv(it->nome, it->valor);
            else
                qunsetenv(it->nome);
        }
    }
    QTemporaryDir dir;

private:
    struct Salvo {
        const char *nome;
        bool tinha;
        QByteArray valor;
    };
    void set(const char *nome, const QString &valor)
    {
        salvos.push_back({nome, qEnvironmentVariableIsSet(nome), qgetenv(nome)});
        qputenv(nome, QFile::encodeName(valor));
    }
    std::vector<Salvo> salvos;
};

mode_t modo(const QString &arquivo)
{
    struct stat st {};
    return ::stat(QFile::encodeName(arquivo).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(07777);
}

QString octal(mode_t m) { return QStringLiteral("%1").arg(uint(m), 4, 8, QChar(u'0')); }

QStringList arquivosSob(const QStringList &pastas)
{
    QStringList out;
    for (const QString &p : pastas) {
        QDirIterator it(p, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) out << it.next();
    }
    return out;
}

void grava(const QString &arquivo, const QByteArray &bytes)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

// The real program on a fresh program folder (the installation's database
// alone): every file and folder it makes keeps other users out, the .ini
// it creates is 0660; the machine settings made by the first stored
// password are 0660 and the user's log 0600 whatever the user's mask.
TEST(StartupArquivos, EveryFileTheProgramCreatesKeepsOtherUsersOut)
{
    Ambiente ambiente;
    TestEnv::ProgramFolder folder;
    FreeGlobals();
    QFile::remove(folder.iniPath());
    const QStringList pastas = {folder.path(), ambiente.dir.path()};
    const QStringList existentes = arquivosSob(pastas);
    const QSet<QString> antes(existentes.begin(), existentes.end());

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("FIREBIRD"));
    p.setProcessEnvironment(env);
    // A group of its own for the program folder, where the user may give one (root may give any).
    if (::getuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(folder.path()).constData(), uid_t(-1), gid_t(65534)), 0);
    }
    // The child inherits a mask that lets everyone read: the program's own keeps them out.
    const mode_t mascaraDoTeste = ::umask(022);
    p.start(TestEnv::BinaryDir() + QStringLiteral("/bin/velmorante"), {});
    ::umask(mascaraDoTeste);
    ASSERT_TRUE(p.waitForStarted(10000));
    EXPECT_FALSE(p.waitForFinished(4000)) << p.readAllStandardError().toStdString();

    // Looked at while it runs (the guard's files exist only then) and after it ends.
    const QString engine = QDir(folder.path()).filePath(QStringLiteral("firebird/"));
    auto novosPrivados = [&](const char *quando) {
        QStringList novos;
        for (const QString &arquivo : arquivosSob(pastas)) {
            // The engine's root holds links to the system's own files and copies of them.
            if (antes.contains(arquivo) || arquivo.startsWith(engine)) continue;
            novos << QFileInfo(arquivo).fileName();
            EXPECT_EQ(modo(arquivo) & S_IRWXO, 0u) << quando << ": " << arquivo.toStdString() << " " << octal(modo(arquivo)).toStdString();
        }
        return novos;
    };
    const QStringList enquantoRoda = novosPrivados("running");
    EXPECT_TRUE(enquantoRoda.contains(QStringLiteral("velmorante.ini"))) << enquantoRoda.join(u' ').toStdString();
    EXPECT_TRUE(std::any_of(enquantoRoda.begin(), enquantoRoda.end(), [](const QString &n) { return n.contains(QStringLiteral(".copy-")); }))
        << "the guard's file of the running copy: " << enquantoRoda.join(u' ').toStdString();
    p.terminate();
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished(10000);
    }
    novosPrivados("ended");
    ASSERT_TRUE(QFileInfo::exists(folder.iniPath()));
    EXPECT_EQ(octal(modo(folder.iniPath())), QStringLiteral("0660"));
    // Its group is the program folder's: the users of the installation share it.
    EXPECT_EQ(QFileInfo(folder.iniPath()).groupId(), QFileInfo(folder.path()).groupId());

    // In this process the user's mask is whatever the test runner has.
    const mode_t mascara = ::umask(022);
    ProtecaoSenha::Proteger(QStringLiteral("segredo"));
    EXPECT_EQ(octal(modo(MachineSettings::fileName())), QStringLiteral("0660")) << MachineSettings::fileName().toStdString();
    ASSERT_TRUE(TdmWebservices::AnexarAoArquivo(TdmWebservices::ArquivoLogPadrao(), {QStringLiteral("linha")}));
    EXPECT_EQ(octal(modo(TdmWebservices::ArquivoLogPadrao())), QStringLiteral("0600"));
    ::umask(mascara);
}

// A file of secrets or patients' data left open to others is named, with
// its mode, in one box at start-up.
TEST(StartupArquivos, FilesOpenToOthersAreNamedOnceAtStartUp)
{
    Ambiente ambiente;
    auto recorder = std::make_shared<Recorder>();
    auto anterior = Notify::install(recorder);
    TestEnv::ProgramFolder folder;
    ASSERT_TRUE(MachineSettings::setValue(QStringLiteral("Instalacao"), QStringLiteral("Outra"), 1));
    ASSERT_TRUE(TdmWebservices::AnexarAoArquivo(TdmWebservices::ArquivoLogPadrao(), {QStringLiteral("linha")}));
    FreeGlobals();
    QFile::setPermissions(MachineSettings::fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(TdmWebservices::ArquivoLogPadrao(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    QFile::setPermissions(folder.iniPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    // Viewer mode with a file that is no message ends at once.
    const QString nota = ambiente.dir.filePath(QStringLiteral("nota.txt"));
    grava(nota, "nada");

    EXPECT_EQ(Startup::Run({QStringLiteral("velmorante"), nota}), 0);
    ASSERT_EQ(recorder->textos.size(), 2) << recorder->textos.join(u'\n').toStdString();
    const QString aviso = recorder->textos.first();
    EXPECT_TRUE(aviso.contains(QDir::toNativeSeparators(MachineSettings::fileName()) + QStringLiteral(" (modo 0644)")))
        << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QDir::toNativeSeparators(TdmWebservices::ArquivoLogPadrao()) + QStringLiteral(" (modo 0640)")))
        << aviso.toStdString();
    EXPECT_FALSE(aviso.contains(folder.iniPath())) << "0660 is the .ini's own mode";

    // Put right, nothing is said.
    QFile::setPermissions(MachineSettings::fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    QFile::setPermissions(TdmWebservices::ArquivoLogPadrao(), QFile::ReadOwner | QFile::WriteOwner);
    recorder->textos.clear();
    EXPECT_EQ(Startup::Run({QStringLiteral("velmorante"), nota}), 0);
    EXPECT_EQ(recorder->textos.size(), 1) << recorder->textos.join(u'\n').toStdString();
    Notify::install(anterior);
}

// A database file that cannot be opened: the box keeps its possible causes
// and adds the database client's own text, which names the file.
TEST(StartupArquivos, ADatabaseThatCannotBeOpenedSaysWhy)
{
    Ambiente ambiente;
    auto recorder = std::make_shared<Recorder>();
    auto anterior = Notify::install(recorder);
    TestEnv::ProgramFolder folder;
    FreeGlobals();
    const QString falso = QDir(folder.path()).filePath(QStringLiteral("FALSO.FDB"));
    grava(falso, QByteArray(8192, 'x'));
    // The configuration file is named after the running program.
    const QString ini = QDir(folder.path()).filePath(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
                                                     + QStringLiteral(".ini"));
    grava(ini, "DATABASENAME=" + QFile::encodeName(falso) + "\r\n");

    EXPECT_EQ(Startup::Run({QStringLiteral("velmorante")}), 1);
    ASSERT_EQ(recorder->textos.size(), 1);
    const QString texto = recorder->textos.first();
    EXPECT_TRUE(texto.startsWith(Startup::ConnectionFailureText() + QStringLiteral("\n\nMotivo informado:\n"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(falso)) << texto.toStdString();
    Notify::install(anterior);
}

// Run by the test below inside a mount namespace where the program folder is read-only.
TEST(StartupArquivos, FilhoNaPastaSomenteLeitura)
{
    if (qEnvironmentVariable("VELMORANTE_TESTE_FILHO") != QLatin1String("pasta-somente-leitura"))
        GTEST_SKIP() << "run by StartupArquivos.AReadOnlyProgramFolderSaysItCannotBeWritten";
    auto recorder = std::make_shared<Recorder>();
    Notify::install(recorder);
    const int rc = Startup::Run({QStringLiteral("velmorante")});
    printf("RC=%d\n", rc);
    for (const QString &t : recorder->textos) printf("CAIXA=%s\n", t.simplified().toUtf8().constData());
    fflush(stdout);
}

TEST(StartupArquivos, AReadOnlyProgramFolderSaysItCannotBeWritten)
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty()) GTEST_SKIP() << "no unshare: a read-only mount cannot be made here";
    Ambiente ambiente;
    QTemporaryDir pasta;
    grava(pasta.filePath(QStringLiteral("velmorante.ini")), "DATABASENAME=TISS.FDB\r\n");
    // Root writes through any mode: the folder is made read-only by a mount
    // in a namespace of the child's own.
    const QString script = QStringLiteral("mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && shift && exec \"$@\"");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMORANTE_HOME"), pasta.path());
    env.insert(QStringLiteral("VELMORANTE_TESTE_FILHO"), QStringLiteral("pasta-somente-leitura"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(unshare, {QStringLiteral("-Urm"), QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"), pasta.path(),
                      QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=StartupArquivos.FilhoNaPastaSomenteLeitura")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    const QString erros = QString::fromUtf8(p.readAllStandardError());
    if (!saida.contains(QStringLiteral("RC=")) && erros.contains(QStringLiteral("unshare")))
        GTEST_SKIP() << "no user and mount namespace here: " << erros.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("RC=1"))) << saida.toStdString() << erros.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("CAIXA=A pasta do programa %1 não pode ser gravada").arg(pasta.path())))
        << saida.toStdString();
    EXPECT_FALSE(saida.contains(QStringLiteral("Não consegui me conectar"))) << saida.toStdString();
}
