// The send window driven offscreen against the test server.
#include "ui/support/ModalHelper.h"
#include "ui/support/NotifyRecorder.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "exchange/AmbienteEnvio.h"
#include "exchange/MensagensTeste.h"
#include "exchange/OperadoraTeste.h"
#include "exchange/ui/ufrmEnvioWSDL.h"
#include "support/HttpTestServer.h"
#include "support/MensagensTeste.h"
#include "support/TestEnvironment.h"
#include "tiss/xml/uLimitesXML.h"
#include "tiss/xml/uTextoLatin1.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace MensagensTeste;
using TestEnv::HttpAnswer;
using TestEnv::HttpRequestSeen;

namespace {

// Drives the send window from the call that opens it to the files, log and notice it leaves
// behind. Each test gives the local server a handler and queues a callback, then calls
// EnviarArquivosXmlTISS or EnviarXmlTISS; the callback plays the user while the window is open, so
// both must be in place before that call. The server records the requests and the recorder the
// notices, which the test reads once the call returns. Each callback sets visto, because a window
// that never opened would otherwise leave the checks inside it silently unrun.
class EnvioWSDLWindow : public ::testing::Test {
protected:
    // The server has to listen before the endpoint is stored, since the endpoint keeps
    // server.url() as the address the window will send to.
    void SetUp() override
    {
        server.listen();
        OperadoraTeste::NovoEndpoint(OperadoraTeste::NovaOperadora(QStringLiteral("999801"), QStringLiteral("12345678000195")),
                                     QStringLiteral("Lote Guias"), server.url(), {}, {}, QStringLiteral("segredo"));
    }
    // Finds a child by object name and by type, so renaming a control or changing its class in the
    // window fails here with the name looked for. EXPECT is used because ASSERT cannot appear in a
    // function that returns a value.
    template <typename T>
    static T *Controle(QWidget *w, const char *nome)
    {
        T *c = w->findChild<T *>(QLatin1String(nome));
        EXPECT_TRUE(c) << nome;
        return c;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    TestEnv::ProgramFolder folder;
    AmbienteEnvio ambiente;
    NotifyRecorder notify;
    TestEnv::HttpTestServer server;
};

} // namespace

TEST_F(EnvioWSDLWindow, ThreeFilesOneNotXml)
{
    // The answer depends on the lot number in the body, not on the order of arrival: lot 8 gets a
    // SOAP fault with HTTP 500, anything else the normal answer.
    server.handler = [](const HttpRequestSeen &r) {
        if (r.body.contains("<ans:numeroLote>8</ans:numeroLote>"))
            return HttpAnswer::xml(FalhaSoap(QStringLiteral("Lote recusado")), 500);
        return HttpAnswer::xml(Resposta());
    };
    const QString bom = ambiente.Arquivo(QStringLiteral("00000000000000000042_A.xml"), XMLParaLatin1(Mensagem()));
    const QString nota = ambiente.Arquivo(QStringLiteral("nota.txt"), "isto não é XML");
    QString recusado = Mensagem();
    // The tag and the following "<" are part of the search text, so only a lot number of exactly 7
    // becomes 8, which is what the handler looks for.
    recusado.replace(QStringLiteral("<ans:numeroLote>7<"), QStringLiteral("<ans:numeroLote>8<"));
    const QString ruim = ambiente.Arquivo(QStringLiteral("00000000000000000043_B.xml"), XMLParaLatin1(recusado));

    bool visto = false;
    // Runs while EnviarArquivosXmlTISS is still on the stack, so capturing the test's locals by
    // reference holds. A failed ASSERT in here leaves only this callback, not the test.
    ModalHelper::OnNextModal([&](QWidget *w) {
        auto *janela = qobject_cast<TfrmEnvioWSDL *>(w);
        ASSERT_TRUE(janela);
        visto = true;
        EXPECT_EQ(janela->windowTitle(), QStringLiteral("Envio de mensagens direto para a Operadora"));
        EXPECT_EQ(Controle<QLineEdit>(w, "edTipoMensagem")->text(), QStringLiteral("ENVIO_LOTE_GUIAS"));
        // Before the send the field shows the first file; afterwards it shows the last one sent,
        // ruim.
        EXPECT_EQ(Controle<QLineEdit>(w, "edNomeArquivo")->text(), bom);
        EXPECT_EQ(Controle<QLineEdit>(w, "edURLWSDL")->text(), server.url());
        auto *status = Controle<QPlainTextEdit>(w, "mmoStatus");
        auto *progresso = Controle<QProgressBar>(w, "ProgressBar1");
        auto *botao = Controle<QPushButton>(w, "Button1");
        // The text file is turned away when the window loads the list, before anything is clicked.
        EXPECT_TRUE(status->toPlainText().contains(QStringLiteral("] IGNORADO - nota.txt - XML mal formado")));
        // Three files were passed and one was ignored, so the bar counts two messages.
        EXPECT_EQ(progresso->maximum(), 2);
        EXPECT_EQ(progresso->value(), 0);
        EXPECT_EQ(botao->text(), QStringLiteral("Enviar"));

        // The checks that follow do not wait: they rely on the whole send being over when the
        // click returns.
        QTest::mouseClick(botao, Qt::LeftButton);
        // One request per message, in the order of the files.
        ASSERT_EQ(server.requests.size(), 2);
        EXPECT_TRUE(server.requests.at(0).body.contains("<ans:numeroLote>7</ans:numeroLote>"));
        EXPECT_TRUE(server.requests.at(1).body.contains("<ans:numeroLote>8</ans:numeroLote>"));
        // The refused message counts as progress too: one success and one error make 2 of 2.
        EXPECT_EQ(progresso->value(), 2);
        // The same button sends first and closes afterwards, so its text tells which step the
        // window is in.
        EXPECT_EQ(botao->text(), QStringLiteral("Fechar"));
        EXPECT_TRUE(botao->isEnabled());
        EXPECT_EQ(Controle<QLineEdit>(w, "edNomeArquivo")->text(), ruim);
        const QStringList linhas = status->toPlainText().split(u'\n');
        // The ignored line from before the click stays, followed by one line for each message
        // sent: 1 + 2 = 3.
        ASSERT_EQ(linhas.size(), 3);
        EXPECT_TRUE(linhas.at(1).endsWith(QStringLiteral("] SUCESSO - 00000000000000000042_A Enviado")));
        EXPECT_TRUE(linhas.at(2).contains(QStringLiteral("] ERRO - 00000000000000000043_B NÃO ENVIADO - HTTP 500 - Lote recusado")));

        const QString dir = TestEnv::BinaryDir() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(janela->grab().save(dir + QStringLiteral("/envio-wsdl.png")));
        // This second click closes the window and lets the call below return.
        QTest::mouseClick(botao, Qt::LeftButton);
    });
    EnviarArquivosXmlTISS({bom, nota, ruim}, 0);
    ASSERT_TRUE(visto);
    // Hand-built for the transport, not guides: named as such.
    SalvarMensagemDoTeste(Mensagem(), QStringLiteral("7-invalido"));
    SalvarMensagemDoTeste(recusado, QStringLiteral("8-invalido"));

    // One ignored file and one refused message still give a single notice for the whole batch.
    ASSERT_EQ(notify.Messages().size(), 1);
    const NotifyRequest &aviso = notify.Messages().front().request;
    EXPECT_EQ(aviso.title, QStringLiteral("Exportação de arquivos para a Operadora"));
    EXPECT_EQ(aviso.text, QStringLiteral("Atenção, ocorreram erros durante o envio.\r\nAlguns arquivos não foram enviados, verifique o arquivo de log."));
    EXPECT_EQ(aviso.icon, NotifyIcon::Warning);
    QFile log(TdmWebservices::ArquivoLogPadrao());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("IGNORADO - nota.txt")));
    EXPECT_TRUE(texto.contains(QStringLiteral("SUCESSO - 00000000000000000042_A Enviado")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ERRO - 00000000000000000043_B NÃO ENVIADO")));
    // This is the value SetUp stores with the endpoint; it must not reach the log.
    EXPECT_FALSE(texto.contains(QStringLiteral("segredo")));
    // The answer is filed under RECEPCAO in a folder named after the insurer's register, 999801
    // from SetUp.
    EXPECT_TRUE(QFileInfo::exists(folder.path() + QStringLiteral("/RECEPCAO/999801/00000000000000000123_0123456789ABCDEF0123456789abcdef.xml")));
}

// An accepted send: the window's lines as before, and after the success line
// the protocol number the answer carries.
TEST_F(EnvioWSDLWindow, AcceptedSendShowsTheProtocolNumberAfterItsSuccessLine)
{
    server.handler = [](const HttpRequestSeen &) {
        QByteArray r = Resposta();
        // The protocol number goes in as the first child of recebimentoLote; the rest of the
        // answer stays as in the other tests.
        r.replace("<ans:recebimentoLote>", "<ans:recebimentoLote><ans:nrProtocoloRecebimento>0099887766</ans:nrProtocoloRecebimento>");
        return HttpAnswer::xml(r);
    };
    const QString bom = ambiente.Arquivo(QStringLiteral("00000000000000000042_A.xml"), XMLParaLatin1(Mensagem()));
    bool visto = false;
    ModalHelper::OnNextModal([&](QWidget *w) {
        visto = true;
        auto *status = Controle<QPlainTextEdit>(w, "mmoStatus");
        // Kept so that only the text added by the send is examined; the startsWith check below
        // proves the window appends and does not rewrite.
        const QString antes = status->toPlainText();
        QTest::mouseClick(Controle<QPushButton>(w, "Button1"), Qt::LeftButton);
        ASSERT_TRUE(status->toPlainText().startsWith(antes));
        // The cut can begin with the newline that joins new text to old, and without
        // SkipEmptyParts that would count as a line.
        const QStringList linhas = status->toPlainText().mid(antes.size()).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(linhas.size(), 2) << status->toPlainText().toStdString();
        EXPECT_TRUE(linhas.at(0).endsWith(QStringLiteral("] SUCESSO - 00000000000000000042_A Enviado"))) << linhas.at(0).toStdString();
        EXPECT_TRUE(linhas.at(1).endsWith(QStringLiteral("] PROTOCOLO - 00000000000000000042_A - número 0099887766")))
            << linhas.at(1).toStdString();
        QTest::mouseClick(Controle<QPushButton>(w, "Button1"), Qt::LeftButton);
    });
    EnviarArquivosXmlTISS({bom}, 0);
    ASSERT_TRUE(visto);
    SalvarMensagemDoTeste(Mensagem(), QStringLiteral("invalido"));
    // A protocol line is information, not an error, so closing raises no notice.
    EXPECT_TRUE(notify.Messages().empty());
}

// Sends a message held in memory instead of a file, and closes by the title bar instead of the
// button.
TEST_F(EnvioWSDLWindow, ClosingAfterOnlySuccessesWarnsNothing)
{
    server.handler = [](const HttpRequestSeen &) { return HttpAnswer::xml(Resposta()); };
    bool visto = false;
    ModalHelper::OnNextModal([&](QWidget *w) {
        visto = true;
        EXPECT_TRUE(Controle<QLineEdit>(w, "edNomeArquivo")->text().isEmpty());
        QTest::mouseClick(Controle<QPushButton>(w, "Button1"), Qt::LeftButton);
        // The two spaces are where the file name would stand; it is empty for a message that came
        // from memory.
        EXPECT_TRUE(Controle<QPlainTextEdit>(w, "mmoStatus")->toPlainText().endsWith(QStringLiteral("] SUCESSO -  Enviado")));
        w->close();   // the title bar's close
    });
    EnviarXmlTISS(Mensagem(), 0);
    ASSERT_TRUE(visto);
    SalvarMensagemDoTeste(Mensagem(), QStringLiteral("invalido"));
    EXPECT_TRUE(notify.Messages().empty());
    // With nothing failed, this send leaves no log file at all.
    EXPECT_FALSE(QFileInfo::exists(TdmWebservices::ArquivoLogPadrao()));
}

// An answer nested 100,000 levels deep: the window shows the error, the
// answer is kept as received and the program goes on.
TEST_F(EnvioWSDLWindow, AnswerNestedTooDeepIsShownAndKept)
{
    // The document is well formed, each opening tag having its closing one, so it can only be
    // turned down for its depth: the envelope plus 100,000 elements.
    QByteArray funda = "<?xml version=\"1.0\"?><soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">";
    for (int i = 0; i < 100000; ++i) funda += "<a>";
    for (int i = 0; i < 100000; ++i) funda += "</a>";
    funda += "</soapenv:Envelope>";
    server.handler = [&](const HttpRequestSeen &) { return HttpAnswer::xml(funda); };
    SalvarMensagemDoTeste(Mensagem(), QStringLiteral("invalido"));
    bool visto = false;
    ModalHelper::OnNextModal([&](QWidget *w) {
        visto = true;
        QTest::mouseClick(Controle<QPushButton>(w, "Button1"), Qt::LeftButton);
        const QString status = Controle<QPlainTextEdit>(w, "mmoStatus")->toPlainText();
        // Not refused, not sent: the insurer may hold it, and the window says where its answer is.
        EXPECT_TRUE(status.contains(QStringLiteral("SEM CONFIRMAÇÃO -  - Sem confirmação da operadora: confira antes de reenviar - "
                                                   "a resposta foi recusada: A mensagem tem mais de %1 níveis").arg(kProfundidadeMaximaXMLTISS)))
            << status.toStdString();
        // Only the start of the kept file's name is fixed here; the full name comes from the
        // folder listing further down.
        EXPECT_TRUE(status.contains(QStringLiteral("(resposta guardada em ")
                                    + QDir::toNativeSeparators(folder.path() + QStringLiteral("/RECEPCAO/999801/RESPOSTA_"))))
            << status.toStdString();
        EXPECT_FALSE(status.contains(QStringLiteral("NÃO ENVIADO"))) << status.toStdString();
        EXPECT_TRUE(Controle<QPushButton>(w, "Button1")->isEnabled());
        w->close();
    });
    EnviarXmlTISS(Mensagem(), 0);
    ASSERT_TRUE(visto);
    // A send without confirmation warns on closing just as a refused one does.
    ASSERT_EQ(notify.Messages().size(), 1);
    EXPECT_EQ(notify.Messages().front().request.icon, NotifyIcon::Warning);
    const QStringList respostas = QDir(folder.path() + QStringLiteral("/RECEPCAO/999801")).entryList(QDir::Files);
    ASSERT_EQ(respostas.size(), 1);
    EXPECT_TRUE(respostas.first().startsWith(QStringLiteral("RESPOSTA_")));
    QFile f(folder.path() + QStringLiteral("/RECEPCAO/999801/") + respostas.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both arrays on failure, about
    // 700,000 bytes each.
    EXPECT_TRUE(f.readAll() == funda);
}
