// What became of each lot's send, as the guide lists show it: a lot the
// insurer refused (SOAP fault, TISS error) shows the insurer's text and never
// looks sent; a received lot shows the protocol number its answer carries.
#include "GeraLotesFixture.h"
#include "MensagensTeste.h"
#include "OperadoraTeste.h"

#include "exchange/uResultadoEnvio.h"
#include "models/udmGuiaSPSADT.h"
#include "support/HttpTestServer.h"

using TestEnv::HttpAnswer;
using TestEnv::HttpRequestSeen;

namespace {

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

class ResultadoEnvioTest : public GeraLotesGuiasTest {
protected:
    // The "Envio" column of the SP/SADT guide list, by guide.
    QMap<int, QString> Envio()
    {
        TdmGuiaSPSADT lista;
        lista.OpenMainListView(QString(), QStringLiteral("0"), TFiltroLote::flTodos);
        QMap<int, QString> r;
        for (lista.DataSet().First(); !lista.DataSet().Eof(); lista.DataSet().Next())
            r.insert(lista.FieldByName(QStringLiteral("ID_GUIA")).AsInteger(), lista.FieldByName(QStringLiteral("ENVIO")).AsString());
        return r;
    }
    void Envia(const QList<TLoteGerado> &lotes)
    {
        QList<TMensagemTISS> msgs;
        for (const TLoteGerado &l : lotes) {
            TMensagemTISS m;
            LerMensagemTISS(LerArquivoMensagem(l.Arquivo), m);
            m.FileName = l.Arquivo;
            m.IdOperadora = l.IdOperadora;
            CarregarWSDLOperadora(m);
            msgs << m;
        }
        TEnvioWSDL envio;
        envio.SetMensagens(msgs);
        envio.EnviarTodas();
    }
    TestEnv::HttpTestServer server;
    QList<HttpAnswer> respostas;
};

} // namespace

TEST_F(ResultadoEnvioTest, RefusedAndReceivedLotsShowTheirOutcomeInTheGuideList)
{
    server.listen();
    server.handler = [this](const HttpRequestSeen &) { return respostas.isEmpty() ? HttpAnswer::xml({}, 503) : respostas.takeFirst(); };
    OperadoraTeste::NovoEndpoint(idOperadora, QStringLiteral("Lote Guias"), server.url());
    guiasSP(1, 250, idOperadora);
    const auto lotes = gera(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
    ASSERT_EQ(lotes.size(), 3);
    guiasSP(300, 1, idOperadora);   // in no lot: nothing to say

    auto antes = Envio();
    EXPECT_EQ(antes.value(1), QStringLiteral("Aguardando envio"));
    EXPECT_EQ(antes.value(300), QString());

    respostas = {HttpAnswer::xml(MensagensTeste::FalhaSoap(QStringLiteral("Lote recusado: guia sem senha")), 500),
                 HttpAnswer::xml(ErroTISS(QStringLiteral("5002"), QString::fromUtf8("Não foi possível validar o arquivo XML"))),
                 HttpAnswer::xml(Protocolo(QStringLiteral("998877")))};
    Envia(lotes);
    const auto depois = Envio();
    EXPECT_TRUE(depois.value(1).startsWith(QStringLiteral("Recusado: HTTP 500 - Lote recusado: guia sem senha"))) << depois.value(1).toStdString();
    EXPECT_EQ(depois.value(100), depois.value(1)) << "every guide of the lot";
    EXPECT_TRUE(depois.value(101).startsWith(QString::fromUtf8("Recusado: 5002 - Não foi possível validar o arquivo XML")))
        << depois.value(101).toStdString();
    EXPECT_EQ(depois.value(201), QStringLiteral("Enviado - protocolo 998877"));
    EXPECT_EQ(depois.value(300), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT ENVIO_SITUACAO FROM LOTE WHERE ID_LOTE = ?"), {lotes[0].IdLote}).toString(),
              QStringLiteral("R"));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT ENVIO_DATA FROM LOTE WHERE ID_LOTE = ?"), {lotes[2].IdLote}).isNull());

    // Sent again and received: the refusal is gone.
    respostas = {HttpAnswer::xml(Protocolo(QStringLiteral("1000001")))};
    Envia({lotes[0]});
    EXPECT_EQ(Envio().value(1), QStringLiteral("Enviado - protocolo 1000001"));
}

TEST(ResultadoDaResposta, TableOfAnswers)
{
    const struct {
        const char *nome;
        QByteArray resposta;
        bool enviado;
        const char *protocolo, *mensagem;
    } casos[] = {
        {"protocol", Protocolo(QStringLiteral("42")), true, "42", ""},
        {"TISS error", ErroTISS(QStringLiteral("1308"), QStringLiteral("Guia duplicada")), false, "", "1308 - Guia duplicada"},
        {"error without text", ErroTISS(QString(), QString()), false, "", "a operadora recusou a mensagem sem descrição"},
        {"no protocol", MensagensTeste::Resposta(), true, "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const TResultadoEnvio r = ResultadoDaResposta(QString::fromLatin1(c.resposta));
        EXPECT_EQ(r.Enviado, c.enviado);
        EXPECT_EQ(r.Protocolo, QString::fromUtf8(c.protocolo));
        EXPECT_EQ(r.Mensagem, QString::fromUtf8(c.mensagem));
    }
}
