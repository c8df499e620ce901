// The update window and the TUSS table import assistant against an HTTPS
// server on 127.0.0.1 (a test CA made at set-up) that serves version texts
// and signed ZIP packages; the main window's new-version link and its TUSS
// question. Program files are small test programs whose version notes give
// 1.8.0.78, 1.8.0.80, 1.0.0.9 and 1.0.0.10, copied into scratch folders.
#include "ui/support/ModalHelper.h"
#include "ui/support/NotifyRecorder.h"
#include "ui/support/Screenshot.h"

#include "core/UpdateChecker.h"
#include "core/VerInfo.h"
#include "core/uClienteAtualizacao.h"
#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "shell/CheckUpdatePrograms.h"
#include "shell/ITTPMNT_ASSISTENTE_IMPORTA_TUSS.h"
#include "shell/SYSPMNT_VELMOR_SENHA.h"
#include "shell/ufrmAtualizaBD.h"
#include "shell/ufrmMenuPrincipal.h"
#include "shell/ufrmMenuProgramas.h"
#include "shell/uStartup.h"
#include "platform/MachineSettings.h"
#include "support/MemoriaResidente.h"
#include "support/ServidorAtualizacaoTeste.h"
#include "ui/menu/MenuTestSupport.h"
#include "support/TestEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QProgressBar>
#include <QTimer>
#include <gtest/gtest.h>

using TestEnv::EntradaZip;
using TestEnv::ServidorAtualizacao;

namespace {

const QByteArray kLogin = "/sos_novo/speedlogincli.php?";

QString grava(const QString &arquivo, const QByteArray &dados, bool executavel = false)
{
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(dados);
    f.close();
    if (executavel) f.setPermissions(f.permissions() | QFile::ExeOwner);
    return arquivo;
}

// A package of noise that does not shrink when zipped.
QByteArray ruido(qsizetype n, quint32 x = 2463534242u)
{
    QByteArray r(n, Qt::Uninitialized);
    for (char &c : r) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x);
    }
    return r;
}

bool esperaArquivo(const QString &arquivo, int ms = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(arquivo) && t.elapsed() < ms) QTest::qWait(50);
    return QFileInfo::exists(arquivo);
}

// The restart and the end of the program, recorded instead of done.
class Ganchos {
public:
    Ganchos()
        : m_reinicia(TfrmAtualizaBD::ReiniciarAplicacao()), m_encerra(TfrmCheckUpdate::EncerrarAplicacao())
    {
        TfrmAtualizaBD::ReiniciarAplicacao() = [this] { ++reinicios; };
        TfrmCheckUpdate::EncerrarAplicacao() = [this] { ++encerramentos; };
    }
    ~Ganchos()
    {
        TfrmAtualizaBD::ReiniciarAplicacao() = m_reinicia;
        TfrmCheckUpdate::EncerrarAplicacao() = m_encerra;
    }
    int reinicios = 0;
    int encerramentos = 0;

private:
    std::function<void()> m_reinicia, m_encerra;
};

class Atualizacao : public ::testing::Test {
protected:
    QString texto(TfrmCheckUpdate &w, const char *nome) { return w.findChild<QLabel *>(QString::fromLatin1(nome))->text(); }
    QPushButton *botao(TfrmCheckUpdate &w) { return w.findChild<QPushButton *>(QStringLiteral("btnBaixar")); }
    QString programa(const QString &nome, const QString &versao = QStringLiteral("1.8.0.78"))
    {
        return grava(pasta.filePath(nome), ServidorAtualizacao::Conteudo(ServidorAtualizacao::ProgramaTeste(versao)), true);
    }
    // The window shown and its update button clicked, as the user does.
    void clica(TfrmCheckUpdate &w)
    {
        ASSERT_TRUE(botao(w)->isVisible());
        QTest::mouseClick(botao(w), Qt::LeftButton);
    }
    void esperaEstadoDeErro(TfrmCheckUpdate &w, const char *caso)
    {
        EXPECT_EQ(texto(w, "lblStatusVersao"), QStringLiteral("Desatualizado")) << caso;
        EXPECT_EQ(texto(w, "lbl1"), QStringLiteral("Erro ao tentar atualizar!")) << caso;
        EXPECT_EQ(botao(w)->text(), QStringLiteral("Atualizar pelo Site")) << caso;
        EXPECT_EQ(botao(w)->property("Tag").toInt(), 1) << caso;
        EXPECT_TRUE(botao(w)->isEnabled()) << caso;
    }

    TestEnv::ProgramFolder folder;
    NotifyRecorder notify;
    ServidorAtualizacao servidor;
    QTemporaryDir pasta;
    Ganchos ganchos;
};

} // namespace

TEST_F(Atualizacao, WindowShowsBothVersionsAndOffersOnlyANewerOne)
{
    const QString outro = programa(QStringLiteral("outro"));
    struct Caso { const char *publicado, *status, *foto; bool botao, ok, alerta; } casos[] = {
        {"1.8.0.9", "Aplicativo Atualizado!", "update-window-up-to-date", false, true, false},
        {"1.8.0.80", "Nova Versão Disponível!", "update-window-new-version", true, false, true},
        {"versão nova", "Aplicativo Atualizado!", nullptr, false, true, false},
        {nullptr, "#falha na conexão", "update-window-no-connection", false, true, false},
    };
    for (const Caso &c : casos) {
        servidor.respostas.clear();
        if (c.publicado) servidor.publica("/programas/info/OUTRO.info", c.publicado);
        TfrmCheckUpdate w(nullptr, outro);
        w.show();
        QApplication::processEvents();
        EXPECT_EQ(texto(w, "lblPrograma"), AppTitle());
        EXPECT_EQ(texto(w, "lblVersao"), QStringLiteral("Versão do aplicativo\n1.8.0.78"));
        EXPECT_EQ(texto(w, "lblStatusVersao"), QString::fromUtf8(c.status)) << c.status;
        EXPECT_EQ(botao(w)->isVisible(), c.botao) << c.status;
        if (c.botao) {
            EXPECT_EQ(botao(w)->text(), QStringLiteral("Atualizar para (1.8.0.80)"));
        }
        EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("imgOk"))->isVisible(), c.ok) << c.status;
        EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("imgAlert"))->isVisible(), c.alerta) << c.status;
        if (c.foto) FotoTela::Fotografa(&w, QString::fromLatin1(c.foto));
    }
    EXPECT_TRUE(notify.Messages().empty());
}

// A modal box opened as the version text is asked for keeps the wait from
// returning until it closes. The window shows what had arrived at the
// request's deadline, inside the box's own loop: the answer that came while
// the box was open, or the failure when the answer came only after it.
TEST_F(Atualizacao, AModalBoxDuringTheWaitNeitherFailsAnAnswerNorStretchesTheDeadline)
{
    constexpr int kPrazo = TClienteAtualizacao::kTimeoutConexaoMs + TClienteAtualizacao::kTimeoutRespostaMs;
    const struct {
        const char *nome;
        int respostaMs, caixaMs;
        const char *status;
        bool atualiza;
    } casos[] = {
        {"answered while the box is open", 300, kPrazo + 500, "Nova Versão Disponível!", true},
        {"answered after the deadline", kPrazo + 4000, kPrazo + 6000, "#falha na conexão", false},
    };
    const QString outro = programa(QStringLiteral("outro"));
    servidor.publica("/programas/info/OUTRO.info", "99.0.0.0");
    const auto serve = servidor.http().handler;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        bool aberta = false;
        auto abreCaixa = [&] {
            QMessageBox caixa(QMessageBox::Information, QStringLiteral("Aviso"), QStringLiteral("Uma caixa qualquer"));
            QTimer::singleShot(c.caixaMs, &caixa, &QMessageBox::accept);
            aberta = true;
            caixa.exec();
        };
        servidor.http().handler = [&](const TestEnv::HttpRequestSeen &pedido) {
            QTimer::singleShot(0, abreCaixa);
            TestEnv::HttpAnswer a = serve(pedido);
            a.delayMs = c.respostaMs;
            return a;
        };
        TfrmCheckUpdate w(nullptr, outro);
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(aberta);
        // One request a window, never asked again when its timers fire.
        EXPECT_EQ(qsizetype(servidor.caminhosPedidos().count("/programas/info/OUTRO.info")), qsizetype(&c - casos + 1));
        EXPECT_EQ(texto(w, "lblStatusVersao"), QString::fromUtf8(c.status));
        if (c.atualiza) {
            EXPECT_EQ(botao(w)->text(), QStringLiteral("Atualizar para (99.0.0.0)"));
        } else {
            EXPECT_FALSE(botao(w)->isVisible());
        }
    }
    servidor.http().handler = serve;
}

TEST_F(Atualizacao, ReplacementRoadPutsTheNewFileInPlaceAndAsksTheRestart)
{
    const QString outro = programa(QStringLiteral("outro"));
    const QByteArray novo = ServidorAtualizacao::Conteudo(ServidorAtualizacao::ProgramaTeste(QStringLiteral("1.8.0.80")));
    // Large enough to arrive in several parts, and not to shrink in the package.
    const QByteArray leiame = ruido(3 << 20);
    const QByteArray pacote = ServidorAtualizacao::Zip({{QStringLiteral("outro"), novo, true}, {QStringLiteral("leiame.txt"), leiame}});
    servidor.publica("/programas/info/OUTRO.info", "1.8.0.80");
    servidor.publica(kLogin, "ok");
    servidor.publicaAssinado("/sos_novo/cliente/downloadFile.php?d=P&f=OUTRO.ZIP", pacote);
    MachineSettings::setValue(QStringLiteral("Atualizacao"), QStringLiteral("Usuario"), QStringLiteral("clínica 1"));
    ConfigAtualizacao::SetSenha(QStringLiteral("s&nha=1"));
    EXPECT_FALSE(ConfigAtualizacao::SenhaArmazenada().contains(QStringLiteral("s&nha")));

    TfrmCheckUpdate w(nullptr, outro);
    w.show();
    QApplication::processEvents();
    QStringList progresso;
    QTimer espia;
    QObject::connect(&espia, &QTimer::timeout, [&] {
        const QString t = texto(w, "lbl1");
        if (progresso.isEmpty() || progresso.last() != t) progresso << t;
    });
    espia.start(0);
    clica(w);
    espia.stop();

    EXPECT_EQ(ganchos.reinicios, 1);
    EXPECT_EQ(ServidorAtualizacao::Conteudo(outro), novo);
    EXPECT_EQ(VersaoDoArquivo(outro), QStringLiteral("1.8.0.80"));
    EXPECT_TRUE(QFileInfo(outro).isExecutable());
    for (const char *resto : {"outro.old", "outro.temp", "outro.ZIP", "leiame.txt"})
        EXPECT_FALSE(QFile::exists(pasta.filePath(QString::fromLatin1(resto)))) << resto;
    EXPECT_EQ(texto(w, "lbl1"), QStringLiteral("Reiniciando Aplicação..."));
    EXPECT_EQ(texto(w, "lblStatusVersao"), QStringLiteral("Atualizando para 1.8.0.80"));
    EXPECT_EQ(servidor.caminhosPedidos(), QList<QByteArray>({"/programas/info/OUTRO.info", kLogin,
                                                             "/sos_novo/cliente/downloadFile.php?d=P&f=OUTRO.ZIP",
                                                             "/sos_novo/cliente/downloadFile.php?d=P&f=OUTRO.ZIP.sig"}));
    const auto &login = servidor.http().requests.at(1);
    EXPECT_EQ(login.method, "POST");
    EXPECT_EQ(login.body, "acao=verifica&user=cl%C3%ADnica%201&pass=s%26nha%3D1");
    EXPECT_EQ(login.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(login.header("User-Agent"), "Vantu/1.0");
    // Progress as it arrived: "Baixado x Mb / y Mb      n%".
    bool viuProgresso = false;
    for (const QString &t : progresso)
        viuProgresso = viuProgresso || QRegularExpression(QStringLiteral("^Baixado \\d+,\\d\\d Mb / 3,\\d\\d Mb {6}\\d{1,3}%$")).match(t).hasMatch();
    EXPECT_TRUE(viuProgresso) << progresso.join(u'|').toStdString();
    // The password is never shown.
    for (const QString &t : notify.Texts()) EXPECT_FALSE(t.contains(QStringLiteral("s&nha")));
    EXPECT_TRUE(notify.Messages().empty()) << notify.Texts().join(u'\n').toStdString();
}

TEST_F(Atualizacao, WithoutAConfiguredAccountTheUserIsAsked)
{
    const QString outro = programa(QStringLiteral("outro"));
    servidor.publica("/programas/info/OUTRO.info", "1.8.0.80");
    servidor.publica(kLogin, "ok");
    servidor.publicaAssinado("/sos_novo/cliente/downloadFile.php?d=P&f=OUTRO.ZIP",
                             ServidorAtualizacao::Zip({{QStringLiteral("outro"), "novo", true}}));
    TfrmCheckUpdate w(nullptr, outro);
    w.show();
    QApplication::processEvents();
    bool perguntou = false;
    ModalHelper::OnNextModal([&](QWidget *m) {
        auto *prompt = qobject_cast<TSYSMNT_VELMOR_SENHA *>(m);
        ASSERT_TRUE(prompt);
        perguntou = true;
        EXPECT_EQ(prompt->windowTitle(), QStringLiteral("Informar Senha"));
        EXPECT_EQ(prompt->findChild<QLineEdit *>(QStringLiteral("Password"))->echoMode(), QLineEdit::Password);
        prompt->findChild<QLineEdit *>(QStringLiteral("UserName"))->setText(QStringLiteral("maria"));
        prompt->findChild<QLineEdit *>(QStringLiteral("Password"))->setText(QStringLiteral("x y"));
        QTest::mouseClick(prompt->findChild<QPushButton *>(QStringLiteral("OKBtn")), Qt::LeftButton);
    });
    clica(w);
    EXPECT_TRUE(perguntou);
    ASSERT_GE(servidor.http().requests.size(), 2);
    EXPECT_EQ(servidor.http().requests.at(1).body, "acao=verifica&user=maria&pass=x%20y");
    EXPECT_EQ(ServidorAtualizacao::Conteudo(outro), "novo");
    EXPECT_EQ(ganchos.reinicios, 1);
}

TEST_F(Atualizacao, AFailedUpdateLeavesTheProgramAsItWasAndOffersTheSite)
{
    const QString outro = programa(QStringLiteral("outro"));
    const QByteArray original = ServidorAtualizacao::Conteudo(outro);
    const QByteArray pacoteBom = ServidorAtualizacao::Zip({{QStringLiteral("outro"), "novo", true}});
    const QByteArray caminho = "/sos_novo/cliente/downloadFile.php?d=P&f=OUTRO.ZIP";
    MachineSettings::setValue(QStringLiteral("Atualizacao"), QStringLiteral("Usuario"), QStringLiteral("clinica"));
    ConfigAtualizacao::SetSenha(QStringLiteral("senha"));
    struct Caso { const char *nome; std::function<void()> prepara; } casos[] = {
        {"bad signature", [&] {
             servidor.publica(caminho, pacoteBom);
             servidor.publica(caminho + ".sig", servidor.assina("outro pacote").toBase64());
         }},
        {"entry ../", [&] {
             servidor.publicaAssinado(caminho, ServidorAtualizacao::Zip({{QStringLiteral("outro"), "novo", true}, {QStringLiteral("../fora"), "x"}}));
         }},
        {"package without the program", [&] { servidor.publicaAssinado(caminho, ServidorAtualizacao::Zip({{QStringLiteral("outra"), "x"}})); }},
        {"download cut halfway", [&] {
             const QByteArray grande = ServidorAtualizacao::Zip(
                 {{QStringLiteral("outro"), ServidorAtualizacao::Conteudo(ServidorAtualizacao::ProgramaTeste(QStringLiteral("1.8.0.80"))), true}});
             servidor.publicaAssinado(caminho, grande);
             servidor.respostas[caminho].cutAfter = grande.size() / 2;
         }},
        {"login refused", [&] {
             servidor.publicaAssinado(caminho, pacoteBom);
             servidor.respostas[kLogin].status = 500;
         }},
    };
    bool primeiro = true;
    for (const Caso &c : casos) {
        servidor.respostas.clear();
        servidor.publica("/programas/info/OUTRO.info", "1.8.0.80");
        servidor.publica(kLogin, "ok");
        c.prepara();
        notify.Clear();
        TfrmCheckUpdate w(nullptr, outro);
        w.show();
        QApplication::processEvents();
        clica(w);
        esperaEstadoDeErro(w, c.nome);
        EXPECT_EQ(ServidorAtualizacao::Conteudo(outro), original) << c.nome;
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList({QStringLiteral("outro")})) << c.nome;
        EXPECT_FALSE(QFile::exists(QFileInfo(pasta.path()).absolutePath() + QStringLiteral("/fora"))) << c.nome;
        EXPECT_EQ(ganchos.reinicios, 0) << c.nome;
        ASSERT_EQ(notify.Messages().size(), 1u) << c.nome;   // the reason
        if (primeiro) FotoTela::Fotografa(&w, QStringLiteral("update-window-error"));
        primeiro = false;

        // The next click goes to the site only: nothing more is downloaded.
        MachineSettings::setValue(QStringLiteral("Atualizacao"), QStringLiteral("PaginaInicial"), QString());
        const qsizetype pedidos = servidor.http().requests.size();
        notify.Clear();
        clica(w);
        EXPECT_EQ(servidor.http().requests.size(), pedidos) << c.nome;
        EXPECT_EQ(notify.Texts(), QStringList{QStringLiteral("O endereço do site não está configurado.")}) << c.nome;
        // A browser that does not open is told as such, with the address.
        MachineSettings::setValue(QStringLiteral("Atualizacao"), QStringLiteral("PaginaInicial"), QStringLiteral("ftp://vendor.example/"));
        notify.Clear();
        clica(w);
        EXPECT_EQ(notify.Texts(), QStringList{QStringLiteral("Não foi possível abrir o navegador para ftp://vendor.example/.")}) << c.nome;
        EXPECT_EQ(servidor.http().requests.size(), pedidos) << c.nome;
    }
}

TEST_F(Atualizacao, InstallerRoadHandsOverToTheVerifiedInstallerAndEnds)
{
    const QString produto = programa(QStringLiteral("velmorante"));
    const QByteArray instalador = ServidorAtualizacao::Conteudo(ServidorAtualizacao::ProgramaTeste(QStringLiteral("1.0.0.9")));
    servidor.publica("/programas/info/VELMORANTE.info", "1.8.0.80");
    servidor.publicaAssinado("/intranet/downloadVelmorante.php", ServidorAtualizacao::Zip({{QStringLiteral("instalador_velmorante"), instalador, true}}));
    QFile(produto).setPermissions(QFile::ReadOwner | QFile::ExeOwner);

    TfrmCheckUpdate w(nullptr, produto);
    w.show();
    QApplication::processEvents();
    clica(w);
    EXPECT_EQ(ganchos.encerramentos, 1);
    EXPECT_EQ(texto(w, "lbl1"), QStringLiteral("Fechando Aplicação..."));
    EXPECT_TRUE(QFileInfo(produto).isWritable());
    const auto &pedido = servidor.http().requests.at(1);
    EXPECT_EQ(pedido.path, "/intranet/downloadVelmorante.php");
    EXPECT_EQ(pedido.header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(pedido.header("Accept"), "text/html, */*");

    // The script waits, runs the installer once, and removes the package and itself.
    ASSERT_TRUE(esperaArquivo(pasta.filePath(QStringLiteral("instalador_velmorante.iniciado"))));
    QTRY_VERIFY_WITH_TIMEOUT(ServidorAtualizacao::Conteudo(pasta.filePath(QStringLiteral("instalador_velmorante.iniciado"))).endsWith('\n'), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(w.ArquivoScript()), 10000);
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("INSTALADOR_velmorante.ZIP"))));
    EXPECT_EQ(ServidorAtualizacao::Conteudo(pasta.filePath(QStringLiteral("instalador_velmorante.iniciado"))), "\n");
    EXPECT_TRUE(notify.Messages().empty()) << notify.Texts().join(u'\n').toStdString();
}

TEST_F(Atualizacao, InstallerWithABadSignatureIsNeverRun)
{
    const QString produto = programa(QStringLiteral("velmorante"));
    const QByteArray pacote = ServidorAtualizacao::Zip({{QStringLiteral("instalador_velmorante"), "#!/bin/sh\ntouch rodou\n", true}});
    servidor.publica("/programas/info/VELMORANTE.info", "1.8.0.80");
    servidor.publica("/intranet/downloadVelmorante.php", pacote);
    servidor.publica("/intranet/downloadVelmorante.php.sig", servidor.assina(pacote + "x").toBase64());
    TfrmCheckUpdate w(nullptr, produto);
    w.show();
    QApplication::processEvents();
    clica(w);
    esperaEstadoDeErro(w, "bad signature");
    EXPECT_EQ(ganchos.encerramentos, 0);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList({QStringLiteral("velmorante")}));
}

TEST_F(Atualizacao, ASecondCopyRunningStopsTheUpdate)
{
    const QString produto = programa(QStringLiteral("velmorante"));
    servidor.publica("/programas/info/VELMORANTE.info", "1.8.0.80");
    // Another process holds a guard of the same program file.
    QProcess copia;
    copia.start(TestEnv::BinaryDir() + QStringLiteral("/test-bin/guard_probe"), {QStringLiteral("30"), produto});
    ASSERT_TRUE(copia.waitForReadyRead(10000));
    ASSERT_TRUE(copia.readAllStandardOutput().contains("RUNNING"));

    TfrmCheckUpdate w(nullptr, produto);
    w.show();
    QApplication::processEvents();
    clica(w);
    ASSERT_EQ(notify.Messages().size(), 1u);
    EXPECT_EQ(notify.Messages()[0].request.text, QStringLiteral("Feche os outros velmorante's abertos neste PC!"));
    EXPECT_EQ(servidor.caminhosPedidos(), QList<QByteArray>({"/programas/info/VELMORANTE.info"}));
    EXPECT_EQ(botao(w)->text(), QStringLiteral("Atualizar para (1.8.0.80)"));
    copia.kill();
    copia.waitForFinished(10000);

    // Once it ended, the update goes on.
    notify.Clear();
    servidor.publicaAssinado("/intranet/downloadVelmorante.php", ServidorAtualizacao::Zip({{QStringLiteral("outra_coisa"), "x"}}));
    clica(w);
    EXPECT_GT(servidor.caminhosPedidos().size(), 1);
}

TEST(TextosProgresso, DownloadProgressReadsInMegabytesAndPercent)
{
    struct Caso { qint64 recebido, total; const char *janela, *assistente; } casos[] = {
        {0, 3145728, "Baixado 0,00 Mb / 3,00 Mb      0%", "0 Mb/3 Mb\n0%"},
        {1572864, 3145728, "Baixado 1,50 Mb / 3,00 Mb      50%", "2 Mb/3 Mb\n50%"},
        {3145728, 3145728, "Baixado 3,00 Mb / 3,00 Mb      100%", "3 Mb/3 Mb\n100%"},
        {10485, 1048576, "Baixado 0,01 Mb / 1,00 Mb      1%", "0 Mb/1 Mb\n1%"},
        // The server gave no size.
        {1572864, -1, "Baixado 1,50 Mb", "2 Mb"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(TfrmCheckUpdate::TextoProgresso(c.recebido, c.total), QString::fromUtf8(c.janela));
        EXPECT_EQ(TITTMNT_ASSISTENTE_TUSS::TextoProgresso(c.recebido, c.total), QString::fromUtf8(c.assistente));
    }
}

namespace {

class AssistenteTUSS : public ::testing::Test {
protected:
    QString importador() const { return folder.path() + QStringLiteral("/ImportarTabelasTUSS"); }
    QString registro() const { return importador() + QStringLiteral(".iniciado"); }
    void importadorPresente(const QString &versao)
    {
        grava(importador(), ServidorAtualizacao::Conteudo(ServidorAtualizacao::ProgramaTeste(versao)), true);
    }
    void publicaPacote(const QString &versao)
    {
        servidor.publica("/programas/info/IMPORTARTABELASTUSS.info", versao.toLatin1());
        servidor.publicaAssinado("/down_get.php?f=IMPORTARTABELASTUSS.ZIP",
                                 ServidorAtualizacao::Zip({{QStringLiteral("ImportarTabelasTUSS"),
                                                            ServidorAtualizacao::Conteudo(ServidorAtualizacao::ProgramaTeste(versao)), true}}));
    }
    // Shows the assistant modally; when it does not close by itself, it is
    // closed with its button once its worker has ended.
    int roda(TITTMNT_ASSISTENTE_TUSS &a, const QString &foto = {})
    {
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (!a.WorkerTerminou()) return;
            vigia.stop();
            QTimer::singleShot(200, &a, [&] {
                if (!foto.isEmpty()) FotoTela::Fotografa(&a, foto);
                // Still open, its indicator no longer busy (a busy bar has no range).
                abertaAoFechar = a.isVisible();
                indicadorParado = a.findChild<QProgressBar *>(QStringLiteral("ActivityIndicator1"))->maximum() > 0;
                QTest::mouseClick(a.findChild<QAbstractButton *>(QStringLiteral("btnFechar")), Qt::LeftButton);
            });
        });
        vigia.start(20);
        QTimer::singleShot(30000, &a, &QDialog::reject);
        return a.exec();
    }

    TestEnv::ProgramFolder folder;
    NotifyRecorder notify;
    ServidorAtualizacao servidor;
    bool abertaAoFechar = false;
    bool indicadorParado = false;
};

} // namespace

TEST_F(AssistenteTUSS, MissingOrOlderImporterIsDownloadedUnpackedAndStarted)
{
    struct Caso { const char *nome; const char *presente; bool baixa; } casos[] = {
        {"missing", nullptr, true},
        {"older", "1.0.0.9", true},
        {"current", "1.0.0.10", false},
    };
    for (const Caso &c : casos) {
        QFile::remove(importador());
        QFile::remove(registro());
        if (c.presente) importadorPresente(QString::fromLatin1(c.presente));
        servidor.http().requests.clear();
        publicaPacote(QStringLiteral("1.0.0.10"));

        TITTMNT_ASSISTENTE_TUSS a(nullptr);
        EXPECT_EQ(a.windowTitle(), QStringLiteral("Assistente de Importação Tabela Tuss"));
        EXPECT_EQ(a.Mensagem(), QStringLiteral("Inicializando.."));
        EXPECT_EQ(a.exec(), QDialog::Accepted) << c.nome;   // it closes itself once the importer started
        // The importer runs on its own: its record is complete once it ends with a line break.
        ASSERT_TRUE(esperaArquivo(registro())) << c.nome;
        QTRY_VERIFY_WITH_TIMEOUT(ServidorAtualizacao::Conteudo(registro()).endsWith('\n'), 10000);
        EXPECT_EQ(ServidorAtualizacao::Conteudo(registro()), TITTMNT_ASSISTENTE_TUSS::ArgumentoImportador().toUtf8() + "\n") << c.nome;
        EXPECT_EQ(VersaoDoArquivo(importador()), QStringLiteral("1.0.0.10")) << c.nome;
        EXPECT_EQ(servidor.caminhosPedidos().contains("/down_get.php?f=IMPORTARTABELASTUSS.ZIP"), c.baixa) << c.nome;
        EXPECT_EQ(servidor.caminhosPedidos().contains("/programas/info/IMPORTARTABELASTUSS.info"), c.presente != nullptr) << c.nome;
        EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("/IMPORTARTABELASTUSS.ZIP"))) << c.nome;
        EXPECT_TRUE(notify.Messages().empty()) << c.nome << notify.Texts().join(u'\n').toStdString();
    }
    EXPECT_EQ(TITTMNT_ASSISTENTE_TUSS::ArgumentoImportador(), QStringLiteral("UI_TESTS"));
}

TEST_F(AssistenteTUSS, AFailedDownloadShowsWhyAndStaysOpenUntilClosed)
{
    struct Caso { const char *nome; std::function<void()> prepara; const char *foto; } casos[] = {
        {"server down", [&] { MachineSettings::setValue(QStringLiteral("Atualizacao"), QStringLiteral("Servidor"), QStringLiteral("https://127.0.0.1:1")); },
         "tuss-assistant-failed"},
        {"no server address", [&] { MachineSettings::setValue(QStringLiteral("Atualizacao"), QStringLiteral("Servidor"), QString()); },
         "tuss-assistant-no-server"},
        {"bad signature", [&] {
             publicaPacote(QStringLiteral("1.0.0.10"));
             servidor.publica("/down_get.php?f=IMPORTARTABELASTUSS.ZIP.sig", servidor.assina("x").toBase64());
         }, nullptr},
        {"entry ../", [&] {
             servidor.publicaAssinado("/down_get.php?f=IMPORTARTABELASTUSS.ZIP",
                                      ServidorAtualizacao::Zip({{QStringLiteral("ImportarTabelasTUSS"), "x", true}, {QStringLiteral("../fora"), "x"}}));
         }, nullptr},
        {"download cut halfway", [&] {
             publicaPacote(QStringLiteral("1.0.0.10"));
             servidor.respostas["/down_get.php?f=IMPORTARTABELASTUSS.ZIP"].cutAfter = 100;
         }, nullptr},
    };
    for (const Caso &c : casos) {
        ServidorAtualizacao proprio;   // fresh settings for each case
        servidor.respostas.clear();
        QFile::remove(importador());
        c.prepara();
        notify.Clear();
        TITTMNT_ASSISTENTE_TUSS a(nullptr);
        EXPECT_EQ(roda(a, c.foto ? QString::fromLatin1(c.foto) : QString()), QDialog::Rejected) << c.nome;
        EXPECT_TRUE(abertaAoFechar) << c.nome;
        EXPECT_TRUE(indicadorParado) << c.nome;
        ASSERT_EQ(notify.Messages().size(), 1u) << c.nome;
        EXPECT_FALSE(notify.Messages()[0].request.text.isEmpty()) << c.nome;
        if (QByteArray(c.nome) == "no server address") {
            EXPECT_EQ(notify.Messages()[0].request.text, QStringLiteral("O endereço do servidor de atualização não está configurado."));
        }
        EXPECT_FALSE(QFile::exists(importador())) << c.nome;
        EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("/IMPORTARTABELASTUSS.ZIP"))) << c.nome;
        EXPECT_FALSE(QFile::exists(QFileInfo(folder.path()).absolutePath() + QStringLiteral("/fora"))) << c.nome;
    }
}

TEST_F(AssistenteTUSS, ClosingDuringTheDownloadDropsTheWorkersChanges)
{
    publicaPacote(QStringLiteral("1.0.0.10"));
    servidor.respostas["/down_get.php?f=IMPORTARTABELASTUSS.ZIP"].delayMs = 1500;
    {
        TITTMNT_ASSISTENTE_TUSS a(nullptr);
        a.show();
        // Activated again while working: no second download.
        QApplication::processEvents();
        QApplication::setActiveWindow(&a);
        QTest::qWait(300);
        QWidget outra;
        outra.show();
        QApplication::setActiveWindow(&outra);
        QApplication::setActiveWindow(&a);
        QTest::qWait(100);
    }
    QTest::qWait(2000);
    EXPECT_LE(servidor.caminhosPedidos().count("/down_get.php?f=IMPORTARTABELASTUSS.ZIP"), 1);
    EXPECT_FALSE(QFile::exists(registro()));
    EXPECT_TRUE(notify.Messages().empty()) << notify.Texts().join(u'\n').toStdString();
}

namespace {
class MenuAtualizacao : public ::testing::Test {
protected:
    TestEnv::ProgramFolder folder;
    NotifyRecorder notify;
};
} // namespace

TEST_F(MenuAtualizacao, MainWindowOffersANewerPublishedVersion)
{
    if (!TfrmMenuPrincipal::EstaConectado()) GTEST_SKIP() << "the system reports no network";
    ServidorAtualizacao servidor;
    const auto atual = TUpdateChecker::Partes(VersaoDoArquivo(QCoreApplication::applicationFilePath()));
    ASSERT_TRUE(atual);
    const QString nova = QStringLiteral("%1.%2.%3.%4").arg((*atual)[0]).arg((*atual)[1]).arg((*atual)[2]).arg((*atual)[3] + 1);
    const QString recurso = TUpdateChecker::RecursoVersao(QCoreApplication::applicationFilePath());
    struct Caso { QString publicada; bool mostra; } casos[] = {{nova, true}, {VersaoDoArquivo(QCoreApplication::applicationFilePath()), false}, {QStringLiteral("x"), false}};
    for (const Caso &c : casos) {
        servidor.publica(recurso.toLatin1(), c.publicada.toLatin1());
        TfrmMenuPrincipal main;
        main.show();
        // The check is made once the window has painted.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        QApplication::processEvents();
        auto *label = main.findChild<QLabel *>(QStringLiteral("lblNewVersion"));
        EXPECT_EQ(label->isVisible(), c.mostra) << c.publicada.toStdString();
        EXPECT_EQ(main.VERSAO(), VersaoDoArquivo(QCoreApplication::applicationFilePath()));
        if (!c.mostra) continue;
        EXPECT_EQ(label->text(), QStringLiteral("Baixe agora a nova versão\r\n") + nova);
        // The link opens the update window.
        bool abriu = false;
        ModalHelper::OnNextModal([&](QWidget *w) {
            abriu = qobject_cast<TfrmCheckUpdate *>(w) != nullptr;
            if (abriu) FotoTela::Fotografa(w, QStringLiteral("update-window-from-main"));
            static_cast<QDialog *>(w)->reject();
        });
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_TRUE(abriu);
    }
}

TEST_F(MenuAtualizacao, TussQuestionUntilYesThenTheStampIsStoredBeforeTheImport)
{
    TConfig &cfg = GetConfig();
    cfg.setSystemValue(QStringLiteral("UPT_TABELAS"), QStringLiteral("012020"));
    TfrmMenuPrincipal main;
    QWidget outra;
    auto ativa = [&] {
        outra.show();
        QApplication::setActiveWindow(&outra);
        QApplication::processEvents();
        QApplication::setActiveWindow(&main);
        QApplication::processEvents();
    };
    main.show();
    notify.Answer(NotifyButton::No);
    ativa();
    notify.Answer(NotifyButton::No);
    ativa();
    int perguntas = 0;
    for (const auto &m : notify.Messages())
        if (m.request.title == QStringLiteral("Atualização de Tabelas de Procedimentos")) {
            ++perguntas;
            EXPECT_EQ(m.request.text, QStringLiteral("Existe uma atualização das \"Tabelas de Procedimentos\"\r\nDeseja fazer agora?"));
            EXPECT_EQ(m.request.buttons, int(NotifyButton::Yes) | int(NotifyButton::No));
        }
    EXPECT_GE(perguntas, 2);
    EXPECT_EQ(cfg.getSystemValue(QStringLiteral("UPT_TABELAS")), QStringLiteral("012020"));

    // Yes: the stamp is stored first, then the assistant runs; with no update
    // server configured it says so, stops its indicator and stays open until
    // closed with its button.
    ServidorAtualizacao semServidor;
    MachineSettings::setValue(QStringLiteral("Atualizacao"), QStringLiteral("Servidor"), QString());
    notify.Clear();
    QString carimboDuranteImportacao, mensagens;
    bool assistente = false, terminou = false, abertaAoFechar = false, indicadorParado = false;
    ModalHelper::OnNextModal([&](QWidget *w) {
        auto *a = qobject_cast<TITTMNT_ASSISTENTE_TUSS *>(w);
        assistente = a != nullptr;
        carimboDuranteImportacao = GetConfig().getSystemValue(QStringLiteral("UPT_TABELAS"));
        FotoTela::Fotografa(w, QStringLiteral("tuss-assistant"));
        if (!a) {
            static_cast<QDialog *>(w)->reject();
            return;
        }
        QElapsedTimer t;
        t.start();
        while (!a->WorkerTerminou() && t.elapsed() < 30000) QTest::qWait(20);
        terminou = a->WorkerTerminou();
        QTest::qWait(200);
        mensagens = notify.Texts().join(u'\n');
        abertaAoFechar = a->isVisible();
        indicadorParado = a->findChild<QProgressBar *>(QStringLiteral("ActivityIndicator1"))->maximum() > 0;
        QTest::mouseClick(a->findChild<QAbstractButton *>(QStringLiteral("btnFechar")), Qt::LeftButton);
    });
    notify.Answer(NotifyButton::Yes);
    ativa();
    EXPECT_TRUE(assistente);
    EXPECT_EQ(carimboDuranteImportacao, QString::fromLatin1(TfrmMenuPrincipal::kCarimboTUSS));
    EXPECT_TRUE(terminou);
    EXPECT_TRUE(mensagens.contains(QStringLiteral("O endereço do servidor de atualização não está configurado."))) << mensagens.toStdString();
    EXPECT_TRUE(abertaAoFechar);
    EXPECT_TRUE(indicadorParado);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Never asked again for this stamp.
    notify.Clear();
    ativa();
    ativa();
    for (const auto &m : notify.Messages()) EXPECT_NE(m.request.title, QStringLiteral("Atualização de Tabelas de Procedimentos"));
}

// A 50 MB version text (with its length or without) and one that drips a
// byte every 3 s: the window shows "#falha na conexão" within 8 s, with the
// memory bounded.
TEST_F(Atualizacao, AHugeOrDrippingVersionTextIsAFailedConnection)
{
    const QString outro = programa(QStringLiteral("outro"));
    TestEnv::HttpAnswer gota;
    gota.body = "1.8.0.80";
    gota.dripMs = 3000;
    TestEnv::HttpAnswer grande;
    grande.generatedSize = 50'000'000;
    TestEnv::HttpAnswer grandeSemTamanho = grande;
    grandeSemTamanho.declareLength = false;
    const std::pair<const char *, TestEnv::HttpAnswer> casos[] = {{"50 MB declared", grande}, {"50 MB without a length", grandeSemTamanho}, {"one byte every 3 s", gota}};
    for (const auto &[nome, resposta] : casos) {
        servidor.respostas.insert("/programas/info/OUTRO.info", resposta);
        const TestEnv::PicoMemoria pico;
        QElapsedTimer t;
        t.start();
        TfrmCheckUpdate w(nullptr, outro);
        w.show();
        QApplication::processEvents();
        EXPECT_LT(t.elapsed(), 8000) << nome;
        pico.Relata(QStringLiteral("update window, %1").arg(QString::fromLatin1(nome)));
        if (TestEnv::PicoMemoria::Limitavel()) {
            EXPECT_LT(pico.AcimaDoInicioMiB(), 32.0) << nome;
        }
        EXPECT_EQ(texto(w, "lblStatusVersao"), QStringLiteral("#falha na conexão")) << nome;
        EXPECT_FALSE(botao(w)->isVisible()) << nome;
    }
}

// A package past 256 MiB, and the window closed while a package drips: the
// program stays as it was, nothing of the package is kept, and the close
// ends the download within a second without a box.
TEST_F(Atualizacao, APackagePastTheLimitOrAClosedWindowLeavesTheProgramAsItWas)
{
    const QString outro = programa(QStringLiteral("outro"));
    const QByteArray original = ServidorAtualizacao::Conteudo(outro);
    const QByteArray caminho = "/sos_novo/cliente/downloadFile.php?d=P&f=OUTRO.ZIP";
    MachineSettings::setValue(QStringLiteral("Atualizacao"), QStringLiteral("Usuario"), QStringLiteral("clinica"));
    ConfigAtualizacao::SetSenha(QStringLiteral("senha"));
    servidor.publica("/programas/info/OUTRO.info", "1.8.0.80");
    servidor.publica(kLogin, "ok");

    TestEnv::HttpAnswer grande;
    grande.generatedSize = 300LL * 1024 * 1024;
    servidor.respostas.insert(caminho, grande);
    servidor.publica(caminho + ".sig", servidor.assina("x").toBase64());
    {
        const TestEnv::PicoMemoria pico;
        TfrmCheckUpdate w(nullptr, outro);
        w.show();
        QApplication::processEvents();
        clica(w);
        pico.Relata(QStringLiteral("update window, a package of 300 MiB"));
        if (TestEnv::PicoMemoria::Limitavel()) {
            EXPECT_LT(pico.AcimaDoInicioMiB(), 48.0);
        }
        esperaEstadoDeErro(w, "past the limit");
        ASSERT_EQ(notify.Messages().size(), 1u);
        EXPECT_TRUE(notify.Messages()[0].request.text.contains(QStringLiteral("256 MiB"))) << notify.Texts().join(u'\n').toStdString();
    }
    EXPECT_EQ(ServidorAtualizacao::Conteudo(outro), original);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList({QStringLiteral("outro")}));

    TestEnv::HttpAnswer gota;
    gota.body = QByteArray(1000, 'p');
    gota.dripMs = 300;
    servidor.respostas.insert(caminho, gota);
    notify.Clear();
    {
        TfrmCheckUpdate w(nullptr, outro);
        w.show();
        QApplication::processEvents();
        QElapsedTimer desdeFechar;
        QTimer::singleShot(1500, &w, [&] {
            w.close();
            desdeFechar.start();
        });
        clica(w);   // returns when the download has ended
        ASSERT_TRUE(desdeFechar.isValid());
        EXPECT_LT(desdeFechar.elapsed(), 1000);
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_TRUE(notify.Messages().empty()) << notify.Texts().join(u'\n').toStdString();
    EXPECT_EQ(ServidorAtualizacao::Conteudo(outro), original);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList({QStringLiteral("outro")}));
}

namespace {
// The importer's folder holds nothing of a package that failed or was cancelled.
void semRestos(const QString &pasta, const char *caso)
{
    EXPECT_EQ(QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter(QRegularExpression(QStringLiteral("^\\.|\\.ZIP$|parcial"))),
              QStringList())
        << caso;
}
} // namespace

// A correctly signed package that fails while it is unpacked: cut in its
// middle, an entry damaged after the importer's, or a file that cannot be
// put in place. The importer and the tables beside it stay as they were.
TEST_F(AssistenteTUSS, APackageFailingHalfWayKeepsTheInstalledFiles)
{
    const QByteArray novo = ServidorAtualizacao::Conteudo(ServidorAtualizacao::ProgramaTeste(QStringLiteral("1.0.0.10")));
    const QString tabelas = folder.path() + QStringLiteral("/tabelas.dat");
    const QByteArray inteiro = ServidorAtualizacao::Zip({{QStringLiteral("ImportarTabelasTUSS"), novo, true}, {QStringLiteral("tabelas.dat"), ruido(400000)}});
    QByteArray danificado = inteiro;
    // The second entry's data: after its local header (30 bytes and the name).
    const qsizetype segunda = danificado.indexOf("PK\x03\x04", danificado.indexOf("PK\x03\x04") + 4);
    ASSERT_GT(segunda, 0);
    for (qsizetype i = segunda + 30 + 11 + 1000; i < segunda + 30 + 11 + 1100; ++i) danificado[i] = char(danificado[i] ^ 0x5a);
    struct Caso {
        const char *nome;
        QByteArray pacote;
        const char *motivo;
    };
    const Caso casos[] = {
        {"ZIP cut in its middle", inteiro.left(inteiro.size() / 2), "não é um arquivo ZIP válido"},
        {"second entry damaged", danificado, "tabelas.dat"},
        {"a file that cannot be put in place", ServidorAtualizacao::Zip({{QStringLiteral("ImportarTabelasTUSS"), novo, true}, {QStringLiteral("dados"), "x"}}),
         "dados"},
    };
    QDir(folder.path()).mkpath(QStringLiteral("dados/tabela"));
    for (const Caso &c : casos) {
        importadorPresente(QStringLiteral("1.0.0.9"));
        const QByteArray antigo = ServidorAtualizacao::Conteudo(importador());
        grava(tabelas, "antigo");
        servidor.publica("/programas/info/IMPORTARTABELASTUSS.info", "1.0.0.10");
        servidor.publicaAssinado("/down_get.php?f=IMPORTARTABELASTUSS.ZIP", c.pacote);
        notify.Clear();
        const TestEnv::PicoMemoria pico;
        TITTMNT_ASSISTENTE_TUSS a(nullptr);
        EXPECT_EQ(roda(a), QDialog::Rejected) << c.nome;
        pico.Relata(QStringLiteral("TUSS assistant, %1").arg(QString::fromLatin1(c.nome)));
        ASSERT_EQ(notify.Messages().size(), 1u) << c.nome;
        EXPECT_TRUE(notify.Messages()[0].request.text.contains(QString::fromUtf8(c.motivo))) << c.nome << ": " << notify.Texts().join(u'\n').toStdString();
        EXPECT_EQ(ServidorAtualizacao::Conteudo(importador()), antigo) << c.nome;
        EXPECT_TRUE(QFileInfo(importador()).isExecutable()) << c.nome;
        EXPECT_EQ(ServidorAtualizacao::Conteudo(tabelas), "antigo") << c.nome;
        EXPECT_TRUE(QFileInfo(folder.path() + QStringLiteral("/dados/tabela")).isDir()) << c.nome;
        EXPECT_FALSE(QFile::exists(registro())) << c.nome;
        semRestos(folder.path(), c.nome);
    }
}

// An importer without a version note, and one that does not start: a box with the reason.
TEST_F(AssistenteTUSS, EveryFailureShowsItsReasonAndTheWindowStaysOpen)
{
    struct Caso {
        const char *nome;
        std::function<void()> prepara;
        const char *motivo;
    };
    const Caso casos[] = {
        {"no version note", [&] { grava(importador(), "#!/bin/sh\nexit 0\n", true); }, "Não foi possível ler a versão do importador"},
        {"does not start", [&] {
             importadorPresente(QStringLiteral("1.0.0.10"));
             QFile(importador()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
         }, "Não foi possível iniciar o importador"},
    };
    servidor.publica("/programas/info/IMPORTARTABELASTUSS.info", "1.0.0.10");
    for (const Caso &c : casos) {
        QFile::remove(importador());
        c.prepara();
        notify.Clear();
        TITTMNT_ASSISTENTE_TUSS a(nullptr);
        EXPECT_EQ(roda(a), QDialog::Rejected) << c.nome;
        EXPECT_TRUE(indicadorParado) << c.nome;
        EXPECT_EQ(notify.Texts().size(), 1) << c.nome;
        EXPECT_TRUE(notify.Texts().value(0).startsWith(QString::fromUtf8(c.motivo))) << c.nome << ": " << notify.Texts().join(u'\n').toStdString();
        EXPECT_FALSE(QFile::exists(registro())) << c.nome;
    }
}

// Closed during the version check, the download and the unpacking: the work
// ends within a second of the close, nothing is replaced or started, no box.
TEST_F(AssistenteTUSS, ClosingAtAnyMomentEndsTheWorkWithinASecond)
{
    const QByteArray pacote = "/down_get.php?f=IMPORTARTABELASTUSS.ZIP";
    const QByteArray versao = "/programas/info/IMPORTARTABELASTUSS.info";
    const QString tabelas = folder.path() + QStringLiteral("/tabelas.dat");
    TestEnv::HttpAnswer gota;
    gota.body = "1.0.0.10";
    gota.dripMs = 400;
    struct Caso {
        const char *nome;
        std::function<void()> prepara;
        std::function<bool()> momento;   // when the assistant is closed
    };
    auto pedido = [&](const QByteArray &caminho) { return [&, caminho] { return servidor.caminhosPedidos().contains(caminho); }; };
    const Caso casos[] = {
        {"version check", [&] { servidor.respostas.insert(versao, gota); }, pedido(versao)},
        {"download", [&] {
             servidor.publica(versao, "1.0.0.10");
             TestEnv::HttpAnswer p = gota;
             p.body = QByteArray(1000, 'p');
             servidor.respostas.insert(pacote, p);
         }, pedido(pacote)},
        {"unpacking", [&] {
             servidor.publica(versao, "1.0.0.10");
             // A large entry first: its unpacking takes a while.
             servidor.publicaAssinado(pacote, ServidorAtualizacao::Zip({{QStringLiteral("tabelas.dat"), QByteArray(160 << 20, '\0')},
                                                                         {QStringLiteral("ImportarTabelasTUSS"),
                                                                          ServidorAtualizacao::Conteudo(ServidorAtualizacao::ProgramaTeste(QStringLiteral("1.0.0.10"))), true}}));
         }, [&] { return !QDir(folder.path()).entryList({QStringLiteral(".pacote-*")}, QDir::Dirs | QDir::Hidden).isEmpty(); }},
    };
    for (const Caso &c : casos) {
        servidor.respostas.clear();
        servidor.http().requests.clear();
        importadorPresente(QStringLiteral("1.0.0.9"));
        const QByteArray antigo = ServidorAtualizacao::Conteudo(importador());
        grava(tabelas, "antigo");
        c.prepara();
        notify.Clear();
        auto a = std::make_unique<TITTMNT_ASSISTENTE_TUSS>(nullptr);
        a->show();
        QElapsedTimer espera;
        espera.start();
        while (!c.momento() && !a->WorkerTerminou() && espera.elapsed() < 20000) QTest::qWait(1);
        ASSERT_FALSE(a->WorkerTerminou()) << c.nome << ": ended before it could be closed";
        QElapsedTimer desdeFechar;
        desdeFechar.start();
        a->close();
        while (!a->WorkerTerminou() && desdeFechar.elapsed() < 5000) QTest::qWait(5);
        a.reset();
        EXPECT_LT(desdeFechar.elapsed(), 1000) << c.nome;
        QTest::qWait(100);
        EXPECT_TRUE(notify.Messages().empty()) << c.nome << ": " << notify.Texts().join(u'\n').toStdString();
        EXPECT_EQ(ServidorAtualizacao::Conteudo(importador()), antigo) << c.nome;
        EXPECT_EQ(ServidorAtualizacao::Conteudo(tabelas), "antigo") << c.nome;
        EXPECT_FALSE(QFile::exists(registro())) << c.nome;
        semRestos(folder.path(), c.nome);
    }
}

// The program menu's "*Atualiza Tabelas Tuss" opens the assistant by its
// class name, whatever the TUSS stamp holds, and leaves the stamp alone.
TEST_F(MenuAtualizacao, TheMenuRowOpensTheAssistantWhateverTheStamp)
{
    MenuTest::RegisterContratado();
    TConfig &cfg = GetConfig();
    for (const char *carimbo : {TfrmMenuPrincipal::kCarimboTUSS, "012020"}) {
        cfg.setSystemValue(QStringLiteral("UPT_TABELAS"), QString::fromLatin1(carimbo));
        TfrmMenuProgramas panel(nullptr);
        panel.SetTag(3);
        panel.FormShow();
        QLabel *linha = panel.findChild<QLabel *>(QStringLiteral("lblMenu33"));
        ASSERT_TRUE(linha);
        EXPECT_EQ(linha->text(), QStringLiteral(" *Atualiza Tabelas Tuss"));
        bool abriu = false;
        ModalHelper::OnNextModal([&](QWidget *w) {
            abriu = qobject_cast<TITTMNT_ASSISTENTE_TUSS *>(w) != nullptr;
            static_cast<QDialog *>(w)->reject();
        });
        notify.Clear();
        QTest::mouseClick(linha, Qt::LeftButton, {}, QPoint(5, linha->height() / 2));
        EXPECT_TRUE(abriu) << carimbo;
        EXPECT_FALSE(notify.Texts().contains(QStringLiteral("Formulário não registrado!"))) << carimbo;
        EXPECT_EQ(cfg.getSystemValue(QStringLiteral("UPT_TABELAS")), QString::fromLatin1(carimbo));
    }
}

// The real start-up while the update server drips its version text one byte
// every 3 s: the main window is on the screen within 8.5 s, without the
// new-version link and with its own version, and the version is asked for. Takes the test program's
// single-instance guard.
TEST(StartupAtualizacao, MainWindowIsShownWithin8sWhileTheUpdateServerDrips)
{
    if (!TfrmMenuPrincipal::EstaConectado()) GTEST_SKIP() << "the system reports no network: the check is not made";
    TestEnv::ProgramFolder folder;
    GetConfig().setSystemValue(QStringLiteral("DB_VERSION"), QString::number(TConfig::kVersaoAtual));
    GetConfig().setSystemValue(QStringLiteral("UPT_TABELAS"), QString::fromLatin1(TfrmMenuPrincipal::kCarimboTUSS));
    FreeGlobals();
    const QString exe = QCoreApplication::applicationFilePath();
    grava(QDir(folder.path()).filePath(QFileInfo(exe).completeBaseName() + QStringLiteral(".ini")), "DATABASENAME=TISS.FDB\r\n");
    NotifyRecorder notify;
    ServidorAtualizacao servidor;
    TestEnv::HttpAnswer gota;
    gota.body = "99.0.0.0";
    gota.dripMs = 3000;
    servidor.respostas.insert(TUpdateChecker::RecursoVersao(exe).toLatin1(), gota);

    // Shown: its first paint, which comes once show() has returned.
    struct Vigia : QObject {
        QElapsedTimer desde;
        qint64 pintada = -1;
        bool novaVersao = true;
        QString versao;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            auto *main = qobject_cast<TfrmMenuPrincipal *>(o);
            if (main && e->type() == QEvent::Paint && pintada < 0) {
                pintada = desde.elapsed();
                novaVersao = main->findChild<QLabel *>(QStringLiteral("lblNewVersion"))->isVisible();
                versao = main->findChild<QLabel *>(QStringLiteral("lbVersao"))->text();
            }
            return false;
        }
    } vigia;
    qApp->installEventFilter(&vigia);
    QTimer::singleShot(30000, qApp, [] { QCoreApplication::quit(); });
    // Ended once shown and the version asked for: the check is made after the first paint.
    QTimer fim;
    fim.setInterval(10);
    QObject::connect(&fim, &QTimer::timeout, qApp, [&] {
        if (vigia.pintada < 0 || !servidor.caminhosPedidos().contains(TUpdateChecker::RecursoVersao(exe).toLatin1())) return;
        // Once: the main window fades out before it closes, and each quit starts its fade again.
        fim.stop();
        QCoreApplication::quit();
    });
    fim.start();
    vigia.desde.start();
    const int rc = Startup::Run({QStringLiteral("velmorante")});
    qApp->removeEventFilter(&vigia);
    EXPECT_EQ(rc, 0) << notify.Texts().join(u'\n').toStdString();
    ASSERT_GE(vigia.pintada, 0) << "the main window was never shown";
    std::printf("main window shown after %lld ms\n", static_cast<long long>(vigia.pintada));
    EXPECT_LT(vigia.pintada, 8500);
    EXPECT_FALSE(vigia.novaVersao);
    EXPECT_EQ(vigia.versao, VersaoDoArquivo(exe));
    EXPECT_TRUE(servidor.caminhosPedidos().contains(TUpdateChecker::RecursoVersao(exe).toLatin1()));
}
