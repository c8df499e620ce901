// The preview dispatcher: which preview each message gets.
#include "ExemploLayoutLote.h"

#include "platform/Errors.h"
#include "support/TestEnvironment.h"
#include "viewer/MensagemPreview.h"
#include "viewer/uForeignXmlPreview.h"
#include "viewer/uLoteGuiasPreview.h"
#include "viewer/uDemonstrativosPreview.h"

#include <QFile>
#include <gtest/gtest.h>
#include <typeinfo>

namespace {

// A message of the type with one element of the guide under guiasTISS.
QString Mensagem(const QString &Tipo, const QString &Versao, const QString &Guia, const QString &p = "ans:")
{
    // Without a guide name guiasTISS stays empty, which the tests use to make the guide probe
    // fail.
    const QString corpo = Guia.isEmpty() ? QString() : QStringLiteral("<%1%2/>").arg(p, Guia);
    // %1 is the prefix with its colon and %2 the attribute that declares it: "ans:" loses its
    // colon and gives xmlns:ans, while an empty prefix gives plain xmlns and unprefixed elements.
    // All values go into one arg() call, which replaces the markers in a single pass, so a %
    // inside a value is not taken for a marker.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                          "<%1mensagemTISS %2=\"http://www.ans.gov.br/padroes/tiss/schemas\">"
                          "<%1cabecalho><%1identificacaoTransacao><%1tipoTransacao>%3</%1tipoTransacao>"
                          "<%1sequencialTransacao>1</%1sequencialTransacao></%1identificacaoTransacao>"
                          "<%1origem><%1identificacaoPrestador><%1codigoPrestadorNaOperadora>1</%1codigoPrestadorNaOperadora>"
                          "</%1identificacaoPrestador></%1origem><%1destino><%1registroANS>123456</%1registroANS></%1destino>"
                          "<%1Padrao>%4</%1Padrao></%1cabecalho>"
                          "<%1prestadorParaOperadora><%1loteGuias><%1numeroLote>1</%1numeroLote>"
                          "<%1guiasTISS>%5</%1guiasTISS></%1loteGuias></%1prestadorParaOperadora></%1mensagemTISS>")
        .arg(p, p.isEmpty() ? QStringLiteral("xmlns") : "xmlns:" + p.chopped(1), Tipo, Versao, corpo);
}

// Registers an example report for five guide types before each test and holds the registrations in
// registros until the fixture ends. Escolhida is the path the tests share: load a text, ask for
// its preview and report the class of the result. As members are destroyed in reverse order, the
// last preview goes before the registrations.
class Dispatch : public ::testing::Test {
protected:
    // TList appears in no parameter, so each call has to name it. The lambda builds a new report
    // each time it is called.
    template <typename TList>
    void Registra(TTipoGuia tipo)
    {
        registros.push_back(std::make_unique<TRegistroTemporario>(tipo, 1000, [] {
            return std::make_unique<TqrExemploLote<TList>>();
        }));
    }
    void SetUp() override
    {
        Registra<TGuiaSPSADTList>(TTipoGuia::tgSPSADT);
        Registra<TGuiaResumoInternacaoList>(TTipoGuia::tgResumoInternacao);
        Registra<TGuiaHonorarioIndividualList>(TTipoGuia::tgHonorarioIndividual);
        Registra<TGuiaConsultaList>(TTipoGuia::tgConsulta);
        Registra<TGuiaOdontoList>(TTipoGuia::tgOdonto);
    }
    // The preview is stored in the fixture and replaced by the next call. The returned reference
    // stays valid even so, because type_info objects live as long as the program.
    const std::type_info &Escolhida(const QString &texto)
    {
        TMensagemPreview m;
        m.Carrega(texto);
        preview = m.NewPreview();
        // Applied to the object, not to the pointer, so it gives the concrete class behind
        // IPreviewStrategy.
        return typeid(*preview);
    }
    std::vector<std::unique_ptr<TRegistroTemporario>> registros;
    std::unique_ptr<IPreviewStrategy> preview;
};

} // namespace

// Goes through the choice by table: for a lot of guides the version and the first guide element
// decide, for a statement the transaction type is enough, and TForeignXmlPreview is what remains
// when nothing matches.
TEST_F(Dispatch, EachTransactionTypeAndGuideTypeToItsPreview)
{
    struct Caso {
        QString tipo, versao, guia, prefixo;
        // A reference, since type_info cannot be copied.
        const std::type_info &esperado;
    };
    const Caso casos[] = {
        {"ENVIO_LOTE_GUIAS", "3.02.00", "guiaSP-SADT", "ans:", typeid(TGuiaSPSADTPreview)},
        {"ENVIO_LOTE_GUIAS", "4.03.00", "guiaResumoInternacao", "ans:", typeid(TGuiaResumoInternacaoPreview)},
        {"ENVIO_LOTE_GUIAS", "3.05.00", "guiaHonorarios", "ans:", typeid(TGuiaHonorarioIndividualPreview)},
        {"ENVIO_LOTE_GUIAS", "4.01.00", "guiaConsulta", "ans:", typeid(TGuiaConsultaPreview)},
        {"ENVIO_LOTE_GUIAS", "3.03.03", "guiaOdonto", "ans:", typeid(TGuiaOdontoPreview)},
        // The root's own prefix is used for the header and for the probe.
        {"ENVIO_LOTE_GUIAS", "4.00.01", "guiaConsulta", "tiss:", typeid(TGuiaConsultaPreview)},
        {"ENVIO_LOTE_GUIAS", "4.00.01", "guiaSP-SADT", "", typeid(TGuiaSPSADTPreview)},
        // Below 3.02.00 the probe answers nothing: XML only.
        {"ENVIO_LOTE_GUIAS", "3.01.00", "guiaSP-SADT", "ans:", typeid(TForeignXmlPreview)},
        {"ENVIO_LOTE_GUIAS", "2.02.03", "guiaConsulta", "ans:", typeid(TForeignXmlPreview)},
        {"ENVIO_LOTE_GUIAS", "4.03.00", "guiaDesconhecida", "ans:", typeid(TForeignXmlPreview)},
        // The type is compared whole and with its case.
        {"envio_lote_guias", "4.03.00", "guiaConsulta", "ans:", typeid(TForeignXmlPreview)},
        {"protocolo_recebimento", "4.03.00", "", "ans:", typeid(TForeignXmlPreview)},
        {"", "4.03.00", "guiaConsulta", "ans:", typeid(TForeignXmlPreview)},
        // The statements by their type alone, whatever the version.
        {"DEMONSTRATIVO_PAGAMENTO", "4.03.00", "", "ans:", typeid(TDemonstrativoPagamentoPreview)},
        {"DEMONSTRATIVO_PAGAMENTO", "3.02.00", "", "ans:", typeid(TDemonstrativoPagamentoPreview)},
        {"DEMONSTRATIVO_ODONTOLOGIA", "3.03.01", "", "ans:", typeid(TDemonstrativoPagamentoOdontoPreview)},
        {"DEMONSTRATIVO_ANALISE_CONTA", "4.01.00", "", "ans:", typeid(TDemonstrativoAnaliseContaPreview)},
    };
    for (const Caso &c : casos) {
        // Names the row in a failure, which otherwise would show only two type_info objects.
        SCOPED_TRACE((c.tipo + " " + c.versao + " " + c.prefixo + c.guia).toStdString());
        EXPECT_EQ(Escolhida(Mensagem(c.tipo, c.versao, c.guia, c.prefixo)), c.esperado);
    }
    // The types without a family preview, and those whose families come later.
    for (const char *tipo : {"RECURSO_GLOSA", "RECEBIMENTO_RECURSO_GLOSA", "AUTORIZACAO_ODONTOLOGIA",
                             "CANCELAMENTO_GUIA_RECIBO", "RESPOSTA_RECURSO_GLOSA", "ENVIO_DOCUMENTO",
                             "MONITORAMENTO"}) {
        SCOPED_TRACE(tipo);
        // The guide list is empty here, yet nothing throws: these types are settled before any
        // guide is looked for. The same body sent as ENVIO_LOTE_GUIAS throws, as the last test
        // shows.
        EXPECT_EQ(Escolhida(Mensagem(QLatin1String(tipo), "4.03.00", "")), typeid(TForeignXmlPreview));
    }
    // An answer type with its family now: a body that is not an answer fails in the probe, naming what is missing.
    try {
        // Mensagem writes a body under prestadorParaOperadora, the opposite direction, so the
        // element that an answer needs is missing.
        Escolhida(Mensagem(QStringLiteral("PROTOCOLO_RECEBIMENTO"), "4.03.00", ""));
        // Reached only when nothing was thrown; without it the test would pass in silence.
        ADD_FAILURE() << "sem erro";
    } catch (const EVelmorante &e) {
        // The class of the error is not enough: its text must name the missing element.
        EXPECT_TRUE(MensagemDe(e).contains(QStringLiteral("operadoraParaPrestador"))) << MensagemDe(e).toStdString();
    }
}

// Repeats the choice with whole sample files, then checks the header lookups on their own: the
// root's prefix, the transaction type and a message without a header.
TEST_F(Dispatch, RealFilesAndTheHeaderLookup)
{
    EXPECT_EQ(Escolhida(Amostra("lote-sadt-3.02.02.xml")), typeid(TGuiaSPSADTPreview));
    EXPECT_EQ(Escolhida(Amostra("lote-consulta-4.01.00.xml")), typeid(TGuiaConsultaPreview));
    EXPECT_EQ(Escolhida(Amostra("lote-resumo-internacao-3.02.01.xml")), typeid(TGuiaResumoInternacaoPreview));
    EXPECT_EQ(Escolhida(Amostra("lote-exemplo-4.03.00.xml")), typeid(TGuiaConsultaPreview));
    EXPECT_EQ(Escolhida(Amostra("recurso-glosa-4.01.00.xml")), typeid(TForeignXmlPreview));
    // The same lot under another prefix.
    QString tiss = Amostra("lote-sadt-3.02.02.xml");
    // The first replacement changes the tags, where a colon follows the prefix. In the declaration
    // xmlns:ans= an equals sign follows, so it needs the second one; otherwise the tags would use
    // a prefix that is not declared.
    tiss.replace(QStringLiteral("ans:"), QStringLiteral("tiss:")).replace(QStringLiteral("xmlns:ans"), QStringLiteral("xmlns:tiss"));
    TDocumentoTISS doc(BytesDoTexto(tiss));
    // The prefix comes back with its colon, ready to be put in front of an element name.
    EXPECT_EQ(TMensagemPreview::XmlRootNameSpace(doc), QStringLiteral("tiss:"));
    EXPECT_EQ(TMensagemPreview::XmlTipoTransacao(doc), QStringLiteral("ENVIO_LOTE_GUIAS"));
    EXPECT_EQ(Escolhida(tiss), typeid(TGuiaSPSADTPreview));
    // Without header elements the type is empty.
    TDocumentoTISS semCabecalho(QByteArrayLiteral("<ans:mensagemTISS xmlns:ans=\"x\"><ans:epilogo/></ans:mensagemTISS>"));
    // A missing header gives an empty text and no exception. QString() equals both a null and an
    // empty string.
    EXPECT_EQ(TMensagemPreview::XmlTipoTransacao(semCabecalho), QString());
}

// A lot with no guide at all is an error, unlike a lot with an unknown guide, which falls back to
// the XML preview.
TEST_F(Dispatch, AnEmptyGuideListFailsInTheProbe)
{
    TMensagemPreview m;
    // Loaded outside EXPECT_THROW, so the error has to come from NewPreview; one thrown while
    // loading would fail the test.
    m.Carrega(Mensagem("ENVIO_LOTE_GUIAS", "4.03.00", ""));
    EXPECT_THROW(m.NewPreview(), EVelmorante);
}
