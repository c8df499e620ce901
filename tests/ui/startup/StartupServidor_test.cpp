// The real start-up of a workstation whose configuration file names the
// clinic's Firebird server: it connects with the file's credentials, and a
// wrong password gives the connection-failure box with the file kept as it was.
#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "shell/uStartup.h"
#include "shell/ufrmMenuPrincipal.h"
#include "ui/support/NotifyRecorder.h"
#include "support/ServidorFirebird.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class StartupServidorFirebird : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A runtime folder of its own: the single-instance guard of this test
        // program is then not the one other start-up tests take at the same time.
        m_runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtimeDir.path()));
    }
    void TearDown() override
    {
        FreeGlobals();
        if (m_runtime.isNull()) qunsetenv("XDG_RUNTIME_DIR");
        else qputenv("XDG_RUNTIME_DIR", m_runtime);
    }

    // The configuration file the program reads (named after its executable),
    // pointing at a current database on the server with these credentials.
    QString writeIni(const QString &user, const QString &password)
    {
        TestEnv::PointAtServer(m_folder, m_server, QStringLiteral("startup-%1.fdb").arg(QCoreApplication::applicationPid()));
        GetConfig().setSystemValue(QStringLiteral("DB_VERSION"), QString::number(TConfig::kVersaoAtual));
        const QString name = GetConfig().Entry(QStringLiteral("DATABASENAME"));
        FreeGlobals();
        const QString ini = QDir(m_folder.path()).filePath(
            QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".ini"));
        m_ini = "DATABASENAME=" + name.toUtf8() + "\r\nUSERNAME=" + user.toUtf8() + "\r\nPASSWORD=" + password.toUtf8()
                + "\r\nOUTRA=mantida\r\n";
        QFile f(ini);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(m_ini);
        // The installer's mode: kept from the program folder's other users.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup);
        return ini;
    }

    TestEnv::FirebirdServer &m_server = TestEnv::FirebirdServer::Suite();
    TestEnv::ProgramFolder m_folder;
    QTemporaryDir m_runtimeDir;
    QByteArray m_runtime;
    QByteArray m_ini;
};

} // namespace

TEST_F(StartupServidorFirebird, ConnectsWithTheIniCredentials)
{
    REQUIRE_FIREBIRD_SERVER(m_server);
    NotifyRecorder recorder;
    const QString ini = writeIni(m_server.user(), m_server.password());
    QString protocolo;
    bool mainWindow = false;
    // Once the main window is up, the connection is looked at and the window closed.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *menu = qobject_cast<TfrmMenuPrincipal *>(w);
            if (!menu || !menu->isVisible()) continue;
            mainWindow = true;
            SqlQuery q(GetConfig().Conexao());
            q.exec(QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'NETWORK_PROTOCOL') FROM RDB$DATABASE"));
            protocolo = q.value(0, 0).toString();
            poll.stop();
            menu->close();
        }
    });
    poll.start(50);
    QTimer::singleShot(30000, [] { QApplication::closeAllWindows(); });
    EXPECT_EQ(Startup::Run({QStringLiteral("velmorante")}), 0);
    EXPECT_TRUE(mainWindow);
    EXPECT_EQ(protocolo, QStringLiteral("TCPv4"));
    EXPECT_TRUE(recorder.Messages().empty()) << recorder.Texts().join(u'\n').toStdString();
    // Compared without printing: the file holds the password.
    EXPECT_TRUE(readAll(ini) == m_ini);
}

TEST_F(StartupServidorFirebird, WrongPasswordShowsTheFailureBoxAndKeepsTheIni)
{
    REQUIRE_FIREBIRD_SERVER(m_server);
    NotifyRecorder recorder;
    struct Caso { const char *nome; QString user; QString password; } casos[] = {
        {"wrong password", m_server.user(), m_server.password() + QStringLiteral("-errada")},
        {"unknown user", QStringLiteral("OUTRO"), m_server.password()},
    };
    for (const Caso &c : casos) {
        const QString ini = writeIni(c.user, c.password);
        recorder.Clear();
        EXPECT_EQ(Startup::Run({QStringLiteral("velmorante")}), 1) << c.nome;
        ASSERT_EQ(recorder.Messages().size(), 1u) << c.nome;
        EXPECT_EQ(recorder.Messages()[0].request.title, QStringLiteral("Velmorante v1.0"));
        EXPECT_TRUE(recorder.Messages()[0].request.text.startsWith(Startup::ConnectionFailureText()));
        EXPECT_TRUE(readAll(ini) == m_ini) << c.nome << ": the configuration file changed";
    }
}
