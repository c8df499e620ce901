#include "AmbienteEnvio.h"
#include "MensagensTeste.h"
#include "OperadoraTeste.h"
#include "exchange/uDM_ValidacaoXML_TISS.h"
#include "exchange/uEnvioWSDL.h"
#include "exchange/uRecepcaoResposta.h"
#include "registries/RegistryFixture.h"
#include "support/ArquivosHostis.h"
#include "support/HttpTestServer.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/xml/uLimitesXML.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStorageInfo>
#include <gtest/gtest.h>

using namespace MensagensTeste;
using TestEnv::HttpAnswer;
using TestEnv::HttpRequestSeen;

namespace {

class TViewErros : public ITissValidacaoView {
public:
    explicit TViewErros(QList<TErroXML> *e) : m_e(e) {}
    void MostrarErros(const QString &, const QList<TErroXML> &erros, bool) override { *m_e = erros; }
    void MostrarSucesso() override {}

private:
    QList<TErroXML> *m_e;
};

class LimitesXML : public RegistryTest {
protected:
    void SetUp() override
    {
        RegistryTest::SetUp();
        server.listen();
        idOperadora = OperadoraTeste::NovaOperadora(QStringLiteral("999801"), QStringLiteral("12345678000195"));
        OperadoraTeste::NovoEndpoint(idOperadora, QStringLiteral("Lote Guias"), server.url());
        TDM_ValidacaoXML_TISS::SetViewFactory([this] { return std::make_unique<TViewErros>(&erros); });
    }
    void TearDown() override
    {
        TDM_ValidacaoXML_TISS::SetViewFactory({});
        RegistryTest::TearDown();
    }
    TMensagemTISS Carregada(const QString &arquivo = QStringLiteral("/x/00000000000000000042_AB.xml"))
    {
        TMensagemTISS msg;
        LerMensagemTISS(Mensagem(), msg);
        msg.IdOperadora = idOperadora;
        msg.FileName = arquivo;
        CarregarWSDLOperadora(msg);
        return msg;
    }
    // Every file under RECEPCAO, hidden ones too, relative to it.
    QStringList Recebidos() const
    {
        const QString pasta = folder.path() + QStringLiteral("/RECEPCAO");
        QStringList out;
        QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) out << QDir(pasta).relativeFilePath(it.next());
        out.sort();
        return out;
    }

    AmbienteEnvio ambiente;
    TestEnv::HttpTestServer server;
    int idOperadora = 0;
    QList<TErroXML> erros;
};

QString Erro(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        return MensagemDe(e);
    }
    return QStringLiteral("(no error)");
}

} // namespace

// Each hostile file is refused with its reason on the three roads that read
// outside data: a file opened (the readers' door), a file checked (the
// menu's check) and an insurer's answer. A file within the limits (two
// million siblings) is opened, and its check keeps the first errors only.
TEST_F(LimitesXML, HostileFilesAreRefusedWithTheirReasonOnEveryRoad)
{
    // Room for the largest answer's first bytes without writing 100 MB.
    constexpr qint64 kLimiteResposta = 32 * 1024 * 1024;
    ambiente.Setting(QStringLiteral("TamanhoMaximoResposta"), kLimiteResposta);
    const QString pasta = TestEnv::OutputDir() + QStringLiteral("/limites-xml");
    QDir(pasta).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(pasta));
    QStringList semEspaco;
    for (const ArquivosHostis::Caso &c : ArquivosHostis::Casos()) {
        SCOPED_TRACE(c.Nome);
        const qint64 livre = QStorageInfo(pasta).bytesAvailable();
        if (livre < 2 * c.Tamanho + kLimiteResposta) {
            semEspaco << QStringLiteral("%1 (%2 MB livres)").arg(QLatin1String(c.Nome)).arg(livre / (1024 * 1024));
            continue;
        }
        const QString arquivo = pasta + u'/' + QLatin1String(c.Nome) + QStringLiteral(".xml");
        {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_TRUE(c.Escrever(f));
        }
        const QString motivo = QString::fromUtf8(c.Motivo);

        // Opened.
        const QString aberto = Erro([&] { TDocumentoTISS().CarregarArquivo(arquivo); });
        if (motivo.isEmpty()) EXPECT_EQ(aberto, QStringLiteral("(no error)"));
        else EXPECT_TRUE(aberto.contains(motivo)) << aberto.toStdString();

        // Checked.
        sink->texts.clear();
        erros.clear();
        EXPECT_FALSE(TDM_ValidacaoXML_TISS().ValidarArquivoXML(arquivo));
        if (motivo.isEmpty()) {
            // The schema check reports one error per attribute it does not
            // allow, and one for a run of unexpected siblings.
            ASSERT_FALSE(erros.isEmpty());
            ASSERT_LE(erros.size(), kErrosMaximosXMLTISS + 1);
            if (QByteArray(c.Nome).startsWith("atributos-")) {
                ASSERT_EQ(erros.size(), kErrosMaximosXMLTISS + 1);
                EXPECT_TRUE(erros.last().Mensagem.startsWith(QStringLiteral("… e mais "))) << erros.last().Mensagem.toStdString();
                EXPECT_TRUE(erros.last().Mensagem.endsWith(QStringLiteral(" erros")));
            }
        } else {
            ASSERT_EQ(sink->texts.size(), 1);
            EXPECT_TRUE(sink->texts.first().contains(motivo)) << sink->texts.first().toStdString();
        }

        // Answered by the insurer.
        QDir(folder.path() + QStringLiteral("/RECEPCAO")).removeRecursively();
        QByteArray corpo;
        if (c.Tamanho <= kLimiteResposta) {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            corpo = f.readAll();
        }
        server.handler = [&](const HttpRequestSeen &) {
            HttpAnswer a = HttpAnswer::xml(corpo);
            if (corpo.isEmpty()) a.generatedSize = c.Tamanho;
            return a;
        };
        const QString respondido = Erro([&] { TEnvioWSDL::EnviarMensagem(Carregada()); });
        if (corpo.isEmpty()) {
            EXPECT_TRUE(respondido.contains(QStringLiteral("passou do limite de 32.0 MB e foi cortada"))) << respondido.toStdString();
        } else if (motivo.isEmpty()) {
            EXPECT_TRUE(respondido.startsWith(QStringLiteral("a resposta não traz um número sequencial"))) << respondido.toStdString();
        } else {
            EXPECT_TRUE(respondido.startsWith(QStringLiteral("a resposta foi recusada: "))) << respondido.toStdString();
            EXPECT_TRUE(respondido.contains(motivo)) << respondido.toStdString();
        }
        // Kept once, as received or up to the limit; nothing else left.
        EXPECT_EQ(Recebidos().size(), 1) << Recebidos().join(u',').toStdString();
        QFile::remove(arquivo);
    }
    QDir(pasta).removeRecursively();
    if (!semEspaco.isEmpty()) GTEST_SKIP() << "sem espaço em disco para " << semEspaco.join(QStringLiteral(", ")).toStdString();
}

// The scan refuses only what passes a limit: the real samples open and
// check, exactly 256 levels and 256 attributes are read, a quoted ">" or
// "=" is no markup, and a "<!DOCTYPE" inside a comment or CDATA is text.
TEST_F(LimitesXML, OnlyWhatPassesALimitIsRefused)
{
    for (const QString &amostra : QDir(TestEnv::SharedDir() + QStringLiteral("/samples")).entryList({QStringLiteral("*.xml")})) {
        QFile f(TestEnv::SharedDir() + QStringLiteral("/samples/") + amostra);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_NO_THROW(VerificarLimitesBytesXML(f.readAll())) << amostra.toStdString();
    }
    auto aninhado = [](int n) { return QByteArray("<a>").repeated(n) + QByteArray("</a>").repeated(n); };
    auto atributos = [](int n) {
        QByteArray t = "<a";
        for (int i = 0; i < n; ++i) t += " b" + QByteArray::number(i) + "='x>y=z'";
        return t + "/>";
    };
    const struct {
        const char *nome;
        QByteArray bytes;
        const char *motivo;   // empty: accepted
    } casos[] = {
        {"256 levels", aninhado(kProfundidadeMaximaXMLTISS), ""},
        {"257 levels", aninhado(kProfundidadeMaximaXMLTISS + 1), "mais de 256 níveis"},
        {"empty elements do not nest", "<r>" + QByteArray("<a/>").repeated(1000) + "</r>", ""},
        {"256 attributes, quoted markup", atributos(kAtributosMaximosXMLTISS), ""},
        {"257 attributes", atributos(kAtributosMaximosXMLTISS + 1), "mais de 256 atributos"},
        {"DOCTYPE in a comment and in CDATA", "<r><!-- <!DOCTYPE x> --><![CDATA[<!DOCTYPE y>]]></r>", ""},
        {"ENTITY alone", "<r><!ENTITY e 'x'></r>", "DOCTYPE"},
        {"UTF-32", QByteArray("\x00\x00\x00<", 4) + "r/>", "codificação"},
        {"EBCDIC", "\x4C\x6F\xA7\x94", "codificação"},
    };
    for (const auto &c : casos) {
        const QString erro = Erro([&] { VerificarLimitesBytesXML(c.bytes); });
        if (!*c.motivo) EXPECT_EQ(erro, QStringLiteral("(no error)")) << c.nome;
        else EXPECT_TRUE(erro.contains(QString::fromUtf8(c.motivo))) << c.nome << ": " << erro.toStdString();
    }
    // A UTF-16 text is scanned by its characters.
    const QString fundo = QString::fromLatin1(aninhado(kProfundidadeMaximaXMLTISS + 1));
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char *>(fundo.utf16()), fundo.size() * 2);
    EXPECT_TRUE(Erro([&] { VerificarLimitesBytesXML(utf16); }).contains(QStringLiteral("mais de 256 níveis")));
    // The file limit is a machine setting.
    MachineSettings::setValue(QStringLiteral("TISS"), QStringLiteral("TamanhoMaximoArquivo"), 1000);
    EXPECT_EQ(TamanhoMaximoArquivoXML(), 1000);
    EXPECT_TRUE(Erro([&] { VerificarLimitesBytesXML(QByteArray(1001, ' ')); }).contains(QStringLiteral("acima do limite")));
    MachineSettings::setValue(QStringLiteral("TISS"), QStringLiteral("TamanhoMaximoArquivo"), QStringLiteral("x"));
    EXPECT_EQ(TamanhoMaximoArquivoXML(), kTamanhoMaximoXMLTISS);
}

// An answer that passes the size limit, with its length declared or sent in
// chunks without end, is cut: the message is without confirmation (the
// request left) and the error says it was cut, one file keeps
// its first bytes under a name no answer has, a resend replaces that file,
// nothing else is left in RECEPCAO, and the next message still goes.
TEST_F(LimitesXML, AnswerPastTheLimitIsCutKeptOnceAndNeverRead)
{
    ambiente.Setting(QStringLiteral("TamanhoMaximoResposta"), 100000);
    const QByteArray inicio = Resposta().left(200);
    const struct {
        const char *nome;
        HttpAnswer resposta;
    } casos[] = {
        {"declared length", HttpAnswer::xml(Resposta() + QByteArray(200000, ' '))},
        {"endless chunks", [&] {
             HttpAnswer a = HttpAnswer::xml(inicio);
             a.endlessChunks = true;
             return a;
         }()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(folder.path() + QStringLiteral("/RECEPCAO")).removeRecursively();
        server.handler = [&](const HttpRequestSeen &) { return c.resposta; };
        for (int tentativa = 0; tentativa < 2; ++tentativa) {
            try {
                TEnvioWSDL::EnviarMensagem(Carregada());
                ADD_FAILURE() << "a cut answer taken as sent";
            } catch (const EVelmorante &e) {
                EXPECT_TRUE(e.message().startsWith(QStringLiteral("a resposta passou do limite de 0.1 MB e foi cortada; ela não foi lida")))
                    << e.message().toStdString();
                const QString arquivo = QDir::toNativeSeparators(folder.path() + QStringLiteral("/RECEPCAO/999801/00000000000000000042_AB-CORTADA"));
                EXPECT_TRUE(e.message().endsWith(QStringLiteral("(resposta guardada em %1)").arg(arquivo))) << e.message().toStdString();
                QFile f(arquivo);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                const QByteArray guardado = f.readAll();
                EXPECT_EQ(guardado.size(), 100000);
                EXPECT_TRUE(guardado.startsWith(inicio));
            }
            EXPECT_EQ(Recebidos(), QStringList{QStringLiteral("999801/00000000000000000042_AB-CORTADA")});
        }
        // In the send loop: not sent, said so, and the next one goes.
        int pedidos = 0;
        server.handler = [&](const HttpRequestSeen &) { return pedidos++ == 0 ? c.resposta : HttpAnswer::xml(Resposta()); };
        TEnvioWSDL envio;
        envio.SetMensagens({Carregada(), Carregada(QStringLiteral("/x/00000000000000000043_CD.xml"))});
        envio.EnviarTodas();
        ASSERT_EQ(envio.Transcricao().size(), 2);
        // The request left: the insurer may hold the message.
        EXPECT_TRUE(envio.Transcricao().first().contains(QStringLiteral("SEM CONFIRMAÇÃO - 00000000000000000042_AB - ")))
            << envio.Transcricao().first().toStdString();
        EXPECT_TRUE(envio.Transcricao().first().contains(QStringLiteral("a resposta passou do limite")))
            << envio.Transcricao().first().toStdString();
        EXPECT_TRUE(envio.Transcricao().last().endsWith(QStringLiteral("SUCESSO - 00000000000000000043_CD Enviado")));
        EXPECT_EQ(Recebidos().size(), 2) << Recebidos().join(u',').toStdString();
    }
}
