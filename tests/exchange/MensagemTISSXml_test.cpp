// The request message objects on the road a request screen takes: filled,
// written for the version asked, checked against its XSD and saved under
// TRANSMISSAO with a transaction sequence number of the database.
#include "registries/RegistryFixture.h"
#include "support/EstacoesTeste.h"
#include "support/MensagensTeste.h"
#include "tiss/SolicitacoesTeste.h"
#include "tiss/TissTestSupport.h"
#include "exchange/OperadoraTeste.h"

#include "exchange/uEnvioWSDL.h"
#include "exchange/uMensagemTISSXml.h"
#include "platform/Connection.h"
#include "tiss/model/uVersaoTISS.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <iostream>

using namespace SolicitacoesTeste;

namespace {

// A message object of the type, filled, for the version, to insurer 5711.
std::unique_ptr<TMensagemTISSXml> nova(TTipo t, int versao)
{
    std::unique_ptr<TMensagemTISSXml> m;
    switch (t) {
    case TTipo::Elegibilidade: { auto x = std::make_unique<TVerificaElegibilidadeXml>(); Preencher(x->Dados()); m = std::move(x); break; }
    case TTipo::Comunicacao: { auto x = std::make_unique<TComunicacaoInternacaoXml>(); Preencher(x->Dados()); m = std::move(x); break; }
    case TTipo::StatusProtocolo: { auto x = std::make_unique<TStatusProtocoloXml>(); Preencher(x->Dados()); m = std::move(x); break; }
    case TTipo::StatusAutorizacao: {
        auto x = std::make_unique<TSolicitacaoStatusAutorizacaoXml>();
        Preencher(x->Dados());
        m = std::move(x);
        break;
    }
    case TTipo::StatusRecurso: {
        auto x = std::make_unique<TSolicitacaoStatusRecursoGlosaXml>();
        Preencher(x->Dados());
        m = std::move(x);
        break;
    }
    case TTipo::Pagamento: {
        auto x = std::make_unique<TSolicitacaoDemonstrativoRetornoXml>();
        PreencherPagamento(x->Dados());
        m = std::move(x);
        break;
    }
    case TTipo::Analise: {
        auto x = std::make_unique<TSolicitacaoDemonstrativoAnaliseContaXML>();
        PreencherAnalise(x->Dados());
        m = std::move(x);
        break;
    }
    case TTipo::Cancelamento: { auto x = std::make_unique<TSolicitacaoCancelaGuiaXml>(); Preencher(x->Dados()); m = std::move(x); break; }
    case TTipo::Documento: { auto x = std::make_unique<TEnvioDocumentoXml>(); Preencher(x->Dados()); m = std::move(x); break; }
    }
    m->Context.FVersao = versao;
    m->Origem.CodigoNaOperadora = QStringLiteral("4068&<1");
    m->Destino.RegistroANS = 5711;
    m->Destino.CNPJ = QStringLiteral("99999999005711");
    return m;
}

// The fields that the filled request of each type puts where its version says.
void verificarCampos(TTipo t, int versao, const QString &xml)
{
    switch (t) {
    case TTipo::Elegibilidade:
        EXPECT_EQ(Ocorrencias(xml, QStringLiteral("nomeBeneficiario")), versao < 400 ? 1 : 0);
        EXPECT_EQ(Ocorrencias(xml, QStringLiteral("tipoIdent")), versao < 400 ? 0 : 1);
        break;
    case TTipo::Comunicacao:
        EXPECT_TRUE(xml.contains(QStringLiteral("<ans:dadosInternacao><ans:motivoEncerramento>12</ans:motivoEncerramento>"
                                                "</ans:dadosInternacao>")));
        break;
    case TTipo::StatusAutorizacao:
        EXPECT_TRUE(xml.contains(QStringLiteral("<ans:identificacaoSolicitacao><ans:registroANS>005711</ans:registroANS>")));
        break;
    case TTipo::Pagamento:
        EXPECT_TRUE(xml.contains(QStringLiteral("<ans:periodo><ans:competencia>202405</ans:competencia></ans:periodo>")));
        break;
    case TTipo::Analise: EXPECT_EQ(Ocorrencias(xml, QStringLiteral("numeroProtocolo")), 2); break;
    case TTipo::Cancelamento:
        EXPECT_EQ(Ocorrencias(xml, QStringLiteral("guiasCancelamento")), versao < 400 ? 2 : 0);
        EXPECT_EQ(Ocorrencias(xml, QStringLiteral("tipoCancelamentoGuia")), versao < 400 ? 0 : 2);
        break;
    case TTipo::Documento:
        EXPECT_EQ(TextoDoElemento(xml, QStringLiteral("formatoDocumento")), QStringLiteral("03"));
        EXPECT_EQ(TextoDoElemento(xml, QStringLiteral("tipoDocumento")), QStringLiteral("12"));
        break;
    default: break;
    }
}

bool existe(TTipo t, int versao) { return t != TTipo::Documento || versao >= 401; }

QString lerArquivo(const QString &nome)
{
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? XMLDeBytes(f.readAll()) : QString();
}

} // namespace

class MensagemTISSXmlTest : public RegistryTest {
protected:
    void gerador(int valor)
    {
        GetConfig().Conexao().executeImmediate(QStringLiteral("SET GENERATOR GEN_LOTE_SEQUENCIA_TRANSMISSAO TO %1").arg(valor));
    }
    qint64 sequencia() { return scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toLongLong(); }
    QString transmissao(const QString &sub) const { return QDir(folder.path()).filePath(QStringLiteral("TRANSMISSAO/") + sub); }
    QStringList arquivos(const QString &sub) const
    {
        return QDir(transmissao(sub)).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    }
};

// Every type in every version: saved under the insurer's register with its
// sequence number and hash, valid against its XSD; the documents message is
// refused where the version has no such transaction.
TEST_F(MensagemTISSXmlTest, CadaTipoEmCadaVersaoGravadoEValido)
{
    gerador(100);
    qint64 esperada = 100;
    for (const TTipo t : Tipos()) {
        for (const int versao : VersoesTISS()) {
            const QString nome = Nome(t) + u'-' + QString::number(versao);
            SCOPED_TRACE(nome.toStdString());
            auto m = nova(t, versao);
            if (!existe(t, versao)) {
                try {
                    m->Enviar();
                    ADD_FAILURE() << "a message was written";
                } catch (const EVelmorante &e) {
                    EXPECT_EQ(e.message(), QStringLiteral("A transação ENVIO_DOCUMENTO não existe na versão TISS %1.")
                                               .arg(VersaoTISSTexto(versao)));
                }
                EXPECT_EQ(sequencia(), esperada) << "a refused message draws no number";
                continue;
            }
            const QString arquivo = m->Enviar();
            ++esperada;
            ASSERT_FALSE(arquivo.isEmpty()) << sink->texts.join(u'\n').toStdString();
            const QFileInfo info(arquivo);
            EXPECT_EQ(QDir::cleanPath(info.absolutePath()), QDir::cleanPath(transmissao(QStringLiteral("005711"))));
            const QString xml = lerArquivo(arquivo);
            SalvarMensagemDoTeste(xml, nome);
            EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(versao)), QString());
            EXPECT_EQ(TextoDoElemento(xml, QStringLiteral("tipoTransacao")), Transacao(t));
            EXPECT_EQ(TextoDoElemento(xml, QStringLiteral("sequencialTransacao")), QString::number(esperada));
            EXPECT_EQ(info.fileName(), QString::number(esperada).rightJustified(20, u'0') + u'_' +
                                           TextoDoElemento(xml, QStringLiteral("hash")) + QStringLiteral(".xml"));
            EXPECT_TRUE(xml.contains(QStringLiteral("<ans:prestadorParaOperadora><ans:") + Elemento(t) + u'>'));
            EXPECT_FALSE(xml.contains(QStringLiteral("1899-12-30")));
            verificarCampos(t, versao, xml);
            // Free texts and numbers arrive escaped, never raw.
            EXPECT_FALSE(xml.contains(QStringLiteral("&<")));
            EXPECT_EQ(sequencia(), esperada);
        }
    }
    EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'\n').toStdString();
}

TEST_F(MensagemTISSXmlTest, UmNumeroPorMensagemENenhumSemIncremento)
{
    gerador(41);
    auto m = nova(TTipo::StatusProtocolo, 430);
    EXPECT_EQ(TextoDoElemento(m->AsXML(), QStringLiteral("sequencialTransacao")), QStringLiteral("42"));
    EXPECT_EQ(TextoDoElemento(m->AsXML(), QStringLiteral("sequencialTransacao")), QStringLiteral("43"));

    // As printing does: no number drawn, 0 in the message and twenty zeros in the file name.
    m->IncrementaSequencial = false;
    const QString arquivo = m->Enviar();
    EXPECT_EQ(sequencia(), 43);
    EXPECT_TRUE(QFileInfo(arquivo).fileName().startsWith(QStringLiteral("00000000000000000000_"))) << arquivo.toStdString();
    EXPECT_EQ(TextoDoElemento(lerArquivo(arquivo), QStringLiteral("sequencialTransacao")), QStringLiteral("0"));
}

TEST_F(MensagemTISSXmlTest, OperadoraSemRegistroPelosDigitosDoCNPJ)
{
    auto m = nova(TTipo::Cancelamento, 350);
    m->Destino.RegistroANS = 0;
    m->Destino.CNPJ = QStringLiteral("12.345.678/0001-99");
    EXPECT_EQ(m->PastaOperadora(), QStringLiteral("12345678000199"));
    const QString arquivo = m->Enviar();
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_EQ(arquivos(QStringLiteral("12345678000199")).size(), 1);

    // A path part from outside never becomes more than digits.
    m->Destino.CNPJ = QStringLiteral("../../etc");
    EXPECT_EQ(m->PastaOperadora(), QString());
}

TEST_F(MensagemTISSXmlTest, OperadoraPelaChaveNuncaDivideAPastaComOutra)
{
    // Two insurers without a register and with one CNPJ: each request goes to its own insurer's folder.
    const int a = OperadoraTeste::NovaOperadora(QStringLiteral("000000"), QStringLiteral("11222333000181"));
    const int b = OperadoraTeste::NovaOperadora(QStringLiteral("000000"), QStringLiteral("11222333000181"));
    auto m = nova(TTipo::Cancelamento, 350);
    m->Destino.RegistroANS = 0;
    m->Destino.CNPJ = QStringLiteral("11222333000181");
    m->IdOperadora = a;
    const QString pastaA = m->PastaOperadora();
    m->IdOperadora = b;
    const QString pastaB = m->PastaOperadora();
    EXPECT_NE(pastaA, pastaB);
    EXPECT_EQ(pastaA, SubPastaDaOperadora(a));
    const QString arquivo = m->Enviar();
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_EQ(arquivos(pastaB).size(), 1);
    EXPECT_TRUE(arquivos(pastaA).isEmpty());
}

TEST_F(MensagemTISSXmlTest, FalhaAoGravarEDitaComOMotivo)
{
    // Where the insurer's folder should be there is a file: the folder cannot be made.
    QDir().mkpath(transmissao(QString()));
    QFile bloqueio(transmissao(QStringLiteral("005711")));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    auto m = nova(TTipo::Elegibilidade, 430);
    EXPECT_EQ(m->Enviar(), QString());
    ASSERT_EQ(sink->texts.size(), 1);
    EXPECT_TRUE(sink->texts[0].contains(QStringLiteral("Não foi possível gravar o arquivo"))) << sink->texts[0].toStdString();
    EXPECT_TRUE(sink->texts[0].contains(QStringLiteral("a pasta não pôde ser criada"))) << sink->texts[0].toStdString();
}

// A value the schema refuses that no check foresaw: the message is refused
// with the schema's error and nothing is saved.
TEST_F(MensagemTISSXmlTest, MensagemInvalidaNoXSDNaoEGravada)
{
    auto m = std::make_unique<TVerificaElegibilidadeXml>();
    Preencher(m->Dados());
    m->Dados().Beneficiario.NumeroCarteira = QStringLiteral("123456789012345678901234");   // 24 of at most 20
    m->Destino.RegistroANS = 5711;
    m->Origem.CodigoNaOperadora = QStringLiteral("4068");
    try {
        m->Enviar();
        ADD_FAILURE() << "an invalid message was saved";
    } catch (const EVelmorante &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gravar a verificação de elegibilidade da carteira "
                                                           "123456789012345678901234: a mensagem não é válida no schema XSD da "
                                                           "versão TISS 4.03.00.\nlinha ")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("numeroCarteira"))) << e.message().toStdString();
    }
    EXPECT_TRUE(arquivos(QStringLiteral("005711")).isEmpty());
}

// A request missing what a required element or its code list needs is
// refused naming the request and the field, before any number is drawn.
TEST_F(MensagemTISSXmlTest, FaltaDeValorNomeiaASolicitacaoEOCampo)
{
    struct Caso {
        TTipo tipo;
        int versao;
        std::function<void(TMensagemTISSXml &)> mudar;
        const char *mensagem;
    };
    auto comDados = [](auto *m, auto f) { f(m->Dados()); };
    const Caso casos[] = {
        {TTipo::Elegibilidade, 320,
         [&](TMensagemTISSXml &m) { comDados(static_cast<TVerificaElegibilidadeXml *>(&m), [](auto &d) { d.Beneficiario.Nome.clear(); }); },
         "Não foi possível gerar a verificação de elegibilidade da carteira 0012&<345: falta o nome do beneficiário."},
        {TTipo::Comunicacao, 430,
         [&](TMensagemTISSXml &m) { comDados(static_cast<TComunicacaoInternacaoXml *>(&m), [](auto &d) { d.DataEvento = QDate(); }); },
         "Não foi possível gerar a comunicação de internação da carteira 0012&<345: falta a data do evento."},
        {TTipo::StatusAutorizacao, 400,
         [&](TMensagemTISSXml &m) {
             comDados(static_cast<TSolicitacaoStatusAutorizacaoXml *>(&m), [](auto &d) { d.Beneficiario.NumeroCarteira.clear(); });
         },
         "Não foi possível gerar a solicitação de situação da autorização da guia G&<2026-1: falta o número da carteira do "
         "beneficiário."},
        {TTipo::StatusProtocolo, 331,
         [&](TMensagemTISSXml &m) { comDados(static_cast<TStatusProtocoloXml *>(&m), [](auto &d) { d.Prestador.Nome.clear(); }); },
         "Não foi possível gerar a solicitação de situação do protocolo P&<123: falta o nome do contratado."},
        {TTipo::StatusRecurso, 430,
         [&](TMensagemTISSXml &m) {
             comDados(static_cast<TSolicitacaoStatusRecursoGlosaXml *>(&m), [](auto &d) { d.NumeroProtocolo.clear(); });
         },
         "Não foi possível gerar a solicitação de situação do recurso de glosa: falta o número do protocolo."},
        {TTipo::Pagamento, 430,
         [&](TMensagemTISSXml &m) {
             comDados(static_cast<TSolicitacaoDemonstrativoRetornoXml *>(&m), [](auto &d) { d.DataSolicitacao = QDate(1899, 12, 30); });
         },
         "Não foi possível gerar a solicitação de demonstrativo de pagamento: falta a data da solicitação."},
        {TTipo::Analise, 430,
         [&](TMensagemTISSXml &m) {
             comDados(static_cast<TSolicitacaoDemonstrativoAnaliseContaXML *>(&m), [](auto &d) { d.Protocolos.clear(); });
         },
         "Não foi possível gerar a solicitação de demonstrativo de análise de conta: falta um número de protocolo."},
        {TTipo::Cancelamento, 410,
         [&](TMensagemTISSXml &m) {
             comDados(static_cast<TSolicitacaoCancelaGuiaXml *>(&m),
                      [](auto &d) { d.GuiasCancelamento.First()->TipoGuia = QStringLiteral("9"); });
         },
         "Não foi possível gerar a solicitação de cancelamento de guias: o tipo da guia G&<1 a cancelar \"9\" não é um código "
         "válido (são válidos: 1, 2, 3)."},
        {TTipo::Documento, 401,
         [&](TMensagemTISSXml &m) { comDados(static_cast<TEnvioDocumentoXml *>(&m), [](auto &d) { d.Formato = 10; }); },
         "Não foi possível gerar o envio do documento DOC&<1: o formato do documento 10 não é um código válido (são válidos: 1, 2, "
         "3, 4, 5, 6, 7, 8, 9)."},
        {TTipo::StatusProtocolo, 430, [](TMensagemTISSXml &m) { m.Origem.CodigoNaOperadora.clear(); },
         "Não foi possível gerar a solicitação de situação do protocolo P&<123: falta o código na operadora, o CPF ou o CNPJ do "
         "prestador que envia."},
    };
    gerador(7);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        auto m = nova(c.tipo, c.versao);
        c.mudar(*m);
        try {
            m->Enviar();
            ADD_FAILURE() << "a message was written";
        } catch (const EVelmorante &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
    }
    EXPECT_EQ(sequencia(), 7) << "a refused request draws no number";
    EXPECT_TRUE(arquivos(QStringLiteral("005711")).isEmpty());

    // An invalid version code keeps its own message.
    auto m = nova(TTipo::Comunicacao, 399);
    try {
        m->AsXML();
        ADD_FAILURE() << "written at 399";
    } catch (const EVelmorante &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Versão inválida"));
    }
}

namespace {
constexpr int kMensagensPorEstacao = 6;
}

// Two workstations sending requests at once into one program folder: every
// message has a number of its own and a file of its own.
TEST_F(MensagemTISSXmlTest, DuasEstacoesNuncaGravamOMesmoArquivo)
{
    gerador(0);
    const auto saidas =
        TestEnv::RodaEstacoes(2, QStringLiteral("MensagemTISSXmlEstacao.DISABLED_EnviaSolicitacoes"), folder.databasePath());
    for (const auto &s : saidas) {
        ASSERT_TRUE(s.terminou);
        EXPECT_EQ(s.exitCode, 0) << s.saida.toStdString() << s.erros.toStdString();
    }
    const QStringList gravados = TestEnv::LinhasCom(saidas, QStringLiteral("ARQUIVO "));
    ASSERT_EQ(gravados.size(), 2 * kMensagensPorEstacao);
    EXPECT_EQ(QSet<QString>(gravados.begin(), gravados.end()).size(), gravados.size()) << gravados.join(u' ').toStdString();
    EXPECT_EQ(arquivos(QStringLiteral("005711")).size(), 2 * kMensagensPorEstacao);
    EXPECT_EQ(sequencia(), 2 * kMensagensPorEstacao);
}

// One workstation of the test above, run by it as a separate process.
TEST(MensagemTISSXmlEstacao, DISABLED_EnviaSolicitacoes)
{
    if (!TestEnv::ConectaEstacao()) GTEST_SKIP();
    for (int i = 0; i < kMensagensPorEstacao; ++i) {
        auto m = nova(i % 2 ? TTipo::StatusProtocolo : TTipo::Cancelamento, 430);
        std::cout << "ARQUIVO " << QFileInfo(m->Enviar()).fileName().toStdString() << std::endl;
    }
    TestEnv::DesconectaEstacao();
}
