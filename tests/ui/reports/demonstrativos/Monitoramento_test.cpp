// The monitoring report: the ANS return file of an insurer's monitoring
// file, processed with rejected records or rejected whole, its fields and
// error codes through the code tables, read back from the PDF.

#include "DemonstrativosFixture.h"
#include "tiss/MonitoramentoFixture.h"
#include "reports/layouts/udmTabelasTISS.h"
#include "tiss/xml/uValidadorXSD.h"
#include "viewer/MensagemPreview.h"
#include "viewer/uForeignXmlPreview.h"
#include "viewer/uMonitoramentoPreview.h"

#include <typeinfo>

using namespace demonstrativos_teste;

namespace {

// The version 3.02.00 given here must stay the one in the schema path of Documento, or the
// messages would be checked against the wrong schema.
QString Retorno(const QString &corpo) { return MensagemMonitoramento(QStringLiteral("3.02.00"), corpo); }

// Builds one error entry. The element name fills both the opening and the closing tag, so
// Erro("errosGuia", "023", "1301") gives an errosGuia with field 023 and code 1301. The same shape
// serves guide errors and item errors; only the element name differs.
QString Erro(const char *elemento, const char *campo, const char *codigo)
{
    return QStringLiteral("<ans:%1><ans:identificadorCampo>%2</ans:identificadorCampo><ans:codigoErro>%3</ans:codigoErro></ans:%1>")
        .arg(QLatin1String(elemento), QLatin1String(campo), QLatin1String(codigo));
}

// Builds one rejected record. The guide number is used twice: "G1" becomes the provider's number
// G1 and the operator's number OPG1, so a test can tell the two apart. The errors are ready-made
// XML placed after the processing date, and an empty string gives a record without errors.
QString Registro(const char *guia, const QString &erros)
{
    // Both values go in through a single arg call, so the error XML is inserted as it is and never
    // searched for place markers.
    return QStringLiteral("<ans:registrosRejeitados><ans:contratadoExecutante><ans:CNES>1234567</ans:CNES>"
                          "<ans:identificadorExecutante>1</ans:identificadorExecutante>"
                          "<ans:codigoCNPJ_CPF>11222333000181</ans:codigoCNPJ_CPF></ans:contratadoExecutante>"
                          "<ans:numeroGuiaPrestador>%1</ans:numeroGuiaPrestador><ans:numeroGuiaOperadora>OP%1</ans:numeroGuiaOperadora>"
                          "<ans:identificadorReembolso>R1</ans:identificadorReembolso>"
                          "<ans:dataProcessamento>2026-11-30</ans:dataProcessamento>%2</ans:registrosRejeitados>")
        .arg(QLatin1String(guia), erros);
}

// Two records: the first with two guide errors and one item error with
// three errors, the second with nothing but its guide.
QString Processado()
{
    // The three errors belong to one procedure, so the report must give one item row and three
    // error rows. Their order is the order the test expects in Campo19 and Campo20.
    const QString item = QStringLiteral("<ans:errosItensGuia><ans:identProcedimento><ans:codigoTabela>22</ans:codigoTabela>"
                                        "<ans:Procedimento><ans:codigoProcedimento>81000065</ans:codigoProcedimento>"
                                        "</ans:Procedimento></ans:identProcedimento><ans:denteRegiao><ans:codDente>11</ans:codDente>"
                                        "</ans:denteRegiao><ans:denteFace>OV</ans:denteFace>") +
                         Erro("relacaoErros", "127", "5016") + Erro("relacaoErros", "045", "1003") +
                         Erro("relacaoErros", "008", "5001") + QStringLiteral("</ans:errosItensGuia>");
    // The guide errors come before the item inside G1, and the totals follow both records.
    // Documento checks the result against the schema, so elements can't be moved freely.
    return Retorno(QStringLiteral("<ans:ansParaOperadora><ans:resumoProcessamento><ans:nomeArquivo>ARQ202405.XTE</ans:nomeArquivo>") +
                   Registro("G1", Erro("errosGuia", "023", "1301") + Erro("errosGuia", "999", "1004") + item) +
                   Registro("G2", QString()) +
                   QStringLiteral("<ans:resumoProcessamentoTotais><ans:registrosIncluidos>120</ans:registrosIncluidos>"
                                  "<ans:registrosAlterados>4</ans:registrosAlterados><ans:registrosExcluidos>2</ans:registrosExcluidos>"
                                  "<ans:registrosComErros>2</ans:registrosComErros></ans:resumoProcessamentoTotais>"
                                  "<ans:arquivoProcessadoPelaANS>1002</ans:arquivoProcessadoPelaANS>"
                                  "</ans:resumoProcessamento></ans:ansParaOperadora>"));
}

// A file refused whole carries a name and a rejection code, with no totals and no records. The
// zeros and missing rows expected of its report come from that.
QString Rejeitado()
{
    return Retorno(QStringLiteral("<ans:ansParaOperadora><ans:arquivoRejeitado><ans:nomeArquivo>ARQ202405.XTE</ans:nomeArquivo>"
                                  "<ans:codigoRejeicao>1001</ans:codigoRejeicao></ans:arquivoRejeitado></ans:ansParaOperadora>"));
}

// Checks the message against the schema before parsing it, so a mistake in the XML built above
// shows up as a schema error and not as a puzzling report difference.
std::unique_ptr<TDocumentoTISS> Documento(const QString &xml)
{
    const QString schema = TestEnv::SchemaDir() + QStringLiteral("/3.02.00/tissMonitoramentoV3_02_00.xsd");
    QStringList erros;
    for (const TErroXML &e : ValidarXMLContraSchema(xml, schema)) erros << e.Mensagem;
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns one. Parsing therefore goes on after a schema error, with the messages
    // listed in the failure.
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    return DocumentoDe(xml);
}

// The caller keeps the document and must let it outlive the preview; the tests do so by declaring
// doc before p.
std::unique_ptr<TMonitoramentoANOPPreview> Previa(const TDocumentoTISS &doc)
{
    // Static, so the empty second document is still there after this function returns the preview.
    static const TDocumentoTISS semResposta;
    auto p = std::make_unique<TMonitoramentoANOPPreview>();
    p->setXml(doc, semResposta);
    return p;
}

} // namespace

TEST(MonitoramentoLayout, ArquivoProcessadoComRegistrosRejeitados)
{
    const auto doc = Documento(Processado());
    auto p = Previa(*doc);
    const TqrPreparedReport r = Paginas(*p);
    EXPECT_EQ(r.Title, QStringLiteral("Monitoramento ANS"));
    // The file name is expected once per page, whatever the page count turns out to be.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo1")), QStringList(r.PageCount(), QStringLiteral("ARQ202405.XTE")));
    // value(0) gives an empty string when the field was not printed, so a missing field fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo2")).value(0), QStringLiteral("120"));
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo5")).value(0), QStringLiteral("2"));
    // The status through table 38, whose text the list does not give.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo6")).value(0), QStringLiteral("1002 - NÚMERO DO CARTÃO NACIONAL DE SAÚDE INVÁLIDO"));
    // One entry per record, with 11222333000181 from the XML punctuated as a CNPJ. Both records
    // share the same provider, hence the repeated value.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo7")),
              (QStringList{QStringLiteral("11.222.333/0001-81"), QStringLiteral("11.222.333/0001-81")}));
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo8")), (QStringList{QStringLiteral("G1"), QStringLiteral("G2")}));
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo11")).value(0), QStringLiteral("30/11/2026"));
    // Two rows under the first record's guide errors: a known field and code, then unknown ones as they came.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo12")),
              (QStringList{QStringLiteral("023 - Número da guia no prestador"), QStringLiteral("999")}));
    // Pairs by position with Campo12: field 023 with code 1301, field 999 with code 1004.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo13")), (QStringList{QStringLiteral("1301 - TIPO GUIA INVÁLIDO"), QStringLiteral("1004")}));
    // One item row, numbered, and its three errors under it.
    EXPECT_EQ(r.TextsOf(QStringLiteral("CampoSN1")), QStringList{QStringLiteral("01")});
    // The item's own fields print once, not once for each of its three errors.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo14")), QStringList{QStringLiteral("22")});
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo17")), QStringList{QStringLiteral("11")});
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo18")), QStringList{QStringLiteral("OV")});
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo19")),
              (QStringList{QStringLiteral("127 - Unidade de medida"), QStringLiteral("045"),
                           QStringLiteral("008 - Código do motivo de inexistência de movimento na competência")}));
    // 5016: the text this report's list quotes, not table 38's; 1003: in the table, without a text.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo20")),
              (QStringList{QStringLiteral("5016 - SEM NENHUMA OCORRENCIA DE MOVIMENTO NA COMPETENCIA PARA ENVIO A ANS"),
                           QStringLiteral("1003"), QStringLiteral("5001 - MENSAGEM ELETRÔNICA FORA DO PADRÃO TISS")}));
    // The second record has its header rows and no error row.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Column12")).size(), 2);

    const TPdfLido pdf = Pdf(r, QStringLiteral("monitoramento"));
    // Stops the test here when there is no page, since the next check reads the first one.
    ASSERT_GE(pdf.Paginas, 1);
    Contem(pdf.Textos[0], {QStringLiteral("Monitoramento"), QStringLiteral("ARQ202405.XTE"), QStringLiteral("120"),
                           QStringLiteral("Guias Rejeitadas"), QStringLiteral("11.222.333/0001-81"), QStringLiteral("G1"),
                           QStringLiteral("OPG1"), QStringLiteral("30/11/2026"), QStringLiteral("guia no prestador"),
                           QStringLiteral("TIPO GUIA INVÁLIDO"), QStringLiteral("1004"), QStringLiteral("81000065"),
                           QStringLiteral("Unidade de medida"), QStringLiteral("OPG2")});
}

TEST(MonitoramentoLayout, ArquivoRejeitadoInteiroMostraOMotivo)
{
    const auto doc = Documento(Rejeitado());
    auto p = Previa(*doc);
    const TqrPreparedReport r = Paginas(*p);
    // A single page is required first, because the one-entry lists below count one printing per
    // page.
    ASSERT_EQ(r.PageCount(), 1);
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo1")), QStringList{QStringLiteral("ARQ202405.XTE")});
    // The message has no totals, and the four counters must print 0 rather than stay blank.
    for (const char *campo : {"Campo2", "Campo3", "Campo4", "Campo5"})
        EXPECT_EQ(r.TextsOf(QLatin1String(campo)), QStringList{QStringLiteral("0")}) << campo;
    // A list holding one empty string means the field was printed without text. Campo8 below must
    // give an empty list instead, meaning no record row was printed at all.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo6")), QStringList{QString()});
    EXPECT_TRUE(r.TextsOf(QStringLiteral("Campo8")).isEmpty());
    const TPdfLido pdf = Pdf(r, QStringLiteral("monitoramento-rejeitado"));
    Contem(pdf.Textos.at(0), {QStringLiteral("ARQ202405.XTE"), QStringLiteral("Guias Rejeitadas"), QStringLiteral("Rejeição"),
                              QStringLiteral("1001 - NÚMERO DA CARTEIRA INVÁLIDO")});
}

// Pins the sizes of the code tables and how a code is turned into text. A change to the tables has
// to be matched by the counts here.
TEST(MonitoramentoLayout, TabelasDeCodigosDoPrograma)
{
    EXPECT_EQ(TdmTabelasTISS::QuantidadeCampos(), 119);
    EXPECT_EQ(TdmTabelasTISS::QuantidadeMotivos(), 792);
    EXPECT_EQ(TdmTabelasTISS::QuantidadeMotivosComTexto(), 470);
    const TdmTabelasTISS a, b;
    // Each code is looked up in both tables, with the expected result of each. 001 has a text as a
    // field but comes back bare as a reason, while 3312 is the reverse.
    const struct {
        const char *Codigo, *Campo, *Motivo;
    } casos[] = {
        {"001", "001 - Tipo de transação", "001"},
        {"94", "94 - Valor da cobertura contratada na competência", "94"},
        {"119", "119", "119"},
        {"3312", "3312", "3312 - VALOR LIBERADO CONFORME FRACIONAMENTO"},
        {"5086", "5086", "5086 - DADO DIVERGENTE COM A RECEITA FEDERAL PARA ESTE CNS (CPF/SEXO/DATA NASCIMENTO)"},
        {"1801", "1801", "1801 - PROCEDIMENTO INVÁLIDO"},
        // Out of the table (a file its schema refuses): still printed, as it came.
        {"9999", "9999", "9999"},
        {"", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.Codigo);
        // fromUtf8 is needed because the expected texts hold accented letters, which a Latin-1
        // reading would garble.
        EXPECT_EQ(a.DescricaoCampo(QString::fromUtf8(c.Codigo)), QString::fromUtf8(c.Campo));
        EXPECT_EQ(b.DescricaoMotivoGlosa(QString::fromUtf8(c.Codigo)), QString::fromUtf8(c.Motivo));
    }
    EXPECT_EQ(a.NomeCampoXSD(QStringLiteral("113")), QStringLiteral("dataProcessamento"));
    // An unknown field gives an empty element name here, unlike DescricaoCampo, which hands the
    // code back.
    EXPECT_EQ(a.NomeCampoXSD(QStringLiteral("200")), QString());
}

// The direction element inside the message decides the preview class: operadoraParaANS gives the
// OPAN one and ansParaOperadora the ANOP one.
TEST(MonitoramentoLayout, ArquivoDaOperadoraParaAANSSoXml)
{
    const QString opan = Retorno(QStringLiteral("<ans:operadoraParaANS></ans:operadoraParaANS>"));
    // Parsed directly, without the schema check that Documento makes.
    const auto doc = DocumentoDe(opan);
    auto preview = TMonitoramentoPreviewFactory::NewMonitoramentoPreview(*doc);
    ASSERT_TRUE(preview);
    EXPECT_EQ(typeid(*preview), typeid(TMonitoramentoOPANPreview));
    // No layout: nothing is exported and the caller's streams stay as they were.
    static const TDocumentoTISS semResposta;
    preview->setXml(*doc, semResposta);
    // Starts with one entry, so that both clearing the list and adding to it would be noticed.
    std::vector<QByteArray> streams{QByteArrayLiteral("antes")};
    preview->SaveToStream(streams);
    EXPECT_EQ(streams, std::vector<QByteArray>{QByteArrayLiteral("antes")});

    TMensagemPreview m;
    m.Carrega(Processado());
    auto escolhida = m.NewPreview();
    EXPECT_EQ(typeid(*escolhida), typeid(TMonitoramentoANOPPreview));
    // A Mensagem with neither direction fails in the probe, as an empty lot does.
    m.Carrega(Retorno(QString()));
    // Loading the message is left outside the macro: it must succeed, and only the choice of
    // preview may throw.
    EXPECT_ANY_THROW(m.NewPreview());
}

// Prepares the layout with no document given to it: one page must still come out, with no record
// row on it.
TEST(MonitoramentoLayout, SemModeloImprimeSoOCabecalho)
{
    TqrMonitoramentoANOP layout;
    const TqrPreparedReport r = layout.Prepare();
    EXPECT_EQ(r.PageCount(), 1);
    EXPECT_TRUE(r.TextsOf(QStringLiteral("Campo7")).isEmpty());
}
