#include "AmbienteEnvio.h"
#include "MensagensTeste.h"
#include "exchange/SOAPSender.h"
#include "exchange/TissSoapConverter.h"
#include "exchange/udmWebservices.h"
#include "platform/Errors.h"
#include "support/DiscoPequeno.h"
#include "support/HttpTestServer.h"
#include "support/TestCertificates.h"
#include "tiss/TissTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

using TestEnv::HttpAnswer;
using TestEnv::HttpRequestSeen;
using TestEnv::HttpTestServer;

namespace {

QString ErroDoPost(TdmWebservices &ws, const QString &url)
{
    try {
        ws.Post(url, QStringLiteral("<a/>"));
    } catch (const EVelmorante &e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

QByteArray LerArquivo(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Webservices, HeaderRules)
{
    struct Caso { QByteArray nome, valor; bool aceito; };
    const Caso casos[] = {
        {"SOAPAction", "urn:x=y", true},
        {"X-Token_1.a", "v\talor", true},
        {"content-type", "application/soap+xml", true},
        {"", "x", false},
        {"Nome Com Espaco", "x", false},
        {"Nome:", "x", false},
        {"X-Quebra", "a\r\nInjected: 1", false},
        {"X-Quebra", "a\nb", false},
        {"X-Nulo", QByteArray("a\0b", 3), false},
        {"Host", "evil.example", false},
        {"content-length", "1", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome.toStdString() + "=" + c.valor.toStdString());
        TdmWebservices ws;
        bool aceito = true;
        try {
            ws.SetHeader(c.nome, c.valor);
        } catch (const EVelmorante &e) {
            aceito = false;
            if (!c.nome.isEmpty()) {
                EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.nome))) << e.message().toStdString();
            }
        }
        EXPECT_EQ(aceito, c.aceito);
        if (aceito) {
            EXPECT_EQ(ws.GetHeader(c.nome), c.valor);
        }
    }
    TdmWebservices ws;
    EXPECT_EQ(ws.GetHeader("Content-Type"), QByteArray("text/xml; charset=ISO-8859-1"));
}

TEST(Webservices, PostsLatin1WithItsHeadersAndReturnsAnyStatus)
{
    AmbienteEnvio ambiente;
    HttpTestServer server;
    server.listen();
    server.handler = [](const HttpRequestSeen &) { return HttpAnswer::xml(MensagensTeste::FalhaSoap(QStringLiteral("quebrou")), 500); };

    TdmWebservices ws;
    ws.SetHeader("SOAPAction", "urn:x");
    ws.SetHeader("Content-Type", "application/soap+xml; charset=ISO-8859-1");
    ws.SetUserName(QStringLiteral("usuario"));
    ws.SetPassword(QStringLiteral("segredo"));
    const TRespostaHTTP r = ws.Post(server.url(), QStringLiteral("<a>ção</a>"));
    EXPECT_EQ(r.Status, 500);
    EXPECT_FALSE(r.Sucesso());
    EXPECT_TRUE(r.Texto().contains(QStringLiteral("quebrou")));

    ASSERT_EQ(server.requests.size(), 1);
    const HttpRequestSeen &seen = server.requests.first();
    EXPECT_EQ(seen.method, QByteArray("POST"));
    EXPECT_EQ(seen.path, QByteArray("/ws"));
    EXPECT_EQ(seen.body, QByteArray("<a>\xe7\xe3o</a>"));
    EXPECT_EQ(seen.header("User-Agent"), QByteArray("VELMORANTE WSDL Client/1.0"));
    EXPECT_EQ(seen.header("SOAPAction"), QByteArray("urn:x"));
    EXPECT_EQ(seen.header("Content-Type"), QByteArray("application/soap+xml; charset=ISO-8859-1"));
    // No challenge, no credentials.
    EXPECT_FALSE(seen.hasHeader("Authorization"));

    // The transcript is off unless the setting turns it on.
    EXPECT_FALSE(QFileInfo::exists(TdmWebservices::ArquivoLogPadrao()));
}

TEST(Webservices, CredentialsOnlyAnswerTheServersChallenge)
{
    AmbienteEnvio ambiente;
    ambiente.Setting(QStringLiteral("Debug"), true);
    HttpTestServer server;
    server.listen();
    // Basic credentials go as Latin-1 unless the challenge asks for UTF-8.
    const QByteArray esperado = "Basic " + QByteArray("usuario:s3nh@ \xe7").toBase64();
    server.handler = [&](const HttpRequestSeen &r) {
        if (r.header("Authorization") != esperado) {
            HttpAnswer a = HttpAnswer::xml("<negado/>", 401);
            a.headers.append({QByteArray("WWW-Authenticate"), QByteArray("Basic realm=\"operadora\"")});
            return a;
        }
        return HttpAnswer::xml("<ok/>");
    };
    {
        TdmWebservices ws;
        ws.SetUserName(QStringLiteral("usuario"));
        ws.SetPassword(QString::fromUtf8("s3nh@ ç"));
        const TRespostaHTTP r = ws.Post(server.url(), QStringLiteral("<a/>"));
        EXPECT_EQ(r.Status, 200);
        ASSERT_EQ(server.requests.size(), 2);
        EXPECT_FALSE(server.requests.at(0).hasHeader("Authorization"));
        EXPECT_EQ(server.requests.at(1).header("Authorization"), esperado);
    }
    {
        // Refused credentials are not tried again and again: the 401 is the answer.
        server.requests.clear();
        TdmWebservices ws;
        ws.SetUserName(QStringLiteral("usuario"));
        ws.SetPassword(QStringLiteral("errada"));
        EXPECT_EQ(ws.Post(server.url(), QStringLiteral("<a/>")).Status, 401);
        EXPECT_EQ(server.requests.size(), 2);
    }
    // The transcript: status lines and the answers, never a password or the header.
    const QString log = TdmWebservices::ArquivoLogPadrao();
    const QByteArray texto = LerArquivo(log);
    EXPECT_TRUE(texto.contains("] Response - Code: 200, Length: 5, Mime-Type: text/xml; charset=ISO-8859-1\n<ok/>\n")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Response - Code: 401"));
    EXPECT_FALSE(texto.contains("s3nh@"));
    EXPECT_FALSE(texto.contains("errada"));
    EXPECT_FALSE(texto.contains(esperado.mid(6)));
    EXPECT_FALSE(texto.contains("Authorization"));
    EXPECT_EQ(QFileInfo(log).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
}

// A challenge that asks for UTF-8 gets the credentials in UTF-8.
TEST(Webservices, CredentialsInUtf8WhenTheChallengeAsksForIt)
{
    AmbienteEnvio ambiente;
    HttpTestServer server;
    server.listen();
    const QByteArray esperado = "Basic " + QByteArray("usu\xc3\xa1rio:s\xc3\xa7").toBase64();
    server.handler = [&](const HttpRequestSeen &r) {
        if (r.header("Authorization") == esperado) return HttpAnswer::xml("<ok/>");
        HttpAnswer a = HttpAnswer::xml("<negado/>", 401);
        a.headers.append({QByteArray("WWW-Authenticate"), QByteArray("Basic realm=\"operadora\", charset=\"UTF-8\"")});
        return a;
    };
    TdmWebservices ws;
    ws.SetUserName(QString::fromUtf8("usuário"));
    ws.SetPassword(QString::fromUtf8("sç"));
    EXPECT_EQ(ws.Post(server.url(), QStringLiteral("<a/>")).Status, 200);
    EXPECT_EQ(server.requests.size(), 2);
}

// The body as the server frames it (its length, chunks, or the connection's
// end), the same into memory and into a file; a connection lost before the
// end is an interrupted answer, the limit cuts it, a redirect is an answer.
TEST(Webservices, AnswerReadAsTheServerFramesIt)
{
    AmbienteEnvio ambiente;
    HttpTestServer server;
    server.listen();
    HttpAnswer resposta;
    server.handler = [&](const HttpRequestSeen &) { return resposta; };
    auto semTamanho = [](const QByteArray &corpo) {
        HttpAnswer a = HttpAnswer::xml(corpo);
        a.declareLength = false;
        return a;
    };
    auto emBlocos = [&](const QByteArray &corpo) {
        HttpAnswer a = semTamanho(corpo);
        a.headers.append({QByteArray("Transfer-Encoding"), QByteArray("chunked")});
        return a;
    };
    HttpAnswer cortada = HttpAnswer::xml("<a>ok</a>");
    cortada.cutAfter = 4;
    HttpAnswer redirecionada = HttpAnswer::xml("<movido/>", 302);
    redirecionada.headers.append({QByteArray("Location"), server.url(QStringLiteral("/outro")).toLatin1()});
    struct Caso {
        const char *nome;
        HttpAnswer http;
        qint64 limite;
        int status;
        QByteArray corpo;
        bool excedida, interrompida;
    };
    const Caso casos[] = {
        {"by length", HttpAnswer::xml("<a>ok</a>"), 0, 200, "<a>ok</a>", false, false},
        {"until the connection ends", semTamanho("<a>ok</a>"), 0, 200, "<a>ok</a>", false, false},
        {"chunks with an extension and a trailer", emBlocos("4;x=1\r\n<a>o\r\n5\r\nk</a>\r\n0\r\nX-Fim: 1\r\n\r\n"), 0, 200, "<a>ok</a>",
         false, false},
        {"chunks cut before the last", emBlocos("4\r\n<a>o\r\n5\r\nk<"), 0, 200, "<a>ok<", false, true},
        {"length cut", cortada, 0, 200, "<a>o", false, true},
        {"length past the limit", HttpAnswer::xml("<a>ok</a>"), 4, 200, "<a>o", true, false},
        {"chunks past the limit", emBlocos("4\r\n<a>o\r\n5\r\nk</a>\r\n0\r\n\r\n"), 6, 200, "<a>ok<", true, false},
        {"exactly the limit", HttpAnswer::xml("<a>ok</a>"), 9, 200, "<a>ok</a>", false, false},
        {"redirect", redirecionada, 0, 302, "<movido/>", false, false},
    };
    for (const Caso &c : casos) {
        for (const bool arquivo : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (arquivo ? " (file)" : " (memory)"));
            resposta = c.http;
            server.requests.clear();
            TdmWebservices ws;
            ws.SetTamanhoMaximoResposta(c.limite);
            QFile destino(ambiente.dir.filePath(QStringLiteral("resposta")));
            ASSERT_TRUE(destino.open(QIODevice::WriteOnly | QIODevice::Truncate));
            const TRespostaHTTP r = ws.Post(server.url(), QStringLiteral("<a/>"), arquivo ? &destino : nullptr);
            destino.close();
            EXPECT_EQ(r.Status, c.status);
            EXPECT_EQ(r.ContentType, QByteArray("text/xml; charset=ISO-8859-1"));
            EXPECT_EQ(arquivo ? LerArquivo(destino.fileName()) : r.Corpo, c.corpo);
            EXPECT_EQ(r.Corpo.isEmpty(), arquivo);
            EXPECT_EQ(r.Tamanho, c.corpo.size());
            EXPECT_EQ(r.Excedida, c.excedida);
            EXPECT_EQ(!r.Interrompida.isEmpty(), c.interrompida) << r.Interrompida.toStdString();
            EXPECT_EQ(server.requests.size(), 1);
        }
    }
}

TEST(Webservices, SlowAnswerPastTheTimeout)
{
    AmbienteEnvio ambiente;
    ambiente.Setting(QStringLiteral("TimeoutTransferencia"), 1);
    HttpTestServer server;
    server.listen();
    server.handler = [](const HttpRequestSeen &) {
        HttpAnswer a = HttpAnswer::xml("<tarde/>");
        a.delayMs = 3000;
        return a;
    };
    TdmWebservices ws;
    EXPECT_EQ(ws.TimeoutTransferencia(), 1);
    EXPECT_EQ(ws.TimeoutConexao(), TdmWebservices::kTimeoutConexaoPadrao);
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_TRUE(ErroDoPost(ws, server.url()).startsWith(QStringLiteral("Tempo esgotado aguardando a resposta de http://127.0.0.1:")));
    EXPECT_LT(relogio.elapsed(), 2900);
}

TEST(Webservices, HandshakeThatNeverEndsIsAConnectTimeout)
{
    AmbienteEnvio ambiente;
    ambiente.Setting(QStringLiteral("TimeoutConexao"), 1);
    // A plain server never answers a TLS hello.
    HttpTestServer server;
    server.listen();
    TdmWebservices ws;
    EXPECT_EQ(ws.TimeoutConexao(), 1);
    QElapsedTimer relogio;
    relogio.start();
    const QString erro = ErroDoPost(ws, server.url().replace(QStringLiteral("http:"), QStringLiteral("https:")));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Tempo esgotado ao conectar a https://127.0.0.1:"))) << erro.toStdString();
    EXPECT_LT(relogio.elapsed(), 5000);
}

TEST(Webservices, AnswerDecodedByItsDeclaredCharset)
{
    struct Caso { QByteArray contentType, corpo; QString texto; };
    const Caso casos[] = {
        {"text/xml; charset=UTF-8", "<a>\xc3\xa7</a>", QStringLiteral("<a>ç</a>")},
        {"text/xml; charset=\"iso-8859-1\"; action=x", "<a>\xe7</a>", QStringLiteral("<a>ç</a>")},
        {"text/xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xc3\xa7</a>", QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>ç</a>")},
        {"text/xml", "<a>\xe7</a>", QStringLiteral("<a>ç</a>")},
        {"text/xml; charset=nao-existe", "<a>\xe7</a>", QStringLiteral("<a>ç</a>")},
    };
    for (const Caso &c : casos) {
        TRespostaHTTP r;
        r.ContentType = c.contentType;
        r.Corpo = c.corpo;
        EXPECT_EQ(r.Texto(), c.texto) << c.contentType.toStdString();
    }
}

TEST(Webservices, CertificateOfAnUntrustedCaRefusedThenAcceptedOnceTrusted)
{
    AmbienteEnvio ambiente;
    const TestEnv::TestPki pki = TestEnv::MakeTestPki();
    HttpTestServer server;
    server.listenTls(pki.serverCertPem, pki.serverKeyPem);
    server.handler = [](const HttpRequestSeen &) { return HttpAnswer::xml("<ok/>"); };
    ASSERT_TRUE(server.url().startsWith(QStringLiteral("https://127.0.0.1:")));

    {
        TdmWebservices ws;
        ws.SetPassword(QStringLiteral("segredo"));
        const QString erro = ErroDoPost(ws, server.url());
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Certificado do servidor https://127.0.0.1:"))) << erro.toStdString();
        EXPECT_TRUE(server.requests.isEmpty());
    }
    // Another CA's file does not make it trusted.
    ambiente.Setting(QStringLiteral("CertificadosCA"), ambiente.Arquivo(QStringLiteral("outra.pem"), TestEnv::MakeTestPki(QStringLiteral("Outra CA")).caCertPem));
    {
        TdmWebservices ws;
        EXPECT_TRUE(ErroDoPost(ws, server.url()).startsWith(QStringLiteral("Certificado do servidor")));
    }
    ambiente.Setting(QStringLiteral("CertificadosCA"), ambiente.Arquivo(QStringLiteral("ca.pem"), pki.caCertPem));
    {
        TdmWebservices ws;
        EXPECT_EQ(ws.Post(server.url(), QStringLiteral("<a/>")).Status, 200);
        EXPECT_EQ(ws.Post(server.url().replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost")), QStringLiteral("<a/>")).Status, 200);
        EXPECT_EQ(server.requests.size(), 2);
    }
    ambiente.Setting(QStringLiteral("CertificadosCA"), ambiente.dir.path() + QStringLiteral("/nao-existe.pem"));
    {
        TdmWebservices ws;
        EXPECT_TRUE(ErroDoPost(ws, server.url()).contains(QStringLiteral("nao-existe.pem")));
    }
}

TEST(Webservices, BadAddressesAndRefusedConnections)
{
    AmbienteEnvio ambiente;
    TdmWebservices ws;
    EXPECT_TRUE(ErroDoPost(ws, QStringLiteral("ftp://127.0.0.1/x")).startsWith(QStringLiteral("Endereço do serviço inválido")));
    EXPECT_TRUE(ErroDoPost(ws, QStringLiteral("nada")).startsWith(QStringLiteral("Endereço do serviço inválido")));
    // The user part of an address is never shown.
    const QString erro = ErroDoPost(ws, QStringLiteral("ftp://eu:segredo@127.0.0.1/x"));
    EXPECT_FALSE(erro.contains(QStringLiteral("segredo")));

    auto fechado = std::make_unique<HttpTestServer>();
    fechado->listen();
    const QString url = fechado->url();
    fechado.reset();
    EXPECT_TRUE(ErroDoPost(ws, url).startsWith(QStringLiteral("Falha ao enviar para http://127.0.0.1:")));
}

TEST(SOAPSender, PostsTheEnvelopeWithTheRecomputedHash)
{
    AmbienteEnvio ambiente;
    HttpTestServer server;
    server.listen();
    server.handler = [](const HttpRequestSeen &) { return HttpAnswer::xml(MensagensTeste::Resposta()); };
    TSOAPSender sender;
    sender.SetHeader("SOAPAction", "urn:lote");
    const TRespostaHTTP r = sender.Post(server.url(), MensagensTeste::Mensagem());
    EXPECT_EQ(r.Corpo, MensagensTeste::Resposta());
    EXPECT_TRUE(r.Texto().contains(QStringLiteral("Recebido com atenção")));
    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray corpo = server.requests.first().body;
    EXPECT_TRUE(corpo.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<soapenv:Envelope"));
    EXPECT_TRUE(corpo.contains("<ans:obs>A\xe7\xe3o A &amp; B</ans:obs>"));
    EXPECT_TRUE(corpo.contains(QByteArray("<ans:hash>") + MensagensTeste::kHashDourado + "</ans:hash>"));
    EXPECT_EQ(server.requests.first().header("SOAPAction"), QByteArray("urn:lote"));

    // A message that cannot be converted is never sent.
    server.requests.clear();
    EXPECT_THROW(sender.Post(server.url(), MensagensTeste::Mensagem(QStringLiteral("MONITORAMENTO"))), ETissSoapConverter);
    EXPECT_TRUE(server.requests.isEmpty());
}

// Lines appended to the log on a full disk (no room, a page when a page and
// more is asked): refused with the path and "disco cheio", the log as it was
// (no cut line), a log that did not exist not left empty.
TEST(Webservices, LogAppendOnAFullDiskLeavesTheLogAsItWas)
{
    const QString sem = TestEnv::SemDiscoPequeno();
    if (!sem.isEmpty()) GTEST_SKIP() << sem.toStdString();
    QTemporaryDir d;
    for (const qint64 livre : {qint64(0), qint64(4096)}) {
        SCOPED_TRACE(livre);
        const QString pasta = d.filePath(QString::number(livre));
        const auto s = TestEnv::RodaEmDiscoPequeno(QStringLiteral("WebservicesDisco.DISABLED_AnexaLog"), pasta, 256 * 1024, {},
                                                   {{QStringLiteral("DISCO_LIVRE"), QString::number(livre)}});
        ASSERT_TRUE(s.terminou);
        ASSERT_EQ(s.exitCode, 0) << s.saida.toStdString() << s.erros.toStdString();
        EXPECT_EQ(TestEnv::LinhasCom({s}, QStringLiteral("ANEXA ")),
                  (QStringList{QStringLiteral("Não foi possível gravar o arquivo ") + pasta + QStringLiteral("/velmorante.log: disco cheio"),
                               QStringLiteral("Não foi possível gravar o arquivo ") + pasta + QStringLiteral("/novo.log: disco cheio")}))
            << s.saida.toStdString();
        EXPECT_EQ(TestEnv::LinhasCom({s}, QStringLiteral("LOG ")), QStringList{QStringLiteral("como era")});
        EXPECT_EQ(TestEnv::LinhasCom({s}, QStringLiteral("PASTA ")), QStringList{QStringLiteral(".enchimento velmorante.log")});
    }
}

TEST(WebservicesDisco, DISABLED_AnexaLog)
{
    const QString pasta = TestEnv::PastaDiscoPequeno();
    if (pasta.isEmpty()) GTEST_SKIP();
    const QString log = QDir(pasta).filePath(QStringLiteral("velmorante.log"));
    const QStringList antigas{QStringLiteral("[2024-01-02 10:00:00.000] SUCESSO - 1_A Enviado")};
    ASSERT_TRUE(TdmWebservices::AnexarAoArquivo(log, antigas));
    const QByteArray antes = LerArquivo(log);
    ASSERT_TRUE(TestEnv::DeixaLivre(pasta, qEnvironmentVariableIntValue("DISCO_LIVRE")));
    // More than the page the log has begun and the page left free.
    QStringList novas;
    for (int i = 0; i < 200; ++i) novas << QStringLiteral("[2024-01-02 10:00:01.000] ERRO - %1_B NÃO ENVIADO - recusado").arg(i, 20, 10, QChar(u'0'));
    for (const QString &f : {log, QDir(pasta).filePath(QStringLiteral("novo.log"))}) {
        QString motivo;
        const bool ok = TdmWebservices::AnexarAoArquivo(f, novas, &motivo);
        std::cout << "ANEXA " << (ok ? std::string("gravado") : motivo.toStdString()) << std::endl;
    }
    std::cout << "LOG " << (LerArquivo(log) == antes ? "como era" : "mudou") << std::endl;
    std::cout << "PASTA " << QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(u' ').toStdString() << std::endl;
}
