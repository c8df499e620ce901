// The schema-upgrade window as the clerk meets it: "Atualizar" clicked on an
// older database, the box it ends with and the error file in the program folder.
#include "core/DMP_Atualiza.h"
#include "core/uConfig.h"
#include "core/uCriaBanco.h"
#include "core/uGlobal.h"
#include "platform/Connection.h"
#include "platform/MachineSettings.h"
#include "platform/Shell.h"
#include "shell/ufrmAtualizaBD.h"
#include "support/EstacoesTeste.h"
#include "support/TestEnvironment.h"
#include "ui/support/NotifyRecorder.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace {

// Machine settings of this test alone, with the support address given.
class EmailDeSuporte {
public:
    explicit EmailDeSuporte(const QString &email) : m_antes(qgetenv("VELMORANTE_SETTINGS"))
    {
        qputenv("VELMORANTE_SETTINGS", QFile::encodeName(m_dir.filePath(QStringLiteral("machine.ini"))));
        MachineSettings::setValue(QStringLiteral("Instalacao"), QStringLiteral("EmailSuporte"), email);
    }
    ~EmailDeSuporte()
    {
        if (m_antes.isNull()) qunsetenv("VELMORANTE_SETTINGS");
        else qputenv("VELMORANTE_SETTINGS", m_antes);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_antes;
};

class AtualizaBD : public ::testing::Test {
protected:
    AtualizaBD() : m_reinicia(TfrmAtualizaBD::ReiniciarAplicacao())
    {
        TfrmAtualizaBD::ReiniciarAplicacao() = [this] { ++reinicios; };
    }
    ~AtualizaBD() override { TfrmAtualizaBD::ReiniciarAplicacao() = m_reinicia; }

    // The program folder's database replaced by the installation's, at 1000,
    // with the statements given run on it first.
    void BancoDaInstalacao(const QStringList &antes)
    {
        GetConfig().Conexao().close();
        ASSERT_TRUE(QFile::remove(folder.databasePath()));
        ConnectionParams p;
        p.database = folder.databasePath();
        CreateInstallationDatabase(p);
        Connection c;
        c.setParams(p);
        c.open();
        for (const QString &sql : antes) c.executeImmediate(sql);
        c.close();
        GetConfig().Conexao().open();
    }
    // The window shown and "Atualizar" clicked.
    void Atualiza()
    {
        TfrmAtualizaBD w;
        w.show();
        QApplication::processEvents();
        QPushButton *b = w.findChild<QPushButton *>(QStringLiteral("Button1"));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        versaoFinal = w.DM()->LerVersao();
    }
    QString ArquivoErros() const
    {
        return QDir(folder.path()).filePath(TDM_Atualiza::NomeArquivoErros(QDate::currentDate()));
    }

    TestEnv::ProgramFolder folder;
    NotifyRecorder notify;
    int reinicios = 0;
    int versaoFinal = 0;

private:
    std::function<void()> m_reinicia;
};

const QString kSemRegistro =
    QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, ATIVO) VALUES (0, '000000', '%1', 'SEM REGISTRO', 'S')");
const QString kInicioErros = QStringLiteral("Ocorreram alguns erros durante a conversão que não puderam ser corrigidos \r\n"
                                            "automaticamente. Retorne os backups do programa e do arquivo para voltar a \r\n"
                                            "utilização normal do Velmorante.\r\n\r\n");
} // namespace

// Two insurers without a register: the upgrade ends current and restarts the
// program; the two refused statements go to the error file in the program
// folder as information, and the box names it.
TEST_F(AtualizaBD, TwoInsurersWithoutRegisterEndInSuccessWithTheErrorFileInTheProgramFolder)
{
    BancoDaInstalacao({kSemRegistro.arg(QStringLiteral("11222333000181")), kSemRegistro.arg(QStringLiteral("44555666000199"))});
    Atualiza();
    EXPECT_EQ(versaoFinal, TDM_Atualiza::kVersaoAtual);
    EXPECT_EQ(reinicios, 1);
    ASSERT_EQ(notify.Messages().size(), 1u) << notify.Texts().join(u'\n').toStdString();
    EXPECT_EQ(notify.Texts()[0], QStringLiteral("As atualizações foram feitas com sucesso, a aplicação será reiniciada.\r\n\r\n"
                                                "Os avisos da conversão foram gravados no arquivo %1.")
                                     .arg(QDir::toNativeSeparators(ArquivoErros())));
    QFile f(ArquivoErros());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    EXPECT_TRUE(texto.startsWith("INFORMACAO: "));
    EXPECT_EQ(texto.count("VERSAO: "), 2);
    EXPECT_TRUE(texto.contains("VERSAO: 1017\r\n"));
    EXPECT_TRUE(texto.contains("VERSAO: 1020\r\n"));
}

// A program folder mounted read-only (root writes through any mode): the
// failed upgrade's box says the file could not be written and names it.
TEST_F(AtualizaBD, AReadOnlyProgramFolderIsNamedInTheErrorBox)
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty()) GTEST_SKIP() << "no unshare: a read-only mount cannot be made here";
    BancoDaInstalacao({QStringLiteral("CREATE TABLE RECURSO_GUIA (X INTEGER)")});
    GetConfig().Conexao().close();
    QTemporaryDir pasta;
    {
        // The database stays writable outside the folder.
        QFile ini(QDir(pasta.path()).filePath(QStringLiteral("velmorante.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("DATABASENAME=" + QFile::encodeName(folder.databasePath()) + "\r\n");
    }
    const QString script = QStringLiteral("mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && shift && exec \"$@\"");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMORANTE_HOME"), pasta.path());
    env.insert(QStringLiteral("VELMORANTE_ESTACAO_BANCO"), folder.databasePath());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    // Root keeps its own user (the engine's lock folder is root's); anyone else maps itself to root.
    p.start(unshare, {::geteuid() == 0 ? QStringLiteral("-m") : QStringLiteral("-Urm"), QStringLiteral("sh"), QStringLiteral("-c"),
                      script, QStringLiteral("sh"), pasta.path(), QCoreApplication::applicationFilePath(),
                      QStringLiteral("--gtest_also_run_disabled_tests"),
                      QStringLiteral("--gtest_filter=AtualizaBDPastaSomenteLeitura.DISABLED_Atualiza")});
    ASSERT_TRUE(p.waitForFinished(120000));
    GetConfig().Conexao().open();
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    const QString erros = QString::fromUtf8(p.readAllStandardError());
    if (!saida.contains(QStringLiteral("CAIXAS=")) && erros.contains(QStringLiteral("unshare")))
        GTEST_SKIP() << "no mount namespace here: " << erros.toStdString();
    const QString arquivo = QDir::toNativeSeparators(QDir(pasta.path()).filePath(TDM_Atualiza::NomeArquivoErros(QDate::currentDate())));
    EXPECT_TRUE(saida.contains(QStringLiteral("CAIXAS=1"))) << saida.toStdString() << erros.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("CAIXA=") + kInicioErros.simplified() + QStringLiteral(" Não foi possível gravar o arquivo ")
                               + arquivo))
        << saida.toStdString();
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST(AtualizaBDPastaSomenteLeitura, DISABLED_Atualiza)
{
    if (qEnvironmentVariable("VELMORANTE_ESTACAO_BANCO").isEmpty()) GTEST_SKIP();
    // The program folder's own configuration, which names the database outside it.
    TConfig &cfg = GetConfig();
    cfg.ReadConfigFile(QDir(Shell::programFolder()).filePath(QStringLiteral("velmorante.ini")));
    cfg.ConfigurarConexao();
    cfg.Conexao().open();
    NotifyRecorder notify;
    const auto reinicia = TfrmAtualizaBD::ReiniciarAplicacao();
    TfrmAtualizaBD::ReiniciarAplicacao() = [] {};
    {
        TfrmAtualizaBD w;
        w.show();
        QApplication::processEvents();
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    }
    TfrmAtualizaBD::ReiniciarAplicacao() = reinicia;
    std::printf("CAIXAS=%d\n", int(notify.Texts().size()));
    for (const QString &t : notify.Texts()) std::printf("CAIXA=%s\n", t.simplified().toUtf8().constData());
    std::fflush(stdout);
    cfg.Conexao().close();
}

// The same success when the information cannot be written: the box says the
// upgrade ended and names the file it could not write; the program restarts.
TEST_F(AtualizaBD, AnUnwritableInformationFileIsNamedInTheSuccessBox)
{
    for (int d : {0, 1})
        ASSERT_TRUE(QDir(folder.path()).mkpath(TDM_Atualiza::NomeArquivoErros(QDate::currentDate().addDays(d))));
    BancoDaInstalacao({kSemRegistro.arg(QStringLiteral("11222333000181")), kSemRegistro.arg(QStringLiteral("44555666000199"))});
    Atualiza();
    EXPECT_EQ(versaoFinal, TDM_Atualiza::kVersaoAtual);
    EXPECT_EQ(reinicios, 1);
    ASSERT_EQ(notify.Messages().size(), 1u) << notify.Texts().join(u'\n').toStdString();
    const QString texto = notify.Texts()[0];
    EXPECT_TRUE(texto.startsWith(QStringLiteral("As atualizações foram feitas com sucesso, a aplicação será reiniciada.\r\n\r\n"
                                                "Não foi possível gravar o arquivo %1")
                                     .arg(QDir::toNativeSeparators(ArquivoErros()))))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("foram gravados")));
}

// Any other failure ends with the error box: the file by its full path, the
// support address when there is one, and never an empty one.
TEST_F(AtualizaBD, AnotherFailureEndsWithTheErrorBoxNamingTheFileByItsPath)
{
    struct Caso { const char *email; QString fim; } casos[] = {
        {"suporte@clinica.example", QStringLiteral("Por favor envie o arquivo %1 para o \r\nemail suporte@clinica.example.  Em breve a VANTU entrará em contato.")},
        {"", QStringLiteral("Os erros foram gravados no arquivo %1.")},
    };
    for (const Caso &c : casos) {
        EmailDeSuporte email(QString::fromUtf8(c.email));
        notify.Clear();
        QFile::remove(ArquivoErros());
        BancoDaInstalacao({QStringLiteral("CREATE TABLE RECURSO_GUIA (X INTEGER)")});
        Atualiza();
        EXPECT_EQ(reinicios, 0);
        ASSERT_EQ(notify.Messages().size(), 1u) << c.email;
        EXPECT_EQ(notify.Messages()[0].request.title, QStringLiteral("ERROS DURANTE A CONVERSÃO"));
        const QString texto = notify.Texts()[0];
        EXPECT_EQ(texto, kInicioErros + c.fim.arg(QDir::toNativeSeparators(ArquivoErros()))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("email .")));
        QFile f(ArquivoErros());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.email;
        EXPECT_TRUE(f.readAll().startsWith("VERSAO: 1004\r\n"));
    }
}

// The program folder cannot take the file: the box says so and names it.
TEST_F(AtualizaBD, AnUnwritableErrorFileIsNamedInTheBox)
{
    // A folder where the file should go; today's and tomorrow's, in case the day turns.
    for (int d : {0, 1})
        ASSERT_TRUE(QDir(folder.path()).mkpath(TDM_Atualiza::NomeArquivoErros(QDate::currentDate().addDays(d))));
    BancoDaInstalacao({QStringLiteral("CREATE TABLE RECURSO_GUIA (X INTEGER)")});
    Atualiza();
    ASSERT_EQ(notify.Messages().size(), 1u);
    const QString texto = notify.Texts()[0];
    EXPECT_TRUE(texto.startsWith(kInicioErros + QStringLiteral("Não foi possível gravar o arquivo %1")
                                                    .arg(QDir::toNativeSeparators(ArquivoErros()))))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Por favor envie")));
}
