#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "shell/uStartup.h"
#include "platform/InstanceGuard.h"
#include "platform/Notify.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {
class Recorder : public INotifySink {
public:
    NotifyButton message(const NotifyRequest &r) override
    {
        boxes.push_back(r);
        return r.defaultButton;
    }
    void status(const QString &) override {}
    std::vector<NotifyRequest> boxes;
};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
} // namespace

// One test: start-up takes the single-instance guard of this test program.
TEST(Startup, FailureBoxAndViewerMode)
{
    auto recorder = std::make_shared<Recorder>();
    auto previous = Notify::install(recorder);
    TestEnv::ProgramFolder folder;
    FreeGlobals();
    // The program reads the configuration file named after its own executable.
    const QString iniPath = QDir(folder.path()).filePath(
        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".ini"));

    // A database that cannot be opened: the failure box, and the file written back as it was.
    struct Case { const char *name; QByteArray ini; };
    const Case cases[] = {
        {"missing database", "DATABASENAME=/nao/existe/TISS.FDB\r\nPASSWORD=errada\r\nOUTRA=x\r\n"},
        {"empty name", "DATABASENAME=\r\n"},
        {"malformed file", QByteArray("\x01\x02 lixo sem igual\n\xff\xfe", 20)},
    };
    for (const Case &c : cases) {
        writeAll(iniPath, c.ini);
        recorder->boxes.clear();
        EXPECT_EQ(Startup::Run({QStringLiteral("velmorante")}), 1) << c.name;
        ASSERT_EQ(recorder->boxes.size(), 1u) << c.name;
        EXPECT_EQ(recorder->boxes[0].title, QStringLiteral("Velmorante v1.0"));
        EXPECT_TRUE(recorder->boxes[0].text.startsWith(QStringLiteral("Não consegui me conectar ao banco de dados.")));
        EXPECT_EQ(readAll(iniPath), c.ini) << c.name;
    }

    // A file not a Firebird database.
    writeAll(iniPath, "DATABASENAME=" + QFile::encodeName(iniPath) + "\r\n");
    recorder->boxes.clear();
    EXPECT_EQ(Startup::Run({QStringLiteral("velmorante")}), 1);
    EXPECT_EQ(recorder->boxes.size(), 1u);

    // Viewer mode with a file that is not a TISS message says why and ends.
    writeAll(iniPath, "DATABASENAME=TISS.FDB\r\n");
    recorder->boxes.clear();
    EXPECT_EQ(Startup::Run({QStringLiteral("velmorante"), iniPath}), 0);
    ASSERT_EQ(recorder->boxes.size(), 1u);
    EXPECT_TRUE(recorder->boxes[0].text.contains(QStringLiteral("não é um arquivo XML")));
    Notify::install(previous);
}

// The real program on a current database starts, keeps running, and ends
// cleanly on SIGTERM (a session logout): the database is closed and the
// configuration file written back as it was.
TEST(Startup, ProgramStartsOnCurrentDatabase)
{
    QByteArray ini;
    QString home;
    {
        TestEnv::ProgramFolder folder;
        GetConfig().setSystemValue(QStringLiteral("DB_VERSION"), QString::number(TConfig::kVersaoAtual));
        FreeGlobals();
        home = folder.path();
        ini = "DATABASENAME=TISS.FDB\r\nDESCONHECIDA=mantida\r\n";
        writeAll(QDir(home).filePath(QStringLiteral("velmorante.ini")), ini);

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELMORANTE_HOME"), home);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("FIREBIRD"));
        p.setProcessEnvironment(env);
        p.start(TestEnv::BinaryDir() + QStringLiteral("/bin/velmorante"), {});
        ASSERT_TRUE(p.waitForStarted(10000));
        EXPECT_FALSE(p.waitForFinished(3000)) << p.readAllStandardError().toStdString();
        p.terminate();
        const bool ended = p.waitForFinished(20000);
        EXPECT_TRUE(ended);
        if (!ended) {
            p.kill();
            p.waitForFinished(10000);
        } else {
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        }
        EXPECT_EQ(readAll(QDir(home).filePath(QStringLiteral("velmorante.ini"))), ini);
    }
}

// A viewer started while no copy runs holds the registration: a later start
// is refused and brings the viewer's window to the front.
TEST(Startup, ViewerHoldingTheRegistrationComesToTheFrontWhenStartedAgain)
{
    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("velmorante"));
    InstanceGuard viewer(exe);
    ASSERT_FALSE(viewer.CheckPreviousInstance());
    Startup::AtendePedidoDeFrente(viewer);
    QDialog janela;
    janela.showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(janela.isMinimized());

    InstanceGuard segundo(exe);
    EXPECT_TRUE(segundo.CheckPreviousInstance());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !janela.isMinimized(); }, 5000));
}
