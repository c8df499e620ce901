// What became of each lot's send, as the guide lists show it: a lot the
// insurer refused (SOAP fault, TISS error) shows the insurer's text and never
// looks sent; a received lot shows the protocol number its answer carries and
// keeps it whatever later sends of it answer; a send whose outcome is unknown
// is neither, and says where its answer was kept.
#include "AmbienteEnvio.h"
#include "GeraLotesFixture.h"
#include "MensagensTeste.h"
#include "OperadoraTeste.h"

#include "exchange/uResultadoEnvio.h"
#include "models/udmGuiaSPSADT.h"
#include "models/udmLote.h"
#include "support/HttpTestServer.h"
#include "support/TestCertificates.h"

#include <QDirIterator>
#include <QTcpServer>

using TestEnv::HttpAnswer;
using TestEnv::HttpRequestSeen;

namespace {

// Builds the envelope of an accepted lot. arg() replaces both %1 places with the same text, so
// Protocolo("9002") carries 9002 as the sequence number and as the protocol. The bytes are Latin-1
// because the declaration says ISO-8859-1; the encoding tests swap that declaration and leave the
// bytes alone.
QByteArray Protocolo(const QString &numero)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                          "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                          "xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\"><soapenv:Body>"
                          "<ans:protocoloRecebimentoWS><ans:cabecalho><ans:identificacaoTransacao>"
                          "<ans:tipoTransacao>PROTOCOLO_RECEBIMENTO</ans:tipoTransacao>"
                          "<ans:sequencialTransacao>%1</ans:sequencialTransacao></ans:identificacaoTransacao></ans:cabecalho>"
                          "<ans:protocoloRecebimento><ans:nrProtocoloRecebimento>%1</ans:nrProtocoloRecebimento>"
                          "</ans:protocoloRecebimento><ans:hash>0123456789ABCDEF0123456789abcdef</ans:hash>"
                          "</ans:protocoloRecebimentoWS></soapenv:Body></soapenv:Envelope>")
        .arg(numero)
        .toLatin1();
}

// Refusal with a code and a text, in the same outer element as an acceptance. It still has a valid
// sequence number, 77, so the refusal must be recognised by mensagemErro and not by a missing
// number. The two-argument arg() fills both places in one pass, so a percent sign inside the text
// is not expanded again.
QByteArray ErroTISS(const QString &codigo, const QString &texto)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                          "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                          "xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\"><soapenv:Body>"
                          "<ans:protocoloRecebimentoWS><ans:cabecalho><ans:identificacaoTransacao>"
                          "<ans:sequencialTransacao>77</ans:sequencialTransacao></ans:identificacaoTransacao></ans:cabecalho>"
                          "<ans:mensagemErro><ans:codigoGlosa>%1</ans:codigoGlosa><ans:descricaoGlosa>%2</ans:descricaoGlosa>"
                          "</ans:mensagemErro><ans:hash>0123456789ABCDEF0123456789abcdef</ans:hash>"
                          "</ans:protocoloRecebimentoWS></soapenv:Body></soapenv:Envelope>")
        .arg(codigo, texto)
        .toLatin1();
}

// Answers the resend question as told, and remembers every box.
class Respondedor : public INotifySink {
public:
    // Boxes other than questions get Ok and are recorded too, so a test that counts textos also
    // notices an unexpected warning. The sim flag is read at the moment of the question and can be
    // switched between two sends.
    NotifyButton message(const NotifyRequest &r) override
    {
        textos << r.text;
        return r.icon == NotifyIcon::Question ? (sim ? NotifyButton::Yes : NotifyButton::No) : NotifyButton::Ok;
    }
    void status(const QString &) override {}
    QStringList textos;
    bool sim = true;
};

// Joins the lot generation fixture with a sending environment and a local server. Sends go through
// Envia, and the outcome is then read back from the LOTE row and from the two lists, so the tests
// compare what is stored with what the user sees.
class ResultadoEnvioTest : public GeraLotesGuiasTest {
protected:
    // The "Envio" column of the SP/SADT guide list, by guide.
    QMap<int, QString> Envio()
    {
        // Opens the list afresh on every call, so the map reflects what is in the database after
        // the latest send. A guide that is not in the list reads as an empty string through
        // value().
        TdmGuiaSPSADT lista;
        lista.OpenMainListView(QString(), QStringLiteral("0"), TFiltroLote::flTodos);
        QMap<int, QString> r;
        for (lista.DataSet().First(); !lista.DataSet().Eof(); lista.DataSet().Next())
            r.insert(lista.FieldByName(QStringLiteral("ID_GUIA")).AsInteger(), lista.FieldByName(QStringLiteral("ENVIO")).AsString());
        return r;
    }
    // Sends the lots in the order given and returns the log lines. The sender is new on every
    // call, so what one send knows of an earlier one comes from what was stored and not from the
    // object. An empty url leaves the operator's registered endpoint in use.
    QStringList Envia(const QList<TLoteGerado> &lotes, const QString &url = {})
    {
        QList<TMensagemTISS> msgs;
        for (const TLoteGerado &l : lotes) {
            TMensagemTISS m;
            LerMensagemTISS(LerArquivoMensagem(l.Arquivo), m);
            m.FileName = l.Arquivo;
            m.IdOperadora = l.IdOperadora;
            CarregarWSDLOperadora(m);
            // Must follow the load of the operator's WSDL data, which fills in the registered
            // address; set earlier, the substitute would be overwritten.
            if (!url.isEmpty()) m.WSDL.URL = url;
            msgs << m;
        }
        TEnvioWSDL envio;
        envio.SetArquivoLog(ambiente.dir.path() + QStringLiteral("/velmorante.log"));
        envio.SetMensagens(msgs);
        envio.EnviarTodas();
        return envio.Transcricao();
    }
    // Stored letter of the outcome, as the tests below use it: E received, R refused, S no
    // confirmation, N not sent.
    QString situacao(int lote)
    {
        return scalar(QStringLiteral("SELECT ENVIO_SITUACAO FROM LOTE WHERE ID_LOTE = ?"), {lote}).toString();
    }
    QString protocolo(int lote)
    {
        return scalar(QStringLiteral("SELECT ENVIO_PROTOCOLO FROM LOTE WHERE ID_LOTE = ?"), {lote}).toString();
    }
    QString mensagem(int lote)
    {
        return scalar(QStringLiteral("SELECT ENVIO_MENSAGEM FROM LOTE WHERE ID_LOTE = ?"), {lote}).toString();
    }
    // The "Envio" column of the lot manager's list.
    QString listaDeLotes(int lote)
    {
        // Asks for the one lot but still compares the id row by row. A lot missing from the result
        // gives a text that no outcome produces, so the failure message tells a missing row from a
        // wrong one.
        TdmLote lotes;
        lotes.OpenAllInnerGuias(true, true, lote);
        for (lotes.DataSet().First(); !lotes.DataSet().Eof(); lotes.DataSet().Next())
            if (lotes.FieldByName(QStringLiteral("ID_LOTE")).AsInteger() == lote) return lotes.FieldByName(QStringLiteral("ENVIO")).AsString();
        return QStringLiteral("(lote fora da lista)");
    }
    // Searches RECEPCAO with its subfolders; a folder that does not exist gives an empty list. The
    // table run expects 15 files: complete or cut answers leave one each, while stalls, drips,
    // closed ports and an unknown host leave none. By case, in table order, that is
    // 2+1+1+2+2+2+0+1+0+1+2+1.
    QStringList respostasGuardadas() const
    {
        QStringList out;
        QDirIterator it(folder.path() + QStringLiteral("/RECEPCAO"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) out << it.next();
        return out;
    }
    // A fixture member so that the HTTP and HTTPS tests can share one body and still reach the
    // protected helpers.
    void OQueFoiEnviadoFicaSabido(bool https);
    AmbienteEnvio ambiente;
    TestEnv::HttpTestServer server;
    // Queue used by the first test: the handler takes one answer from the front for each request.
    QList<HttpAnswer> respostas;
};

} // namespace

TEST_F(ResultadoEnvioTest, RefusedAndReceivedLotsShowTheirOutcomeInTheGuideList)
{
    server.listen();
    // A request beyond the queued answers gets an empty 503, so an unplanned send cannot pass for
    // a received one.
    server.handler = [this](const HttpRequestSeen &) { return respostas.isEmpty() ? HttpAnswer::xml({}, 503) : respostas.takeFirst(); };
    OperadoraTeste::NovoEndpoint(idOperadora, QStringLiteral("Lote Guias"), server.url());
    // 250 guides make three lots of at most 100: guides 1 to 100, 101 to 200 and 201 to 250. The
    // checks below pick guides at those borders.
    guiasSP(1, 250, idOperadora);
    const auto lotes = gera(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
    ASSERT_EQ(lotes.size(), 3);
    guiasSP(300, 1, idOperadora);   // in no lot: nothing to say

    // Being in a lot is what gives a guide a text: guide 1 waits to be sent, guide 300 has no lot
    // and stays blank.
    auto antes = Envio();
    EXPECT_EQ(antes.value(1), QStringLiteral("Aguardando envio"));
    EXPECT_EQ(antes.value(300), QString());

    // The order matters, since answers are handed out in the order the lots are sent: a SOAP fault
    // for the first, a TISS error for the second, a protocol for the third.
    respostas = {HttpAnswer::xml(MensagensTeste::FalhaSoap(QStringLiteral("Lote recusado: guia sem senha")), 500),
                 HttpAnswer::xml(ErroTISS(QStringLiteral("5002"), QString::fromUtf8("Não foi possível validar o arquivo XML"))),
                 HttpAnswer::xml(Protocolo(QStringLiteral("998877")))};
    Envia(lotes);
    const auto depois = Envio();
    // The HTTP status goes before the fault's text; the TISS refusal below shows its own code
    // instead, because it came with a normal status.
    EXPECT_TRUE(depois.value(1).startsWith(QStringLiteral("Recusado: HTTP 500 - Lote recusado: guia sem senha"))) << depois.value(1).toStdString();
    EXPECT_EQ(depois.value(100), depois.value(1)) << "every guide of the lot";
    EXPECT_TRUE(depois.value(101).startsWith(QString::fromUtf8("Recusado: 5002 - Não foi possível validar o arquivo XML")))
        << depois.value(101).toStdString();
    EXPECT_EQ(depois.value(201), QStringLiteral("Enviado - protocolo 998877"));
    EXPECT_EQ(depois.value(300), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT ENVIO_SITUACAO FROM LOTE WHERE ID_LOTE = ?"), {lotes[0].IdLote}).toString(),
              QStringLiteral("R"));
    // The date is stored along with the result; the resend question and the log line about a kept
    // result quote it.
    EXPECT_FALSE(scalar(QStringLiteral("SELECT ENVIO_DATA FROM LOTE WHERE ID_LOTE = ?"), {lotes[2].IdLote}).isNull());

    // Sent again and received: the refusal is gone.
    respostas = {HttpAnswer::xml(Protocolo(QStringLiteral("1000001")))};
    // A refused lot goes again without a question, so the fixture's own notification sink is
    // enough here.
    Envia({lotes[0]});
    EXPECT_EQ(Envio().value(1), QStringLiteral("Enviado - protocolo 1000001"));
}

// A loopback insurer answers each lot twice, in turn: a protocol, the
// duplicate refusal, garbage, a protocol in Latin-1 bytes declared UTF-8, a
// stall and a drip past the send deadline, and a closed port. After each send
// the stored state, protocol and the lists' text say what the insurer said;
// an acceptance is never undone, and a lot accepted or of unknown outcome is
// sent again only after the question. Over plain HTTP and over HTTPS with
// the insurer's CA trusted; over HTTPS a certificate refused is a lot not sent.
void ResultadoEnvioTest::OQueFoiEnviadoFicaSabido(bool https)
{
    // Kept in a local pointer as well as installed, because the body later reads textos and
    // changes sim on the same object.
    auto respondedor = std::make_shared<Respondedor>();
    Notify::install(respondedor);
    // Shortens the transfer deadline so that the stalled and dripping answers below run past it
    // and the test does not wait for them to end.
    ambiente.Setting(QStringLiteral("TimeoutTransferencia"), 1);
    const TestEnv::TestPki pki = https ? TestEnv::MakeTestPki() : TestEnv::TestPki{};
    if (https) {
        server.listenTls(pki.serverCertPem, pki.serverKeyPem);
        // The server's certificate is issued by a CA made for this run, so that CA has to be
        // configured before the first send or the handshake would be refused.
        ambiente.Setting(QStringLiteral("CertificadosCA"), ambiente.Arquivo(QStringLiteral("ca.pem"), pki.caCertPem));
    } else {
        server.listen();
    }
    // Guards the run itself: if the server came up with the other scheme, all the cases could pass
    // without testing the transport they were meant for.
    ASSERT_EQ(server.url().startsWith(QStringLiteral("https://")), https);
    HttpAnswer resposta;
    // Captures by reference and reads resposta when the request arrives, so the answer must be
    // assigned before the send starts.
    server.handler = [&](const HttpRequestSeen &) { return resposta; };
    OperadoraTeste::NovoEndpoint(idOperadora, QStringLiteral("Lote Guias"), server.url());
    // Gets a port with no listener: the temporary server takes a free one, its number is noted,
    // and the end of the block closes it. A connection there is refused at once, which is a
    // failure before anything was sent.
    QString portaFechada;
    {
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost));
        portaFechada = QStringLiteral("%1://127.0.0.1:%2/ws").arg(https ? QStringLiteral("https") : QStringLiteral("http")).arg(s.serverPort());
    }

    // Keeps the Latin-1 bytes but declares UTF-8. Byte E7 announces a three-byte UTF-8 sequence
    // and E3 is not a valid continuation, so decoding must fail even though a readable protocol
    // number follows.
    QByteArray latin1 = Protocolo(QStringLiteral("9002"));
    latin1.replace("encoding=\"ISO-8859-1\"", "encoding=\"UTF-8\"");
    latin1.replace("<ans:protocoloRecebimento>", "<ans:protocoloRecebimento><ans:mensagem>Recep\xe7\xe3o</ans:mensagem>");
    // The stalled, dripping and cut answers all carry a valid protocol. If the sender used what it
    // had not fully received, these cases would show E with 9002 and not S.
    HttpAnswer parada = HttpAnswer::xml(Protocolo(QStringLiteral("9002")));
    parada.delayMs = 60000;
    HttpAnswer gotas = HttpAnswer::xml(Protocolo(QStringLiteral("9002")));
    // Bytes keep arriving at short intervals, so a timeout that restarts on every byte would not
    // end this one; the deadline has to cover the whole transfer.
    gotas.dripMs = 200;
    HttpAnswer lixo = HttpAnswer::xml("}}<<garbage\x01");

    // The connection lost once the protocol went, before the answer's end.
    HttpAnswer cortada = HttpAnswer::xml(Protocolo(QStringLiteral("9002")));
    // The cut falls right after the complete protocol number and before its parent's closing tag,
    // so the number has arrived but the document is unfinished. indexOf gives -1 when the tag is
    // absent, hence the check that the position is positive.
    cortada.cutAfter = cortada.body.indexOf("</ans:protocoloRecebimento>");
    ASSERT_GT(cortada.cutAfter, 0);

    // One behaviour of the insurer for one send. With fechada set the send goes to the closed port
    // and url is ignored; with both left at their defaults it goes to the registered endpoint and
    // gets http.
    struct Insurer {
        HttpAnswer http;
        bool fechada = false;
        QString url = {};   // sent there instead
    };
    const Insurer kProtocolo{HttpAnswer::xml(Protocolo(QStringLiteral("9002")))};
    const Insurer kDuplicada{HttpAnswer::xml(ErroTISS(QStringLiteral("1308"), QString::fromUtf8("Guia já apresentada")))};
    const Insurer kLixo{lixo};
    const Insurer kLatin1{HttpAnswer::xml(latin1, 200, "UTF-8")};
    const Insurer kParada{parada};
    const Insurer kGotas{gotas};
    const Insurer kFechada{{}, true};
    // The .invalid top-level domain is reserved and does not resolve, so this fails at name
    // lookup, before any connection.
    const QString semHost = https ? QStringLiteral("https://nao-existe.invalid/") : QStringLiteral("http://nao-existe.invalid/");
    const Insurer kSemHost{{}, false, semHost};
    const Insurer kCortada{cortada};

    const QString kEnviado = QStringLiteral("Enviado - protocolo 9002");
    const QString kRecusado = QString::fromUtf8("Recusado: 1308 - Guia já apresentada");
    const QString kSem = QString::fromUtf8("Sem confirmação da operadora: confira antes de reenviar - ");
    // Built with native separators because the list shows the path that way. The text stops at the
    // folder, as the file's own name is not known beforehand.
    const QString kGuardada = QStringLiteral(" (resposta guardada em ") + QDir::toNativeSeparators(folder.path() + QStringLiteral("/RECEPCAO/"));
    const QString kNaoEnviado = QString::fromUtf8("Não enviado: Falha ao enviar para ");
    // Expected state after one send. The list text is compared as a prefix, since what follows can
    // hold a network error or a file name that varies.
    struct Depois {
        const char *situacao;
        const char *protocolo;
        QString lista;       // the list's text starts so
        bool guardada;       // and names the saved answer
    };
    // The list does not name the saved file for a received lot, although the answer is still
    // written to disk and counted at the end.
    const Depois eEnviado{"E", "9002", kEnviado, false};
    // pergunta is true for cases whose first result is E or S, where the insurer may already hold
    // the lot, and false for R and N, which can be repeated freely.
    struct Caso {
        const char *nome;
        Insurer primeira, segunda;
        Depois depoisDaPrimeira, depoisDaSegunda;
        bool pergunta;       // before the second send
    };
    // The second result replaces the first except where that would lose knowledge. E stays after a
    // refusal, a stall or a closed port. S also stays after a refusal or a closed port and gives
    // way to a protocol. N and R are replaced by what comes next: a closed port and then a stall
    // turns N into S, because the second time the lot may have arrived.
    const Caso casos[] = {
        {"protocol, then the duplicate refusal", kProtocolo, kDuplicada, eEnviado, eEnviado, true},
        {"protocol, then a stall", kProtocolo, kParada, eEnviado, eEnviado, true},
        {"protocol, then a closed port", kProtocolo, kFechada, eEnviado, eEnviado, true},
        {"duplicate refusal, then a protocol", kDuplicada, kProtocolo, {"R", "", kRecusado, true}, eEnviado, false},
        {"garbage, then a protocol", kLixo, kProtocolo,
         {"S", "", kSem + QString::fromUtf8("a resposta não é um XML válido"), true}, eEnviado, true},
        {"Latin-1 declared UTF-8, then the duplicate refusal", kLatin1, kDuplicada,
         {"S", "", kSem + QString::fromUtf8("a resposta não pôde ser lida: O arquivo declara a codificação UTF-8"), true},
         {"S", "", kSem + QString::fromUtf8("a resposta não pôde ser lida: O arquivo declara a codificação UTF-8"), true}, true},
        {"stall, then a closed port", kParada, kFechada, {"S", "", kSem + QStringLiteral("Tempo esgotado aguardando a resposta"), false},
         {"S", "", kSem + QStringLiteral("Tempo esgotado aguardando a resposta"), false}, true},
        {"drip, then a protocol", kGotas, kProtocolo, {"S", "", kSem + QStringLiteral("Tempo esgotado aguardando a resposta"), false},
         eEnviado, true},
        {"closed port, then a stall", kFechada, kParada, {"N", "", kNaoEnviado, false},
         {"S", "", kSem + QStringLiteral("Tempo esgotado aguardando a resposta"), false}, false},
        {"host not found, then a protocol", kSemHost, kProtocolo, {"N", "", kNaoEnviado + semHost, false}, eEnviado, false},
        {"connection lost mid-answer, then the duplicate refusal", kCortada, kDuplicada,
         {"S", "", kSem + QStringLiteral("a resposta foi interrompida: "), true},
         {"S", "", kSem + QStringLiteral("a resposta foi interrompida: "), true}, true},
        {"closed port, then a protocol", kFechada, kProtocolo, {"N", "", kNaoEnviado, false}, eEnviado, false},
    };
    // A new guide for each case. Those of earlier cases are already in lots, so the selection
    // gives exactly one lot holding just this guide, and no case sees another's stored result.
    int guia = 1;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        guiasSP(guia, 1, idOperadora);
        const auto lotes = gera(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
        ASSERT_EQ(lotes.size(), 1);
        const int lote = lotes.first().IdLote;
        // Sets the answer first and then sends, as the handler needs; for a closed port the answer
        // is left unused.
        auto envia = [&](const Insurer &i) {
            resposta = i.http;
            return Envia(lotes, i.fechada ? portaFechada : i.url);
        };
        // Checks one result in four places that must agree: the LOTE columns, the lot manager's
        // list, the guide list and the mention of the saved file.
        auto confere = [&](const Depois &d, const char *quando) {
            SCOPED_TRACE(quando);
            EXPECT_EQ(situacao(lote), QString::fromLatin1(d.situacao));
            EXPECT_EQ(protocolo(lote), QString::fromLatin1(d.protocolo));
            const QString lista = listaDeLotes(lote);
            // The stored message is the list's reason; an acceptance has none.
            const QString texto = mensagem(lote);
            if (*d.situacao == 'E') EXPECT_EQ(texto, QString());
            else EXPECT_TRUE(!texto.isEmpty() && lista.endsWith(texto)) << texto.toStdString();
            EXPECT_TRUE(lista.startsWith(d.lista)) << lista.toStdString();
            // Compared both ways, so a path shown where no answer was kept fails as much as a
            // missing one.
            EXPECT_EQ(lista.contains(kGuardada), d.guardada) << lista.toStdString();
            EXPECT_EQ(Envio().value(guia), lista) << "the guide list says the same";
        };

        const QStringList primeira = envia(c.primeira);
        confere(c.depoisDaPrimeira, "after the first send");
        // Matters when the outcome is unknown: the log must not claim the lot was not sent, or the
        // user would repeat it without checking. For the other states the condition is false and
        // nothing is tested.
        EXPECT_FALSE(primeira.join(u'\n').contains(QString::fromUtf8("NÃO ENVIADO")) && *c.depoisDaPrimeira.situacao == 'S')
            << primeira.join(u'\n').toStdString();

        // Drops whatever the first send showed, so the count below covers the second send alone.
        respondedor->textos.clear();
        // Read before the second send, which may store a new date. The format stops at minutes to
        // match the log and the question.
        const QString dataPrimeira = scalar(QStringLiteral("SELECT ENVIO_DATA FROM LOTE WHERE ID_LOTE = ?"), {lote})
                                         .toDateTime()
                                         .toString(QStringLiteral("dd/MM/yyyy hh:mm"));
        const QStringList segunda = envia(c.segunda);
        confere(c.depoisDaSegunda, "after the second send");
        // An answer that left the first result in place says so in the log,
        // with the result's date and protocol; one that replaced it does not.
        const bool mantido = QString::fromLatin1(c.depoisDaPrimeira.situacao) == QString::fromLatin1(c.depoisDaSegunda.situacao)
                             && c.depoisDaPrimeira.lista == c.depoisDaSegunda.lista;
        // The first arg() fills %1 with the lot, the second fills %2 and %3 together. A first
        // result without a protocol leaves %3 empty, so the sentence runs from the date straight
        // to the colon. The text is matched at the end of the log line because a prefix closed by
        // the bracket comes before it.
        const QString mantem = QString::fromUtf8("] SITUAÇÃO - o lote %1 mantém o resultado de %2%3: esta resposta não o substitui")
                                   .arg(lote)
                                   .arg(dataPrimeira,
                                        *c.depoisDaPrimeira.protocolo ? QStringLiteral(", protocolo ") + QString::fromLatin1(c.depoisDaPrimeira.protocolo)
                                                                      : QString());
        // One such line when the result is kept and none when it is replaced, so a duplicated
        // notice fails as well.
        EXPECT_EQ(segunda.filter(QString::fromUtf8("SITUAÇÃO")).size(), mantido ? 1 : 0) << segunda.join(u'\n').toStdString();
        if (mantido) {
            EXPECT_TRUE(segunda.filter(QString::fromUtf8("SITUAÇÃO")).value(0).endsWith(mantem)) << segunda.join(u'\n').toStdString();
        }
        // value(0) gives an empty string when no box was shown, which keeps the messages below
        // valid in both branches.
        const QString pergunta = respondedor->textos.value(0);
        if (c.pergunta) {
            ASSERT_EQ(respondedor->textos.size(), 1) << segunda.join(u'\n').toStdString();
            // The space after the number keeps lot 1 from matching a question about lot 12.
            EXPECT_TRUE(pergunta.startsWith(QStringLiteral("O lote %1 ").arg(lote))) << pergunta.toStdString();
            EXPECT_TRUE(pergunta.endsWith(QStringLiteral("Enviar de novo?"))) << pergunta.toStdString();
            // The date is read after the second send and still equals the first one, because an
            // accepted lot keeps its result in all the cases that reach this line.
            if (*c.depoisDaPrimeira.situacao == 'E') {
                EXPECT_EQ(pergunta, QString::fromUtf8("O lote %1 já foi enviado, protocolo 9002, em %2. Enviar de novo?")
                                        .arg(lote)
                                        .arg(scalar(QStringLiteral("SELECT ENVIO_DATA FROM LOTE WHERE ID_LOTE = ?"), {lote})
                                                 .toDateTime()
                                                 .toString(QStringLiteral("dd/MM/yyyy hh:mm"))));
            }
        } else {
            EXPECT_TRUE(respondedor->textos.isEmpty()) << pergunta.toStdString();
        }
        ++guia;
    }

    // Every answer is kept beside the others: one file for each answer that came.
    EXPECT_EQ(respostasGuardadas().size(), 15) << respostasGuardadas().join(u'\n').toStdString();

    // Told not to send again, nothing goes and the lot keeps its acceptance.
    respondedor->sim = false;
    // Starts the count at zero. The first send makes it 1, and it must still be 1 after the
    // declined one, which shows that no request left.
    server.requests.clear();
    guiasSP(guia, 1, idOperadora);
    const auto lotes = gera(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
    ASSERT_EQ(lotes.size(), 1);
    // This first send goes through although sim is already false, because a lot with no result yet
    // raises no question.
    resposta = kProtocolo.http;
    Envia(lotes);
    ASSERT_EQ(server.requests.size(), 1);
    resposta = kDuplicada.http;
    const QStringList log = Envia(lotes);
    EXPECT_EQ(server.requests.size(), 1);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().endsWith(QStringLiteral("o lote %1 não foi enviado de novo").arg(lotes.first().IdLote))) << log.first().toStdString();
    EXPECT_EQ(situacao(lotes.first().IdLote), QStringLiteral("E"));

    if (https) {
        // The insurer's certificate from a CA not trusted: nothing left, the lot is not sent.
        ambiente.Setting(QStringLiteral("CertificadosCA"),
                         ambiente.Arquivo(QStringLiteral("outra.pem"), TestEnv::MakeTestPki(QStringLiteral("Outra CA")).caCertPem));
        // The handshake fails before any HTTP request exists, so the server must have seen none.
        // That certainty is why the lot is N here and not S, unlike a connection lost later on.
        server.requests.clear();
        // guia still numbers the guide of the declined resend, so the next one is used here.
        guiasSP(guia + 1, 1, idOperadora);
        const auto recusado = gera(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
        ASSERT_EQ(recusado.size(), 1);
        resposta = kProtocolo.http;
        Envia(recusado);
        EXPECT_TRUE(server.requests.isEmpty());
        EXPECT_EQ(situacao(recusado.first().IdLote), QStringLiteral("N"));
        const QString lista = listaDeLotes(recusado.first().IdLote);
        EXPECT_TRUE(lista.startsWith(QString::fromUtf8("Não enviado: Certificado do servidor"))) << lista.toStdString();
    }
    // Gives notifications back to the fixture's sink, since the one installed above belongs to
    // this run.
    Notify::install(sink);
}

// The call is the last statement, so a fatal assertion that leaves the shared body early also ends
// the test.
TEST_F(ResultadoEnvioTest, WhatWasSentStaysKnownWhateverTheNextSendAnswers) { OQueFoiEnviadoFicaSabido(false); }

TEST_F(ResultadoEnvioTest, WhatWasSentStaysKnownOverHttpsToo) { OQueFoiEnviadoFicaSabido(true); }

// How an answer as received is judged, apart from receiving it.
TEST(JulgaResposta, TableOfAnswers)
{
    using S = TSituacaoEnvio;
    QByteArray latin1 = Protocolo(QStringLiteral("42"));
    latin1.replace("encoding=\"ISO-8859-1\"", "encoding=\"UTF-8\"");
    latin1.replace("<ans:protocoloRecebimento>", "<ans:protocoloRecebimento><ans:mensagem>Recep\xe7\xe3o</ans:mensagem>");
    // With the XML declaration removed, the charset in the HTTP header is what is left to say that
    // these bytes are Latin-1. Read that way the answer is valid and protocol 43 is found.
    QByteArray semDeclaracao = Protocolo(QStringLiteral("43"));
    semDeclaracao.replace("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "");
    semDeclaracao.replace("<ans:protocoloRecebimento>", "<ans:protocoloRecebimento><ans:mensagem>Recep\xe7\xe3o</ans:mensagem>");
    // corte is the reason an answer was cut short, empty when it came whole. It outweighs the
    // content: the last row holds a complete protocol, yet gives S with the reason as its message.
    // Status counts too: the same protocol under HTTP 500 is no receipt, a 404 page is a refusal
    // and a bare 503 leaves the outcome open.
    const struct {
        const char *nome;
        int status;
        QByteArray tipo, resposta;
        QString corte;
        S situacao;
        const char *protocolo, *mensagem;
    } casos[] = {
        {"protocol", 200, "text/xml", Protocolo(QStringLiteral("42")), {}, S::Enviado, "42", ""},
        {"TISS error", 200, "text/xml", ErroTISS(QStringLiteral("1308"), QStringLiteral("Guia duplicada")), {}, S::Recusado, "",
         "1308 - Guia duplicada"},
        {"error without text", 200, "text/xml", ErroTISS(QString(), QString()), {}, S::Recusado, "",
         "a operadora recusou a mensagem sem descrição"},
        {"no protocol, a sequence number", 200, "text/xml", MensagensTeste::Resposta(), {}, S::Enviado, "", ""},
        {"no protocol, no sequence number", 200, "text/xml", MensagensTeste::Resposta(QStringLiteral("x")), {}, S::SemConfirmacao, "",
         "a resposta não traz um número sequencial da transação válido"},
        {"SOAP fault", 500, "text/xml", MensagensTeste::FalhaSoap(QStringLiteral("Lote recusado")), {}, S::Recusado, "",
         "HTTP 500 - Lote recusado"},
        {"Latin-1 bytes declared UTF-8, protocol inside", 200, "text/xml; charset=UTF-8", latin1, {}, S::SemConfirmacao, "",
         "a resposta não pôde ser lida: O arquivo declara a codificação UTF-8, mas o byte na linha 1 não é UTF-8 (a codificação "
         "declarada não é a do arquivo)."},
        {"Latin-1 without declaration, charset in the header", 200, "text/xml; charset=ISO-8859-1", semDeclaracao, {}, S::Enviado,
         "43", ""},
        {"garbage", 200, "text/xml", "}}<<", {}, S::SemConfirmacao, "", "a resposta não é um XML válido"},
        {"empty", 200, "text/xml", "", {}, S::SemConfirmacao, "", "a resposta veio vazia"},
        {"server error without body", 503, "", "", {}, S::SemConfirmacao, "", "HTTP 503"},
        {"server error, XML without fault", 500, "text/xml", Protocolo(QStringLiteral("42")), {}, S::SemConfirmacao, "",
         "HTTP 500 - a resposta não diz se a mensagem foi recebida"},
        {"not found page", 404, "text/html", "<html><body>not found", {}, S::Recusado, "",
         "HTTP 404 - a resposta não é um XML válido"},
        {"cut at the limit, protocol inside", 200, "text/xml", Protocolo(QStringLiteral("42")), QStringLiteral("cortada"),
         S::SemConfirmacao, "", "cortada"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const TResultadoEnvio r = JulgaResposta(c.status, c.tipo, c.resposta, c.corte);
        // Compared as integers so that a failure prints readable numbers for the enumeration.
        EXPECT_EQ(int(r.Situacao), int(c.situacao));
        EXPECT_EQ(r.Protocolo, QString::fromUtf8(c.protocolo));
        EXPECT_EQ(r.Mensagem, QString::fromUtf8(c.mensagem));
    }
    // For a failure without an answer the flag decides: false gives not sent, true gives no
    // confirmation, whatever the text says.
    EXPECT_EQ(int(ResultadoDaFalha(QStringLiteral("x"), false).Situacao), int(S::NaoEnviado));
    EXPECT_EQ(int(ResultadoDaFalha(QStringLiteral("x"), true).Situacao), int(S::SemConfirmacao));
}
