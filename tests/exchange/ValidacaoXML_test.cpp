#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "exchange/uDM_ValidacaoXML_TISS.h"
#include "platform/Errors.h"
#include "support/TestEnvironment.h"
#include "tiss/xml/uTextoLatin1.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct Chamadas {
    int sucessos = 0;
    int erros = 0;
    QString xml;
    QList<TErroXML> lista;
    bool mostrarXml = true;
};

class TViewGravador : public ITissValidacaoView {
public:
    explicit TViewGravador(Chamadas *c) : m_c(c) {}
    void MostrarErros(const QString &xml, const QList<TErroXML> &erros, bool MostrarXML) override
    {
        ++m_c->erros;
        m_c->xml = xml;
        m_c->lista = erros;
        m_c->mostrarXml = MostrarXML;
    }
    void MostrarSucesso() override { ++m_c->sucessos; }

private:
    Chamadas *m_c;
};

class ValidacaoXML : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM_ValidacaoXML_TISS::SetViewFactory([this] { return std::make_unique<TViewGravador>(&chamadas); });
    }
    void TearDown() override { TDM_ValidacaoXML_TISS::SetViewFactory({}); }

    static QString amostra(const QString &nome)
    {
        QFile f(TestEnv::SharedDir() + "/samples/" + nome);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        return XMLDeBytes(f.readAll());
    }

    Chamadas chamadas;
    TDM_ValidacaoXML_TISS dm;
};

} // namespace

TEST_F(ValidacaoXML, ThirdPartyMessagesOfSeveralVersionsPass)
{
    const char *nomes[] = {"lote-consulta-4.01.00.xml", "lote-exemplo-4.03.00.xml", "lote-resumo-internacao-3.02.01.xml",
                           "lote-sadt-3.02.02.xml", "lote-sadt-80-guias-3.02.02.xml", "recurso-glosa-4.01.00.xml"};
    for (const char *nome : nomes) {
        EXPECT_TRUE(dm.ValidarArquivoTISS(amostra(nome))) << nome;
        EXPECT_TRUE(dm.ErrosArquivoTISS(amostra(nome)).isEmpty()) << nome;
    }
    EXPECT_EQ(chamadas.sucessos, 6);
    EXPECT_EQ(chamadas.erros, 0);
}

TEST_F(ValidacaoXML, ErrorsCarryTheLineOfTheNormalizedText)
{
    QString xml = amostra("lote-exemplo-4.03.00.xml");
    xml.remove(QRegularExpression("<numeroCarteira>[^<]*</numeroCarteira>"));
    xml.replace("<conselhoProfissional>01</conselhoProfissional>", "<conselhoProfissional>99</conselhoProfissional>");
    // All on one line: the lines shown are those of the normalized text.
    xml.replace(QRegularExpression(">\\s+<"), "><");
    EXPECT_FALSE(dm.ValidarArquivoTISS(xml, true));
    ASSERT_EQ(chamadas.erros, 1);
    EXPECT_FALSE(chamadas.mostrarXml);
    ASSERT_GE(chamadas.lista.size(), 2);
    const QStringList linhas = chamadas.xml.split("\r\n");
    EXPECT_GT(linhas.size(), 20);
    EXPECT_TRUE(chamadas.xml.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<mensagemTISS"));
    bool carteira = false, conselho = false;
    for (const TErroXML &e : chamadas.lista) {
        ASSERT_GT(e.Linha, 0);
        ASSERT_LE(e.Linha, linhas.size());
        const QString linha = linhas[e.Linha - 1];
        carteira |= e.Mensagem.contains("numeroCarteira") && linha.contains("<atendimentoRN>");
        conselho |= e.Mensagem.contains("'99'") && linha.contains("<conselhoProfissional>99</conselhoProfissional>");
        EXPECT_NE(e.Codigo, 0);
    }
    EXPECT_TRUE(carteira);
    EXPECT_TRUE(conselho);

    const QStringList texto = dm.ErrosArquivoTISS(xml);
    ASSERT_EQ(texto.size(), 3 * chamadas.lista.size());
    EXPECT_TRUE(QRegularExpression("^Erro \\(1, \\d+\\): $").match(texto[0]).hasMatch()) << texto[0].toStdString();
    EXPECT_TRUE(texto[1].startsWith(". Mensagem: "));
    EXPECT_EQ(texto[2], "");
}

TEST_F(ValidacaoXML, MalformedTextIsShownAsAnError)
{
    QString xml = amostra("lote-sadt-3.02.02.xml");
    xml.replace("</ans:numeroLote>", "</ans:numeroLot>");
    EXPECT_FALSE(dm.ValidarArquivoTISS(xml));
    ASSERT_EQ(chamadas.erros, 1);
    ASSERT_FALSE(chamadas.lista.isEmpty());
    EXPECT_EQ(chamadas.lista.first().Linha, 22);
}

TEST_F(ValidacaoXML, VersionWithoutSchemaIsNeverAPass)
{
    QString xml = amostra("lote-exemplo-4.03.00.xml");
    xml.replace("<Padrao>4.03.00</Padrao>", "<Padrao>4.04.00</Padrao>");
    try {
        dm.ValidarArquivoTISS(xml);
        FAIL();
    } catch (const EVelmorante &e) {
        EXPECT_TRUE(e.message().contains("4.04.00"));
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(TestEnv::SchemaDir())));
    }
    EXPECT_THROW(dm.ErrosArquivoTISS(xml), EVelmorante);
    xml.remove("<Padrao>4.04.00</Padrao>");
    EXPECT_THROW(dm.ValidarArquivoTISS(xml), EVelmorante);
    EXPECT_THROW(dm.ErrosArquivoTISS("<a>"), EVelmorante);
    EXPECT_EQ(chamadas.sucessos + chamadas.erros, 0);
}

TEST(VersaoDoXml, TagOrderAndDsig)
{
    EXPECT_EQ(TBaseValidacaoXMLTISS::VersaoDoXml("<ans:Padrao>4.03.00</ans:Padrao>"), "4_03_00");
    EXPECT_EQ(TBaseValidacaoXMLTISS::VersaoDoXml("<ans:Padrao>4.03.00</ans:Padrao><ans:versaoPadrao>3.02.01</ans:versaoPadrao>"),
              "3_02_01");
    EXPECT_EQ(TBaseValidacaoXMLTISS::VersaoDoXml("<ansTISS:versaoPadrao>2.02.03</ansTISS:versaoPadrao>"), "2_02_03");
    EXPECT_EQ(TBaseValidacaoXMLTISS::VersaoDoXml("<x/>"), "");
    EXPECT_TRUE(TBaseValidacaoXMLTISS::UsaXmlDsig("3_02_00"));
    EXPECT_TRUE(TBaseValidacaoXMLTISS::UsaXmlDsig("4_03_00"));
    EXPECT_FALSE(TBaseValidacaoXMLTISS::UsaXmlDsig("2_02_03"));
}

TEST(PastaSchemas, TheConfiguredFolderComesFirst)
{
    TestEnv::ProgramFolder pasta;
    TDM_ValidacaoXML_TISS dm;
    ASSERT_TRUE(QDir().mkpath(pasta.path() + "/schemas"));
    QTemporaryDir outra;
    GetConfig().SetEntry("SCHEMA_DIR", outra.path());
    EXPECT_EQ(dm.PastaSchemas(), QDir::cleanPath(outra.path()));
    // An empty configured folder has no schema: the message names it.
    try {
        dm.ErrosArquivoTISS("<ans:Padrao>4.03.00</ans:Padrao>");
        FAIL();
    } catch (const EVelmorante &e) {
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(QDir::cleanPath(outra.path()))));
    }
    GetConfig().SetEntry("SCHEMA_DIR", QString());
}

// A 2.x message is checked against its own schema, which is compiled once
// however many messages of that version are checked.
TEST(ValidacaoXMLVersao2, CheckedAgainstItsSchemaCompiledOnce)
{
    const QString valida = QString::fromUtf8(R"XML(<?xml version="1.0" encoding="ISO-8859-1"?>
<ansTISS:mensagemTISS xmlns:ansTISS="http://www.ans.gov.br/padroes/tiss/schemas">
<ansTISS:cabecalho><ansTISS:identificacaoTransacao><ansTISS:tipoTransacao>SOLIC_STATUS_PROTOCOLO</ansTISS:tipoTransacao><ansTISS:sequencialTransacao>1</ansTISS:sequencialTransacao><ansTISS:dataRegistroTransacao>2026-12-01</ansTISS:dataRegistroTransacao><ansTISS:horaRegistroTransacao>10:00:00</ansTISS:horaRegistroTransacao></ansTISS:identificacaoTransacao>
<ansTISS:origem><ansTISS:codigoPrestadorNaOperadora><ansTISS:codigoPrestadorNaOperadora>4068</ansTISS:codigoPrestadorNaOperadora></ansTISS:codigoPrestadorNaOperadora></ansTISS:origem>
<ansTISS:destino><ansTISS:registroANS>309222</ansTISS:registroANS></ansTISS:destino><ansTISS:versaoPadrao>2.02.03</ansTISS:versaoPadrao><ansTISS:identificacaoSoftwareGerador><ansTISS:nomeAplicativo>Velmorante</ansTISS:nomeAplicativo><ansTISS:versaoAplicativo>1</ansTISS:versaoAplicativo><ansTISS:fabricanteAplicativo>Velmorante</ansTISS:fabricanteAplicativo></ansTISS:identificacaoSoftwareGerador></ansTISS:cabecalho>
<ansTISS:prestadorParaOperadora><ansTISS:solicitacaoStatusProtocolo><ansTISS:dadosPrestador><ansTISS:identificacao><ansTISS:codigoPrestadorNaOperadora>4068</ansTISS:codigoPrestadorNaOperadora></ansTISS:identificacao><ansTISS:nomeContratado>CLINICA</ansTISS:nomeContratado></ansTISS:dadosPrestador><ansTISS:dataSolicitacao>2026-12-01</ansTISS:dataSolicitacao><ansTISS:detalheProtocolo><ansTISS:numeroProtocolo>123</ansTISS:numeroProtocolo></ansTISS:detalheProtocolo></ansTISS:solicitacaoStatusProtocolo></ansTISS:prestadorParaOperadora>
<ansTISS:epilogo><ansTISS:hash>0</ansTISS:hash></ansTISS:epilogo></ansTISS:mensagemTISS>)XML");
    QString comErro = valida;
    comErro.remove(QRegularExpression("<ansTISS:detalheProtocolo>.*</ansTISS:detalheProtocolo>"));
    ASSERT_NE(comErro, valida);
    TBaseValidacaoXMLTISS validador;
    ASSERT_EQ(TBaseValidacaoXMLTISS::VersaoDoXml(valida), "2_02_03");
    const int antes = SchemasCompiladosTISS();
    EXPECT_TRUE(validador.Validar(valida).isEmpty());
    const int compilados = SchemasCompiladosTISS();
    EXPECT_LE(compilados - antes, 1);
    const QList<TErroXML> erros = validador.Validar(comErro);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().Mensagem.contains("detalheProtocolo")) << erros.first().Mensagem.toStdString();
    EXPECT_EQ(erros.first().Linha, 6);
    EXPECT_TRUE(validador.Validar(valida).isEmpty());
    EXPECT_EQ(SchemasCompiladosTISS(), compilados);
}
