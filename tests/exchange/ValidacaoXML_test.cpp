/*
 * Checks the validation of TISS messages against their schemas: which version a text declares,
 * which folder its schema comes from, and what errors are reported and where. Sample messages,
 * whole or altered, go through TDM_ValidacaoXML_TISS, whose window is replaced through a static
 * view factory by one that records its calls in the fixture. The tests then compare the returned
 * result with what the window was given. The later tests need no window and call the version,
 * folder and schema functions directly.
 */
#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "exchange/uDM_ValidacaoXML_TISS.h"
#include "platform/Errors.h"
#include "support/TestEnvironment.h"
#include "tiss/xml/uHashMD5.h"
#include "tiss/xml/uHashTISS.h"
#include "tiss/xml/uTextoLatin1.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>

// GoogleTest finds this by argument-dependent lookup, so it has to stand in QString's own
// namespace, the global one, and not in the unnamed one below. It makes failed comparisons print
// readable text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// What the window was asked to show. It lives in the fixture, so it is still there when the view
// that filled it is gone.
struct Chamadas {
    int sucessos = 0;
    int erros = 0;
    QString xml;
    QList<TErroXML> lista;
    // Starts as true so that a false found later must have come from a call.
    bool mostrarXml = true;
};

// Stands in for the window and shows nothing. It does not own the record it writes to, which must
// outlive it.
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
        // The factory belongs to the class and not to dm, and the lambda holds this fixture.
        // TearDown must therefore clear it, or a later test could write into a fixture already
        // destroyed.
        TDM_ValidacaoXML_TISS::SetViewFactory([this] { return std::make_unique<TViewGravador>(&chamadas); });
    }
    void TearDown() override { TDM_ValidacaoXML_TISS::SetViewFactory({}); }

    static QString amostra(const QString &nome)
    {
        QFile f(TestEnv::SharedDir() + "/samples/" + nome);
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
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
    // Each of the six files is checked twice, but just ValidarArquivoTISS reports to the window;
    // ErrosArquivoTISS returns its list and leaves the counters alone.
    EXPECT_EQ(chamadas.sucessos, 6);
    EXPECT_EQ(chamadas.erros, 0);
}

TEST_F(ValidacaoXML, ErrorsCarryTheLineOfTheNormalizedText)
{
    QString xml = amostra("lote-exemplo-4.03.00.xml");
    // Two separate errors: an element taken out and a code the schema does not accept. The first
    // shows up at the element that follows the gap, atendimentoRN, which is the line looked for
    // below.
    xml.remove(QRegularExpression("<numeroCarteira>[^<]*</numeroCarteira>"));
    xml.replace("<conselhoProfissional>01</conselhoProfissional>", "<conselhoProfissional>99</conselhoProfissional>");
    // All on one line: the lines shown are those of the normalized text.
    xml.replace(QRegularExpression(">\\s+<"), "><");
    EXPECT_FALSE(dm.ValidarArquivoTISS(xml, true));
    ASSERT_EQ(chamadas.erros, 1);
    // The second argument given above, true, reaches the window as MostrarXML false.
    EXPECT_FALSE(chamadas.mostrarXml);
    ASSERT_GE(chamadas.lista.size(), 2);
    const QStringList linhas = chamadas.xml.split("\r\n");
    EXPECT_GT(linhas.size(), 20);
    EXPECT_TRUE(chamadas.xml.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<mensagemTISS"));
    bool carteira = false, conselho = false;
    for (const TErroXML &e : chamadas.lista) {
        ASSERT_GT(e.Linha, 0);
        ASSERT_LE(e.Linha, linhas.size());
        // Linha counts from 1, the list from 0.
        const QString linha = linhas[e.Linha - 1];
        // Message and line must match in the same error. The flags are gathered over the whole
        // list, so the order and number of the errors do not matter.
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

// The message's hash made again from its texts, as the epilogue carries it.
QString ComHashRefeito(QString xml)
{
    pugi::xml_document doc;
    const QByteArray utf8 = xml.toUtf8();
    EXPECT_TRUE(doc.load_buffer(utf8.constData(), size_t(utf8.size())));
    std::string textos;
    // Gathers text and CDATA in document order. The content of hash is left out, since a hash
    // cannot cover itself. Returning true keeps the walk going.
    struct Junta : pugi::xml_tree_walker {
        std::string *t;
        bool for_each(pugi::xml_node &n) override
        {
            if ((n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) && std::string_view(n.parent().name()) != "hash")
                *t += n.value();
            return true;
        }
    } junta;
    junta.t = &textos;
    doc.traverse(junta);
    const QRegularExpression hash(QStringLiteral("<hash>[^<]*</hash>"));
    xml.replace(hash, QStringLiteral("<hash>%1</hash>").arg(HashMD5Latin1(QString::fromStdString(textos))));
    // Has the program's own check confirm the new hash, so that a mistake in this helper shows
    // here and not in the tests that use it.
    EXPECT_TRUE(ConfereHashTISS(xml));
    return xml;
}

// A file with schema errors, in each form a file comes in, shows the window
// the text and the errors that re-indenting and checking its text gives: the
// file's UTF-8 is made without its text, and the indented text is checked
// from its UTF-8 before it is read back as text.
TEST_F(ValidacaoXML, AFileWithErrorsShowsItsIndentedTextAndItsErrorsInEveryEncoding)
{
    QString xml = amostra("lote-exemplo-4.03.00.xml");
    // É, Ç and Ã take one byte in ISO-8859-1 and two in UTF-8, so a file read in the wrong
    // encoding shows at once. The name is part of the hashed text, hence the new hash below.
    xml.replace("<nomeProfissional>JOAO COSTA</nomeProfissional>", QStringLiteral("<nomeProfissional>JOSÉ CONCEIÇÃO</nomeProfissional>"));
    xml.replace("<conselhoProfissional>01</conselhoProfissional>", "<conselhoProfissional>99</conselhoProfissional>");
    xml = ComHashRefeito(xml);
    QString utf8Declarado = xml;
    utf8Declarado.replace(QStringLiteral("encoding=\"ISO-8859-1\""), QStringLiteral("encoding=\"UTF-8\""));
    // The mark FF FE announces little-endian units, and utf16() gives them in the order of the
    // machine, so the two agree on a little-endian one. Each unit takes two bytes.
    QByteArray utf16("\xFF\xFE");
    utf16 += QByteArray(reinterpret_cast<const char *>(utf8Declarado.utf16()), utf8Declarado.size() * 2);
    const struct {
        const char *nome;
        QByteArray bytes;
    } casos[] = {
        {"ISO-8859-1", xml.toLatin1()},
        {"UTF-8 declared", utf8Declarado.toUtf8()},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8Declarado.toUtf8()},
        {"UTF-8 labelled ISO-8859-1", xml.toUtf8()},
        {"UTF-16", utf16},
    };
    QTemporaryDir dir;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(XMLDeBytesEmUTF8(c.bytes), XMLDeBytes(c.bytes).toUtf8());
        QFile f(dir.filePath(QStringLiteral("m.xml")));
        // The same file name serves each case, so it is emptied first. It is closed before the
        // check so that the bytes are on disk when the file is read.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(c.bytes), c.bytes.size());
        f.close();
        // Cleared for each case, so that the count of one below belongs to this file alone.
        chamadas = {};
        EXPECT_FALSE(dm.ValidarArquivoXML(f.fileName()));
        ASSERT_EQ(chamadas.erros, 1);
        const QString esperado = TBaseValidacaoXMLTISS::NormalizarXml(XMLDeBytes(c.bytes));
        EXPECT_EQ(chamadas.xml, esperado);
        EXPECT_TRUE(chamadas.xml.contains(QStringLiteral("<nomeProfissional>JOSÉ CONCEIÇÃO</nomeProfissional>")));
        // The expected errors come from checking the expected text directly, which does not go
        // through the window. Line, column, message and position must all agree.
        const QList<TErroXML> erros = dm.Validar(esperado);
        ASSERT_EQ(chamadas.lista.size(), erros.size());
        ASSERT_FALSE(erros.isEmpty());
        for (qsizetype i = 0; i < erros.size(); ++i) {
            EXPECT_EQ(chamadas.lista[i].Linha, erros[i].Linha);
            EXPECT_EQ(chamadas.lista[i].Coluna, erros[i].Coluna);
            EXPECT_EQ(chamadas.lista[i].Mensagem, erros[i].Mensagem);
            EXPECT_EQ(chamadas.lista[i].Posicao, erros[i].Posicao);
        }
        EXPECT_TRUE(esperado.split(QStringLiteral("\r\n")).at(erros.first().Linha - 1).contains(QStringLiteral("99")));
    }
    // Bytes that are not what their file says are made UTF-8 as the text is.
    for (const QByteArray &b : {QByteArray(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3</a>"),
                                QByteArray("<a>\xE9t\xE9</a>")}) {
        QByteArray porTexto;
        try {
            porTexto = XMLDeBytes(b).toUtf8();
        } catch (const EVelmorante &) {
            // If the way through text refuses the bytes, the direct way must refuse them too;
            // otherwise both must give the same UTF-8.
            EXPECT_THROW(XMLDeBytesEmUTF8(b), EVelmorante) << b.constData();
            continue;
        }
        EXPECT_EQ(XMLDeBytesEmUTF8(b), porTexto) << b.constData();
    }
}

TEST_F(ValidacaoXML, MalformedTextIsShownAsAnError)
{
    QString xml = amostra("lote-sadt-3.02.02.xml");
    // Just a closing tag is broken. The version can still be found, so the fault goes to the
    // window as an error with its line and is not thrown.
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
        // Reached if nothing was thrown. The message of the exception must name both the version
        // and the folder that was searched.
        FAIL();
    } catch (const EVelmorante &e) {
        EXPECT_TRUE(e.message().contains("4.04.00"));
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(TestEnv::SchemaDir())));
    }
    EXPECT_THROW(dm.ErrosArquivoTISS(xml), EVelmorante);
    xml.remove("<Padrao>4.04.00</Padrao>");
    EXPECT_THROW(dm.ValidarArquivoTISS(xml), EVelmorante);
    EXPECT_THROW(dm.ErrosArquivoTISS("<a>"), EVelmorante);
    // Neither window may have opened: a message that could not be checked is neither a success nor
    // a list of errors.
    EXPECT_EQ(chamadas.sucessos + chamadas.erros, 0);
}

TEST(VersaoDoXml, TagOrderAndDsig)
{
    EXPECT_EQ(TBaseValidacaoXMLTISS::VersaoDoXml("<ans:Padrao>4.03.00</ans:Padrao>"), "4_03_00");
    // versaoPadrao wins over Padrao even when it comes later in the text. The dots become
    // underscores, and a text with neither tag gives an empty string.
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
    // A schemas folder in the program folder gives the search a second candidate, which the
    // configured folder must beat.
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
    // The configuration is shared and the temporary folder is deleted at the end of this test, so
    // the entry must not stay behind.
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
    // Makes sure the expression really removed something; otherwise the second check would be
    // given the valid message.
    ASSERT_NE(comErro, valida);
    TBaseValidacaoXMLTISS validador;
    ASSERT_EQ(TBaseValidacaoXMLTISS::VersaoDoXml(valida), "2_02_03");
    const int antes = SchemasCompiladosTISS();
    EXPECT_TRUE(validador.Validar(valida).isEmpty());
    const int compilados = SchemasCompiladosTISS();
    // At most one and not exactly one: the count covers the whole process, and an earlier test may
    // already have compiled this schema.
    EXPECT_LE(compilados - antes, 1);
    const QList<TErroXML> erros = validador.Validar(comErro);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().Mensagem.contains("detalheProtocolo")) << erros.first().Mensagem.toStdString();
    EXPECT_EQ(erros.first().Linha, 6);
    EXPECT_TRUE(validador.Validar(valida).isEmpty());
    // Two more checks, one of them with an error, must not have compiled anything again.
    EXPECT_EQ(SchemasCompiladosTISS(), compilados);
}
