/*
 * Follows a TISS message from its XML to the insurer's web service and back to a saved answer. A
 * message is read for its header, given an endpoint from the database, converted to SOAP and
 * posted. The answer then becomes a file under RECEPCAO and a line in the transcript. A local HTTP
 * server plays the insurer, so insurers and endpoints must be inserted before a message is loaded.
 * Results are judged by the requests the server saw, the files left in the program folder, and the
 * texts in the transcript or the sink.
 */
#include "AmbienteEnvio.h"
#include "support/MensagensTeste.h"
#include "MensagensTeste.h"
#include "OperadoraTeste.h"
#include "exchange/TissSoapConverter.h"
#include "exchange/uDM_ValidacaoXML_TISS.h"
#include "exchange/uEnvioWSDL.h"
#include "registries/RegistryFixture.h"
#include "registries/uProtecaoSenha.h"
#include "registries/udmOperadoraWebservice.h"
#include "support/HttpTestServer.h"
#include "tiss/TissTestSupport.h"
#include "tiss/xml/uLimitesXML.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace MensagensTeste;
using TestEnv::HttpAnswer;
using TestEnv::HttpRequestSeen;

namespace {

// Takes the place of the send window: it copies what it is given into two lists of the test and
// sends nothing.
class TViewGravador : public IEnvioWSDLView {
public:
    TViewGravador(QList<TMensagemTISS> *m, QList<TArquivoIgnorado> *i) : m_m(m), m_i(i) {}
    void Mostrar(const QList<TMensagemTISS> &Mensagens, const QList<TArquivoIgnorado> &Ignorados) override
    {
        *m_m = Mensagens;
        *m_i = Ignorados;
    }

private:
    // Not owned. The lists are locals of the test, so they must outlive each view, and the tests
    // remove the view factory before they return.
    QList<TMensagemTISS> *m_m;
    QList<TArquivoIgnorado> *m_i;
};

// Gives each test one insurer without an endpoint, so that a test can choose the service, address
// and HTTP headers itself or check what happens when there are none.
class EnvioWSDL : public RegistryTest {
protected:
    void SetUp() override
    {
        RegistryTest::SetUp();
        server.listen();
        // The handler reads the member at each request, so a test changes the next answer just by
        // assigning resposta before it sends.
        server.handler = [this](const HttpRequestSeen &) { return resposta; };
        // Register 999801 is the one Mensagem() carries by default, so a message loaded with id 0
        // finds this insurer by its register.
        idOperadora = Operadora(QStringLiteral("999801"), QStringLiteral("12345678000195"));
    }

    static int Operadora(const QString &registro, const QString &cnpj) { return OperadoraTeste::NovaOperadora(registro, cnpj); }
    static void Endpoint(int id, const QString &servico, const QString &url, const QString &observacao = {},
                         const QString &usuario = {}, const QString &senha = {})
    {
        OperadoraTeste::NovoEndpoint(id, servico, url, observacao, usuario, senha);
    }
    // Does the two steps that come before a send: reading the header and looking up the endpoint.
    // With id 0 the insurer is found by the register in the message; another id selects the
    // insurer directly. The file at this path is never opened; its base name is what the
    // transcript shows.
    TMensagemTISS Carregada(const QString &xml, int id = 0, const QString &arquivo = QStringLiteral("/x/00000000000000000042_AB.xml"))
    {
        TMensagemTISS msg;
        LerMensagemTISS(xml, msg);
        // The key must be set before the lookup, which uses it to decide between the insurer's id
        // and the register.
        msg.IdOperadora = id;
        msg.FileName = arquivo;
        CarregarWSDLOperadora(msg);
        return msg;
    }
    // Turns a thrown error into its text, so success and failure can both be checked by comparing
    // strings. Only EVelmorante is caught; another exception type escapes and fails the test.
    QString Erro(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const EVelmorante &e) {
            return e.message();
        }
        // A fixed text rather than an empty one, so that an error with an empty message is not
        // mistaken for success.
        return QStringLiteral("(no error)");
    }
    // Every file under the program folder, relative to it.
    QStringList Arquivos() const
    {
        QStringList out;
        QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) out << QDir(folder.path()).relativeFilePath(it.next());
        // The paths are relative, so removing the bare names of the database and the ini file
        // drops them only at the top of the folder. What remains is what the send wrote.
        out.removeAll(QFileInfo(folder.databasePath()).fileName());
        out.removeAll(QFileInfo(folder.iniPath()).fileName());
        // Directory iteration has no fixed order. Sorting lets tests rely on first() and last():
        // names that begin with digits come before those that begin with RESPOSTA_.
        out.sort();
        return out;
    }
    // Returns empty bytes when the file cannot be opened, so a missing file shows up as a failed
    // comparison and not as a crash.
    static QByteArray Ler(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    AmbienteEnvio ambiente;
    TestEnv::HttpTestServer server;
    // A good answer by default; tests of refusals replace it before sending.
    HttpAnswer resposta = HttpAnswer::xml(Resposta());
    int idOperadora = 0;
};

} // namespace

// The transaction type picks the service: ENVIO_LOTE_GUIAS goes to 'Lote Guias' and
// SOLICITACAO_PROCEDIMENTOS to 'Solicitacao Procedimento'. Each has its own row for the same
// insurer, with its own address and login.
TEST_F(EnvioWSDL, EndpointOfTheMessagesService)
{
    // The password has a letter outside ASCII, so the check below also shows that storing it and
    // reading it back keeps the text intact.
    Endpoint(idOperadora, QStringLiteral("Lote Guias"), QStringLiteral("https://lote.example/ws"), {}, QStringLiteral("u1"),
             QStringLiteral("senha ç"));
    Endpoint(idOperadora, QStringLiteral("Solicitacao Procedimento"), QStringLiteral("https://solic.example/ws"));

    const TMensagemTISS lote = Carregada(Mensagem());
    EXPECT_EQ(lote.RegistroANS, 999801);
    EXPECT_EQ(lote.TipoTransacao, QStringLiteral("ENVIO_LOTE_GUIAS"));
    EXPECT_EQ(lote.CNPJ, QStringLiteral("12345678000195"));
    EXPECT_EQ(lote.WSDL.URL, QStringLiteral("https://lote.example/ws"));
    EXPECT_EQ(lote.WSDL.UserName, QStringLiteral("u1"));
    EXPECT_EQ(lote.WSDL.Password, QStringLiteral("senha ç"));
    EXPECT_EQ(lote.Conteudo, Mensagem());

    const TMensagemTISS solic = Carregada(Mensagem(QStringLiteral("SOLICITACAO_PROCEDIMENTOS")));
    EXPECT_EQ(solic.WSDL.URL, QStringLiteral("https://solic.example/ws"));
    EXPECT_TRUE(solic.WSDL.Password.isEmpty());
    // By the insurer's key the register of the message does not matter.
    EXPECT_EQ(Carregada(Mensagem(QStringLiteral("ENVIO_LOTE_GUIAS"), QStringLiteral("111111")), idOperadora).WSDL.URL,
              QStringLiteral("https://lote.example/ws"));

    const QString sem = QStringLiteral("Sem informação de wsdl");
    // Three lookups that end without an endpoint: a type whose service has no row, a register that
    // leads to none, and an unknown key. The last message carries the good register 999801, so a
    // wrong key does not fall back to the register.
    EXPECT_EQ(Erro([&] { Carregada(Mensagem(QStringLiteral("CANCELA_GUIA"))); }), sem);
    EXPECT_EQ(Erro([&] { Carregada(Mensagem(QStringLiteral("ENVIO_LOTE_GUIAS"), QStringLiteral("111111"))); }), sem);
    EXPECT_EQ(Erro([&] { Carregada(Mensagem(), 987654); }), sem);

    // A password this computer cannot open is reported, never sent empty.
    exec(QStringLiteral("UPDATE OPERADORA_WEBSERVICE SET USER_PASSWORD = ? WHERE ID_OPERADORA = ? AND SERVICO = 'Lote Guias'"),
         QVariantList{QString(ProtecaoSenha::Proteger(QStringLiteral("x"))).replace(10, 4, QStringLiteral("AAAA")), idOperadora});
    // Four characters from position 10 of the protected text were overwritten, so it no longer
    // opens. The error comes while the endpoint is loaded, before a request could be made, and it
    // names the service whose password has to be typed again.
    EXPECT_TRUE(Erro([&] { Carregada(Mensagem()); }).startsWith(QStringLiteral("A senha do serviço \"Lote Guias\"")));
}

TEST_F(EnvioWSDL, HeaderOfTheMessage)
{
    struct Caso { const char *nome; QString xml; QString erro; };
    const QString bom = Mensagem();
    // Each replacement includes the closing bracket and so changes both the opening and the
    // closing tag. The XML stays well formed and just one element goes missing, which is why each
    // error can name that element.
    const Caso casos[] = {
        {"not a TISS message", QStringLiteral("<outra><cabecalho/></outra>"), QStringLiteral("O XML de entrada deve ter raiz mensagemTISS.")},
        {"no header", QString(bom).replace(QStringLiteral("cabecalho>"), QStringLiteral("c>")), QStringLiteral("Elemento \"cabecalho\" nao encontrado.")},
        {"no type", QString(bom).replace(QStringLiteral("tipoTransacao>"), QStringLiteral("t>")), QStringLiteral("Elemento \"tipoTransacao\" nao encontrado.")},
        {"no destination", QString(bom).replace(QStringLiteral("destino>"), QStringLiteral("d>")), QStringLiteral("Elemento \"destino\" nao encontrado.")},
        {"no register", QString(bom).replace(QStringLiteral("registroANS>"), QStringLiteral("r>")), QStringLiteral("Elemento \"registroANS\" nao encontrado.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new message for each case, so that no field read in an earlier case remains.
        TMensagemTISS msg;
        EXPECT_EQ(Erro([&] { LerMensagemTISS(c.xml, msg); }), c.erro);
    }
    struct Registro { const char *texto; int valor; };
    // Spaces and leading zeros are dropped, so " 000123 " gives 123. A text that is not a plain
    // number gives 0 as a whole: "12A" is not cut to 12, and "-5" does not become negative. A
    // register of 0 counts as none in the lookup and in the choice of folder.
    for (const Registro r : {Registro{" 000123 ", 123}, Registro{"000000", 0}, Registro{"12A", 0}, Registro{"-5", 0}}) {
        TMensagemTISS msg;
        LerMensagemTISS(Mensagem(QStringLiteral("envio_lote_guias"), QLatin1String(r.texto)), msg);
        EXPECT_EQ(msg.RegistroANS, r.valor) << r.texto;
        // The type is kept in the case it was written in; reading the header does not normalize
        // it.
        EXPECT_EQ(msg.TipoTransacao, QStringLiteral("envio_lote_guias"));
    }
}

TEST_F(EnvioWSDL, GoodAnswerSavedAsReceivedUnderItsName)
{
    // One header per line, split at the first equals sign: "SOAPAction=urn:tiss=lote" keeps
    // "urn:tiss=lote" as its value. The blank line is skipped and the spaces around X-Operadora
    // and abc are trimmed.
    Endpoint(idOperadora, QStringLiteral("Lote Guias"), server.url(),
             QStringLiteral("SOAPAction=urn:tiss=lote\r\n\r\n X-Operadora = abc \r\nContent-Type=text/xml; charset=ISO-8859-1"));
    const QString salvo = TEnvioWSDL::EnviarMensagem(Carregada(Mensagem()));
    // The name comes from the answer and not from the file sent: the transaction number padded
    // with zeros to twenty digits, an underscore and the hash. The folder is the insurer's
    // register.
    EXPECT_EQ(QDir::fromNativeSeparators(salvo),
              folder.path() + QStringLiteral("/RECEPCAO/999801/00000000000000000123_0123456789ABCDEF0123456789abcdef.xml"));
    // Compared as bytes, since the answer must be stored as it arrived, without being decoded and
    // written again.
    EXPECT_EQ(Ler(salvo), Resposta());

    ASSERT_EQ(server.requests.size(), 1);
    // A reference into the server's list, valid as long as no further request is added to it.
    const HttpRequestSeen &seen = server.requests.first();
    SalvarMensagemDoTeste(QString::fromLatin1(seen.body));
    EXPECT_EQ(seen.header("SOAPAction"), QByteArray("urn:tiss=lote"));
    EXPECT_EQ(seen.header("X-Operadora"), QByteArray("abc"));
    EXPECT_EQ(seen.header("Content-Type"), QByteArray("text/xml; charset=ISO-8859-1"));
    EXPECT_EQ(seen.header("User-Agent"), QByteArray("VELMORANTE WSDL Client/1.0"));
    // In Latin-1 the letters ç and ã are the single bytes E7 and E3. The ampersand must still be
    // escaped after the conversion to SOAP.
    EXPECT_TRUE(seen.body.contains("<ans:obs>A\xe7\xe3o A &amp; B</ans:obs>"));
    // C3 is the first byte of both letters in UTF-8, so its absence shows that the body was not
    // sent in that encoding.
    EXPECT_FALSE(seen.body.contains("\xc3"));
    EXPECT_TRUE(seen.body.contains(QByteArray("<ans:hash>") + kHashDourado + "</ans:hash>"));
    // The body is exactly the converter's output in Latin-1; the sender adds and changes nothing.
    EXPECT_EQ(seen.body, XMLParaLatin1(ConverterTissParaSoap(Mensagem())));
}

TEST_F(EnvioWSDL, FailedAnswersAreKeptAndLogged)
{
    // Refused by the insurer, or of unknown outcome: the answer was not read.
    struct Caso { const char *nome; HttpAnswer resposta; QString motivo; bool semConfirmacao = false; };
    // A web page sent with status 200. The status alone does not make an answer good: the body is
    // not well-formed XML, so nothing tells whether the lot was taken.
    HttpAnswer html;
    html.status = 200;
    html.headers.append({QByteArray("Content-Type"), QByteArray("text/html")});
    html.body = "<html><body>manutenção";
    // A SOAP fault is a clear refusal under either status; with 500 the code is put before the
    // text. White space in the fault is collapsed, so "Lote  duplicado\n na operadora" fits on one
    // line of the transcript. In the other three cases the lot may have been accepted, so the user
    // is told to check before sending again.
    const Caso casos[] = {
        {"SOAP fault", HttpAnswer::xml(FalhaSoap(QStringLiteral("Lote  duplicado\n na operadora")), 500),
         QStringLiteral("HTTP 500 - Lote duplicado na operadora")},
        {"fault with 200", HttpAnswer::xml(FalhaSoap(QStringLiteral("Recusado"))), QStringLiteral("Recusado")},
        {"no sequence number", HttpAnswer::xml(Resposta(QStringLiteral("não"))),
         QStringLiteral("a resposta não traz um número sequencial da transação válido"), true},
        {"not XML", html, QStringLiteral("a resposta não é um XML válido"), true},
        {"server error without body", HttpAnswer::xml({}, 503), QStringLiteral("HTTP 503"), true},
    };
    Endpoint(idOperadora, QStringLiteral("Lote Guias"), server.url());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Removes the answer of the previous case, because each case expects to find exactly one
        // file.
        QDir(folder.path() + QStringLiteral("/RECEPCAO")).removeRecursively();
        resposta = c.resposta;
        TEnvioWSDL envio;
        envio.SetMensagens({Carregada(Mensagem())});
        envio.EnviarTodas();
        ASSERT_EQ(envio.Transcricao().size(), 1);
        const QString linha = envio.Transcricao().first();
        // The two wordings must stay distinct: "NÃO ENVIADO" invites a new send, while "SEM
        // CONFIRMAÇÃO" warns that a new send could duplicate the lot.
        const QString prefixo = c.semConfirmacao ? QStringLiteral("] SEM CONFIRMAÇÃO - 00000000000000000042_AB - Sem confirmação da "
                                                                  "operadora: confira antes de reenviar - ")
                                                 : QStringLiteral("] ERRO - 00000000000000000042_AB NÃO ENVIADO - ");
        EXPECT_TRUE(linha.contains(prefixo + c.motivo + QStringLiteral(" (resposta guardada em "))) << linha.toStdString();
        // Both outcomes count as a failure for the warning given on closing.
        EXPECT_TRUE(envio.AvisaErro());
        const QStringList arquivos = Arquivos();
        // A file is kept even for the 503 without a body; it is then empty, but the transcript can
        // still point to it.
        ASSERT_EQ(arquivos.size(), 1);
        EXPECT_TRUE(arquivos.first().startsWith(QStringLiteral("RECEPCAO/999801/RESPOSTA_"))) << arquivos.first().toStdString();
        EXPECT_EQ(Ler(folder.path() + u'/' + arquivos.first()), c.resposta.body);
    }
}

// The file name is built from text the insurer sent, so the number and the hash must be checked
// before they become part of a path.
TEST_F(EnvioWSDL, HostileAnswerNeverLeavesItsFolder)
{
    Endpoint(idOperadora, QStringLiteral("Lote Guias"), server.url());
    struct Caso { QString sequencia, hash; bool enviado; };
    // A bad hash does not undo the send: the number is valid, so the call succeeds and only the
    // file falls back to a RESPOSTA_ name. The second hash has the right 32 characters but ends in
    // a slash, so its length alone proves nothing. A bad number leaves the send unconfirmed; the
    // last one has 21 digits, one more than the twenty that fit.
    const Caso casos[] = {
        {QStringLiteral("123"), QStringLiteral("../../evil"), true},
        {QStringLiteral("123"), QStringLiteral("0123456789ABCDEF0123456789ABCDE/"), true},
        {QStringLiteral("../../../x"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"), false},
        {QStringLiteral("123456789012345678901"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.hash.toStdString() + " " + c.sequencia.toStdString());
        QDir(folder.path() + QStringLiteral("/RECEPCAO")).removeRecursively();
        resposta = HttpAnswer::xml(Resposta(c.sequencia, c.hash));
        const QString erro = Erro([&] { TEnvioWSDL::EnviarMensagem(Carregada(Mensagem())); });
        // Compares two truth values: whether the call returned without an error, and whether the
        // case expects that.
        EXPECT_EQ(erro == QStringLiteral("(no error)"), c.enviado) << erro.toStdString();
        const QStringList arquivos = Arquivos();
        ASSERT_EQ(arquivos.size(), 1);
        EXPECT_TRUE(arquivos.first().startsWith(QStringLiteral("RECEPCAO/999801/RESPOSTA_"))) << arquivos.first().toStdString();
    }
    // Two levels up from RECEPCAO/999801 is the program folder, so that is where "../../evil"
    // would point.
    EXPECT_FALSE(QFileInfo::exists(folder.path() + QStringLiteral("/evil")));
}

TEST_F(EnvioWSDL, HeaderLinesRefusedBeforeSending)
{
    struct Caso { QString observacao; QString erro; };
    const Caso casos[] = {
        {QStringLiteral("SOAPAction=x\r\nsem igual"), QStringLiteral("Linha 2 dos cabeçalhos HTTP do serviço: use Nome=Valor.")},
        {QStringLiteral("Nome Errado=x"), QStringLiteral("Linha 1 dos cabeçalhos HTTP do serviço: Nome de cabeçalho HTTP inválido: \"Nome Errado\".")},
        {QStringLiteral("\r\nX=1\r\nHost=evil.example"), QStringLiteral("Linha 3 dos cabeçalhos HTTP do serviço: O cabeçalho HTTP \"Host\" não pode ser definido.")},
        {QStringLiteral("Content-Length=0"), QStringLiteral("Linha 1 dos cabeçalhos HTTP do serviço: O cabeçalho HTTP \"Content-Length\" não pode ser definido.")},
        {QStringLiteral("X-Injecao=a\rInjected: 1"),
         QStringLiteral("Linha 1 dos cabeçalhos HTTP do serviço: O valor do cabeçalho HTTP \"X-Injecao\" não pode conter quebras de linha nem caracteres de controle.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.observacao.toStdString());
        TMensagemTISS msg;
        LerMensagemTISS(Mensagem(), msg);
        // The address and headers are set by hand, without a row in the database, so the errors
        // can only come from EnviarMensagem itself.
        msg.WSDL.URL = server.url();
        msg.WSDL.CustomHeader = c.observacao;
        EXPECT_EQ(Erro([&] { TEnvioWSDL::EnviarMensagem(msg); }), c.erro);
    }
    // One bad line stops the whole send, even when the lines before it are good, and it does so
    // before the server is contacted.
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(EnvioWSDL, InsurerWithoutRegisterAnswersIntoItsCnpjFolder)
{
    // Register "000000" is read as 0, which means no register, so the folder has to be named after
    // the CNPJ.
    const int semRegistro = Operadora(QStringLiteral("000000"), QStringLiteral("11444777000161"));
    Endpoint(semRegistro, QStringLiteral("Lote Guias"), server.url());
    // The key is needed here: a message without a register cannot find its insurer by itself.
    const TMensagemTISS msg = Carregada(Mensagem(QStringLiteral("ENVIO_LOTE_GUIAS"), QStringLiteral("000000")), semRegistro);
    EXPECT_EQ(msg.RegistroANS, 0);
    TEnvioWSDL::EnviarMensagem(msg);
    EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("RECEPCAO/11444777000161/00000000000000000123_0123456789ABCDEF0123456789abcdef.xml")});
}

TEST_F(EnvioWSDL, SendLoopLogsEachMessageAndWarnsOnlyAfterAFailure)
{
    Endpoint(idOperadora, QStringLiteral("Lote Guias"), server.url());
    const QString log = ambiente.dir.path() + QStringLiteral("/velmorante.log");
    {
        // A message that came from text has no file name, which leaves the two spaces after
        // "SUCESSO -" in the first line of the transcript.
        TMensagemTISS deTexto = Carregada(Mensagem(), 0, {});
        TEnvioWSDL envio;
        envio.SetArquivoLog(log);
        QList<int> passos, mostradas;
        // The two callbacks count differently: progress reports how many messages are done, from
        // 1, while the message to show is an index into the list, from 0.
        envio.OnProgresso = [&](int i) { passos << i; };
        envio.OnMostrarMensagem = [&](int i) { mostradas << i; };
        envio.SetMensagens({deTexto, Carregada(Mensagem())});
        envio.EnviarTodas();
        ASSERT_EQ(envio.Transcricao().size(), 2);
        EXPECT_TRUE(envio.Transcricao().at(0).endsWith(QStringLiteral("] SUCESSO -  Enviado")));
        EXPECT_TRUE(envio.Transcricao().at(1).endsWith(QStringLiteral("] SUCESSO - 00000000000000000042_AB Enviado")));
        EXPECT_EQ(passos, (QList<int>{1, 2}));
        EXPECT_EQ(mostradas, (QList<int>{0, 1}));
        // Without a failure, closing gives no warning and does not even create the log file.
        envio.Fechar();
        EXPECT_TRUE(sink->texts.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(log));
    }
    {
        // The answer's folder cannot be made: the message does not go (its answer would have nowhere to be kept), the failure is reported, the next message goes.
        QDir(folder.path() + QStringLiteral("/RECEPCAO")).removeRecursively();
        // RECEPCAO itself must exist, or the copy below would fail and the folder could be made
        // after all.
        QDir().mkpath(folder.path() + QStringLiteral("/RECEPCAO"));
        ambiente.Arquivo(QStringLiteral("x"), {});
        // A plain file takes the name the folder of insurer 999801 needs. Insurer 999802 has a
        // folder of its own, so its message can still go.
        QFile(ambiente.dir.path() + QStringLiteral("/x")).copy(folder.path() + QStringLiteral("/RECEPCAO/999801"));
        const int outra = Operadora(QStringLiteral("999802"), QStringLiteral("11222333000181"));
        Endpoint(outra, QStringLiteral("Lote Guias"), server.url());
        TEnvioWSDL envio;
        envio.SetArquivoLog(log);
        envio.SetMensagens({Carregada(Mensagem()), Carregada(Mensagem(QStringLiteral("ENVIO_LOTE_GUIAS"), QStringLiteral("999802")))},
                           {{QStringLiteral("/tmp/nota.txt"), QStringLiteral("não é XML")}});
        envio.EnviarTodas();
        ASSERT_EQ(envio.Transcricao().size(), 3);
        // Skipped files come before the messages in the transcript, and only the file name is
        // shown, without its folder.
        EXPECT_TRUE(envio.Transcricao().at(0).endsWith(QStringLiteral("] IGNORADO - nota.txt - não é XML")));
        EXPECT_TRUE(envio.Transcricao().at(1).contains(QStringLiteral("] ERRO - 00000000000000000042_AB NÃO ENVIADO - A pasta ")))
            << envio.Transcricao().at(1).toStdString();
        EXPECT_TRUE(envio.Transcricao().at(2).endsWith(QStringLiteral("SUCESSO - 00000000000000000042_AB Enviado")));
        envio.Fechar();
        // Closing twice must not repeat anything: the checks below expect one warning and one copy
        // of the transcript in the log.
        envio.Fechar();
        EXPECT_EQ(sink->texts, QStringList{QString::fromUtf8(TEnvioWSDL::kTextoAviso)});
        // The log holds the transcript in UTF-8, with a line feed after each line, the last one
        // included.
        EXPECT_EQ(QString::fromUtf8(Ler(log)), envio.Transcricao().join(u'\n') + u'\n');
        // Neither the group nor other users may read the log.
        EXPECT_EQ(QFileInfo(log).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    }
}

TEST_F(EnvioWSDL, EntryFunctionsFindTheEndpointAndListSkippedFiles)
{
    Endpoint(idOperadora, QStringLiteral("Lote Guias"), server.url());
    QList<TMensagemTISS> mostradas;
    QList<TArquivoIgnorado> ignorados;
    // The lambda refers to local lists, so the factory is removed at the end of the test; left in
    // place, it would point to lists that no longer exist.
    TEnvioWSDL::SetViewFactory([&] { return std::make_unique<TViewGravador>(&mostradas, &ignorados); });

    // The same message is stored once in Latin-1 and once in UTF-8. Both must read back to the
    // same text.
    const QString latin1 = ambiente.Arquivo(QStringLiteral("00000000000000000042_A.xml"), XMLParaLatin1(Mensagem()));
    const QString utf8 = ambiente.Arquivo(QStringLiteral("00000000000000000043_B.xml"),
                                          Mensagem(QStringLiteral("ENVIO_LOTE_GUIAS"), QStringLiteral("999801")).toUtf8());
    const QString texto = ambiente.Arquivo(QStringLiteral("leia-me.txt"), "apenas texto");
    const QString semEndpoint = ambiente.Arquivo(QStringLiteral("cancela.xml"), Mensagem(QStringLiteral("CANCELA_GUIA")).toUtf8());
    // Two good files mixed with three that cannot be sent. A bad file does not stop the list: it
    // is set aside with its reason, and both result lists keep the order of the input.
    EnviarArquivosXmlTISS({latin1, texto, utf8, semEndpoint, ambiente.dir.path() + QStringLiteral("/sumiu.xml")}, 0);
    ASSERT_EQ(mostradas.size(), 2);
    EXPECT_EQ(mostradas.at(0).FileName, latin1);
    EXPECT_EQ(mostradas.at(1).FileName, utf8);
    EXPECT_EQ(mostradas.at(0).Conteudo, Mensagem());
    EXPECT_EQ(mostradas.at(1).Conteudo, Mensagem());
    EXPECT_EQ(mostradas.at(0).WSDL.URL, server.url());
    ASSERT_EQ(ignorados.size(), 3);
    EXPECT_EQ(ignorados.at(0).FileName, texto);
    EXPECT_TRUE(ignorados.at(0).Motivo.startsWith(QStringLiteral("XML mal formado")));
    EXPECT_EQ(ignorados.at(1).Motivo, QStringLiteral("Sem informação de wsdl"));
    EXPECT_EQ(ignorados.at(2).Motivo, QStringLiteral("arquivo não encontrado"));

    mostradas.clear();
    EnviarArquivoXmlTISS(latin1, idOperadora);
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas.first().IdOperadora, idOperadora);
    mostradas.clear();
    // A single missing file raises no error and opens no window.
    EnviarArquivoXmlTISS(ambiente.dir.path() + QStringLiteral("/sumiu.xml"), 0);
    EXPECT_TRUE(mostradas.isEmpty());
    // The functions for a single message raise the error to the caller, where the function for a
    // list would have recorded it as a skipped file.
    EXPECT_EQ(Erro([&] { EnviarArquivoXmlTISS(semEndpoint, 0); }), QStringLiteral("Sem informação de wsdl"));
    EXPECT_EQ(Erro([&] { EnviarXmlTISS(QStringLiteral("<x/>"), 0); }), QStringLiteral("O XML de entrada deve ter raiz mensagemTISS."));
    EnviarXmlTISS(Mensagem(), 0);
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_TRUE(mostradas.first().FileName.isEmpty());

    // Nothing to send: the skipped files are told, no window opens.
    mostradas.clear();
    EnviarArquivosXmlTISS({texto}, 0);
    EXPECT_TRUE(mostradas.isEmpty());
    // The sink was not cleared since the start of the test, so a single text also shows that the
    // earlier calls told nothing through it.
    ASSERT_EQ(sink->texts.size(), 1);
    EXPECT_TRUE(sink->texts.first().contains(QStringLiteral("leia-me.txt: XML mal formado")));
    // The recording view never sends, so a request here would mean that an entry function posted
    // by itself.
    EXPECT_TRUE(server.requests.isEmpty());
    TEnvioWSDL::SetViewFactory({});
}

// What an insurer answers cannot stop the program: an answer nested
// 100,000 levels deep (about 700 KB) is kept as received, reported, and the
// next message still goes (an answer past the size limit: RecepcaoResposta).
TEST_F(EnvioWSDL, HostileAnswersAreKeptReportedAndTheLoopGoesOn)
{
    QByteArray funda = "<?xml version=\"1.0\"?><soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                       "<soapenv:Body>";
    // Three bytes to open and four to close each level make 700,000 bytes in all, which the size
    // check below confirms.
    for (int i = 0; i < 100000; ++i) funda += "<a>";
    for (int i = 0; i < 100000; ++i) funda += "</a>";
    funda += "</soapenv:Body></soapenv:Envelope>";
    ASSERT_GT(funda.size(), 690000);
    // A limit of 0 leaves the size setting as it is.
    struct Caso { const char *nome; QByteArray corpo; qint64 limite; QString motivo; QByteArray guardado; };
    const Caso casos[] = {
        {"100,000 levels", funda, 0,
         QStringLiteral("a resposta foi recusada: A mensagem tem mais de %1 níveis de elementos aninhados (linha 1); ela não foi lida.")
             .arg(kProfundidadeMaximaXMLTISS),
         funda},
    };
    Endpoint(idOperadora, QStringLiteral("Lote Guias"), server.url());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(folder.path() + QStringLiteral("/RECEPCAO")).removeRecursively();
        if (c.limite) ambiente.Setting(QStringLiteral("TamanhoMaximoResposta"), c.limite);
        int pedidos = 0;
        // Only the first request gets the answer of the case; later ones get a good answer. The
        // lambda refers to locals of this pass of the loop, so no request may arrive after the
        // pass ends.
        server.handler = [&](const HttpRequestSeen &) { return HttpAnswer::xml(pedidos++ == 0 ? c.corpo : Resposta()); };
        TEnvioWSDL envio;
        envio.SetMensagens({Carregada(Mensagem()), Carregada(Mensagem(), 0, QStringLiteral("/x/00000000000000000043_CD.xml"))});
        envio.EnviarTodas();
        ASSERT_EQ(envio.Transcricao().size(), 2);
        const QString linha = envio.Transcricao().first();
        EXPECT_TRUE(linha.contains(QStringLiteral("] SEM CONFIRMAÇÃO - 00000000000000000042_AB - Sem confirmação da operadora: "
                                                  "confira antes de reenviar - ")
                                   + c.motivo + QStringLiteral(" (resposta guardada em ")))
            << linha.toStdString();
        EXPECT_TRUE(envio.Transcricao().at(1).endsWith(QStringLiteral("SUCESSO - 00000000000000000043_CD Enviado")));
        // The success of the second message does not clear the failure of the first.
        EXPECT_TRUE(envio.AvisaErro());
        const QStringList arquivos = Arquivos();
        ASSERT_EQ(arquivos.size(), 2) << arquivos.join(u',').toStdString();
        EXPECT_TRUE(arquivos.first().startsWith(QStringLiteral("RECEPCAO/999801/00000000000000000123_")));
        EXPECT_TRUE(arquivos.last().startsWith(QStringLiteral("RECEPCAO/999801/RESPOSTA_"))) << arquivos.last().toStdString();
        // Compared inside EXPECT_TRUE, so a failure does not print two texts of 700 KB.
        EXPECT_TRUE(Ler(folder.path() + u'/' + arquivos.last()) == c.guardado);
    }
    ambiente.Setting(QStringLiteral("TamanhoMaximoResposta"), 1000);
    // The setting is a number of bytes. A text that is not a number falls back to the default of
    // 100 MB, which is 104,857,600 bytes.
    EXPECT_EQ(TamanhoMaximoResposta(), 1000);
    ambiente.Setting(QStringLiteral("TamanhoMaximoResposta"), QStringLiteral("x"));
    EXPECT_EQ(TamanhoMaximoResposta(), qint64(100) * 1024 * 1024);

    // A file to send over the file limit is refused unread.
    MachineSettings::setValue(QStringLiteral("TISS"), QStringLiteral("TamanhoMaximoArquivo"), 100);
    const QString arquivo = ambiente.Arquivo(QStringLiteral("grande.xml"), XMLParaLatin1(Mensagem()));
    EXPECT_TRUE(Erro([&] { LerArquivoMensagem(arquivo); }).contains(QStringLiteral("acima do limite")));
    // And so is a file to check.
    sink->texts.clear();
    // The check tells the user and returns false, whereas LerArquivoMensagem above throws for the
    // same file.
    EXPECT_FALSE(TDM_ValidacaoXML_TISS().ValidarArquivoXML(arquivo));
    ASSERT_EQ(sink->texts.size(), 1);
    // A limit of 100 bytes shown in megabytes with one decimal rounds to 0.0.
    EXPECT_TRUE(sink->texts.first().contains(QStringLiteral("acima do limite de 0.0 MB"))) << sink->texts.first().toStdString();
}

// A DOCTYPE is refused on every road a message takes to be sent or checked,
// before anything is read or posted.
TEST_F(EnvioWSDL, DoctypeRefusedOnTheSendAndCheckRoads)
{
    Endpoint(idOperadora, QStringLiteral("Lote Guias"), server.url());
    // The DOCTYPE goes right after the XML declaration, where the standard allows it, so the
    // refusal is not due to badly formed XML.
    const QString doctype = QString(Mensagem()).replace(QStringLiteral("?>\r\n"),
                                                        QStringLiteral("?>\r\n<!DOCTYPE m [<!ENTITY e \"x\">]>\r\n"));
    const QString arquivo = ambiente.Arquivo(QStringLiteral("doctype.xml"), XMLParaLatin1(doctype));
    QList<TMensagemTISS> mostradas;
    QList<TArquivoIgnorado> ignorados;
    TEnvioWSDL::SetViewFactory([&] { return std::make_unique<TViewGravador>(&mostradas, &ignorados); });
    const QString recusa = QStringLiteral("DOCTYPE");
    EXPECT_TRUE(Erro([&] { EnviarXmlTISS(doctype, idOperadora); }).contains(recusa));
    EXPECT_TRUE(Erro([&] { EnviarArquivoXmlTISS(arquivo, idOperadora); }).contains(recusa));
    // In this overload each file carries its own insurer. The refusal does not throw here: with no
    // message left to send, the reason goes to the sink.
    EnviarArquivosXmlTISS(QList<TArquivoEnvio>{{arquivo, idOperadora}});
    ASSERT_EQ(sink->texts.size(), 1);
    EXPECT_TRUE(sink->texts.first().contains(recusa));
    // A message read before it gained its DOCTYPE is still refused by the sender.
    TMensagemTISS msg = Carregada(Mensagem(), idOperadora);
    // Changes the content after the header was read, so only a check inside EnviarMensagem can
    // find it.
    msg.Conteudo = doctype;
    EXPECT_TRUE(Erro([&] { TEnvioWSDL::EnviarMensagem(msg); }).contains(recusa));
    EXPECT_TRUE(mostradas.isEmpty());
    EXPECT_TRUE(server.requests.isEmpty());
    TEnvioWSDL::SetViewFactory({});

    // The check road: the text and the file.
    TDM_ValidacaoXML_TISS validacao;
    // The same refusal comes out in two ways: as an exception for a text, and as false plus a
    // message for a file.
    EXPECT_TRUE(Erro([&] { validacao.Validar(doctype); }).contains(recusa));
    sink->texts.clear();
    EXPECT_FALSE(validacao.ValidarArquivoXML(arquivo));
    ASSERT_EQ(sink->texts.size(), 1);
    EXPECT_TRUE(sink->texts.first().contains(recusa));
}

// Only a register that names one insurer finds it; "000000" names none.
TEST_F(EnvioWSDL, RegisterLookupOnlyForARegisterOfOneInsurer)
{
    const int semA = Operadora(QStringLiteral("000000"), QStringLiteral("11444777000161"));
    const int semB = Operadora(QStringLiteral("000000"), QStringLiteral("11222333000181"));
    // The two paths differ so that the URL found tells which insurer was chosen.
    Endpoint(semA, QStringLiteral("Lote Guias"), server.url(QStringLiteral("/a")));
    Endpoint(semB, QStringLiteral("Lote Guias"), server.url(QStringLiteral("/b")));
    const QString semRegistro = Mensagem(QStringLiteral("ENVIO_LOTE_GUIAS"), QStringLiteral("000000"));
    EXPECT_TRUE(Erro([&] { Carregada(semRegistro); }).startsWith(QStringLiteral("A mensagem não traz o registro ANS")));
    EXPECT_EQ(Carregada(semRegistro, semB).WSDL.URL, server.url(QStringLiteral("/b")));
    EXPECT_EQ(Carregada(semRegistro, semA).WSDL.URL, server.url(QStringLiteral("/a")));
    // A second insurer takes register 999801. The lookup then picks neither and reports the
    // ambiguity, although neither has an endpoint yet, so this check comes before the one for the
    // endpoint.
    Operadora(QStringLiteral("999801"), QStringLiteral("12345678000100"));
    EXPECT_TRUE(Erro([&] { Carregada(Mensagem()); }).startsWith(QStringLiteral("Há mais de uma operadora com o registro ANS 999801")));
    Endpoint(idOperadora, QStringLiteral("Lote Guias"), server.url());
    // The key still works when the register is shared, because it names one insurer directly.
    EXPECT_EQ(Carregada(Mensagem(), idOperadora).IdOperadora, idOperadora);

    // Two insurers without register that share a CNPJ (or have none) keep their answers apart.
    const int semC = Operadora(QStringLiteral("000000"), QStringLiteral("11444777000161"));
    const int semD = Operadora(QStringLiteral("000000"), QString());
    EXPECT_EQ(SubPastaDaOperadora(semB), QStringLiteral("11222333000181"));
    EXPECT_EQ(SubPastaDaOperadora(semA), QStringLiteral("11444777000161-%1").arg(semA));
    EXPECT_EQ(SubPastaDaOperadora(semC), QStringLiteral("11444777000161-%1").arg(semC));
    EXPECT_EQ(SubPastaDaOperadora(semD), QStringLiteral("OPERADORA-%1").arg(semD));
    // A register is used as it is, even though a second insurer has the same one by now.
    EXPECT_EQ(SubPastaDaOperadora(idOperadora), QStringLiteral("999801"));
}
