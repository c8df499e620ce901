// The request writers and encoders (eligibility, notices, status and
// statement requests, cancellation, documents) on their own: the request
// models, the cases where versions or values change the text, the checks
// that stop a message, and one reviewed text of each type.
#include "SolicitacoesTeste.h"
#include "TissTestSupport.h"
#include "support/MensagensTeste.h"
#include "platform/Errors.h"
#include "tiss/model/uVersaoTISS.h"
#include "tiss/writers/uComunicaInternacaoEncoder.h"
#include "tiss/writers/uComunicacaoInternacaoXmlWriter.h"
#include "tiss/writers/uDemonstrativoRetornoEncoder.h"
#include "tiss/writers/uDocumentoXmlWriter.h"
#include "tiss/writers/uEnvioDocumentosEncoder.h"
#include "tiss/writers/uExigenciasXmlWriter.h"
#include "tiss/writers/uSolicitaCancelaGuiaEncoder.h"
#include "tiss/writers/uSolicitaStatusAutorizacaoEncoder.h"
#include "tiss/writers/uSolicitacaoCancelaGuiaXmlWriter.h"
#include "tiss/writers/uSolicitacaoDemonstrativoAnaliseXmlWriter.h"
#include "tiss/writers/uSolicitacaoDemonstrativoRetornoXmlWriter.h"
#include "tiss/writers/uSolicitacaoStatusAutorizacaoXMLWriter.h"
#include "tiss/writers/uSolicitacaoStatusRecursoGlosaEncoder.h"
#include "tiss/writers/uSolicitacaoStatusRecursoGlosaXMLWriter.h"
#include "tiss/writers/uStatusProtocoloEncoder.h"
#include "tiss/writers/uStatusProtocoloXMLWriter.h"
#include "tiss/writers/uVerificaElegibilidadeXMLWriter.h"
#include "tiss/writers/uVerificacaoElegibilidadeEncoder.h"

#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

using namespace SolicitacoesTeste;

namespace {

// Turns a version number without dots into a context: 430 is 4.03.00 and 350 is 3.05.00. Nothing
// else in the context is set here, so any difference between two calls for the same models comes
// from the version.
TStrategyContext contexto(int versao)
{
    TStrategyContext c;
    c.FVersao = versao;
    return c;
}

// Every request model, filled.
struct TModelos {
    TVerificaElegibilidade Elegibilidade;
    TComunicacaoInternacao Comunicacao;
    TStatusProtocolo StatusProtocolo;
    TSolicitacaoStatusAutorizacao StatusAutorizacao;
    TSolicitacaoStatusRecursoGlosa StatusRecurso;
    // Payment and analysis share one model class and differ by how they are filled and by the
    // writer that reads them: the first asks by competence or payment date, the second by a list
    // of protocols.
    TSolicitacaoDemonstrativoRetorno Pagamento;
    TSolicitacaoDemonstrativoRetorno Analise;
    TSolicitacaoCancelaGuia Cancelamento;
    uDocumento::TDocumento Documento;

    // The models come out filled with values that make a valid message, so a test builds a fresh
    // TModelos and changes just the field it is about. A change made for one case then cannot
    // reach the next one.
    TModelos()
    {
        Preencher(Elegibilidade);
        Preencher(Comunicacao);
        Preencher(StatusProtocolo);
        Preencher(StatusAutorizacao);
        Preencher(StatusRecurso);
        // These two need named functions because both objects have the same type, and an overload
        // of Preencher could not tell them apart.
        PreencherPagamento(Pagamento);
        PreencherAnalise(Analise);
        Preencher(Cancelamento);
        Preencher(Documento);
    }
};

// The body text of one type, from its writer factory.
QString corpo(TTipo t, int versao, const TModelos &m)
{
    // The context is a local that outlives the writer made from it below, and the text leaves as a
    // QString by value, so nothing returned here depends on the context or the writer.
    const TStrategyContext c = contexto(versao);
    switch (t) {
    case TTipo::Elegibilidade:
        // The writer receives the address of the caller's model and is dropped at the end of this
        // statement, after the returned text has been made. The model has to stay alive just for
        // this call. The other cases follow the same pattern.
        return TVerificaElegibilidadeXMLWriterFactory::NewVerificaElegibilidadeXMLWriter(c, &m.Elegibilidade)->AsXML();
    case TTipo::Comunicacao:
        return TComunicacaoInternacaoXmlWriterFactory::NewComunicacaoInternacaoXmlWriter(c, &m.Comunicacao)->AsXML();
    case TTipo::StatusProtocolo:
        return TStatusProtocoloXMLWriterFactory::NewStatusProtocoloXMLWriter(c, &m.StatusProtocolo)->AsXML();
    case TTipo::StatusAutorizacao:
        return TSolicitacaoStatusAutorizacaoXMLWriterFactory::NewSolicitacaoStatusAutorizacaoXMLWriter(c, &m.StatusAutorizacao)
            ->AsXML();
    case TTipo::StatusRecurso:
        return TSolicitacaoStatusRecursoGlosaXMLWriterFactory::NewSolicitacaoStatusRecursoGlosaXMLWriter(c, &m.StatusRecurso)
            ->AsXML();
    case TTipo::Pagamento:
        return TSolicitacaoDemonstrativoRetornoXmlWriterFactory::NewSolicitacaoDemonstrativoRetornoXmlWriter(c, &m.Pagamento)
            ->AsXML();
    case TTipo::Analise:
        // The model class is the same as for Pagamento, so the compiler would accept either object
        // with either factory. The pairing of type, factory and field here is what keeps them
        // right.
        return TSolicitacaoDemonstrativoAnaliseXmlWriterFactory::NewSolicitacaoDemonstrativoAnaliseXmlWriter(c, &m.Analise)
            ->AsXML();
    case TTipo::Cancelamento:
        return TSolicitacaoCancelaGuiaXmlWriterFactory::NewSolicitacaoCancelaGuiaXmlWriter(c, &m.Cancelamento)->AsXML();
    case TTipo::Documento: return TDocumentoXmlWriterFactory::NewDocumentoXmlWriter(c, &m.Documento)->AsXML();
    }
    // Reached just when the value is none of the enumerators above; the result is then a null
    // string, not an exception.
    return {};
}

// The whole message of one type through its encoder.
QString mensagem(TTipo t, int versao, const TModelos &m)
{
    const TStrategyContext c = contexto(versao);
    TOrigemDestino origem, destino;
    origem.CodigoNaOperadora = QStringLiteral("4068");
    destino.RegistroANS = 5711;
    // The body is written before any encoder exists, so a value refused by the writer throws from
    // here and no envelope is started.
    const QString texto = corpo(t, versao, m);
    // The encoder comes in through its base class, which gives the common fields and GetMensagem,
    // while the text field comes in separately because its name differs: Documento in the
    // documents encoder, Solicitacao in the others. The encoder is given the addresses of origem
    // and destino, which is sound because it is destroyed at the end of its case block, before
    // those two locals. The fields have to be set before GetMensagem is called.
    auto envelope = [&](TCorpoSolicitacaoEncoder &e, QString &campo) {
        campo = texto;
        e.Sequencia = 1;
        e.Origem = &origem;
        e.Destino = &destino;
        return e.GetMensagem();
    };
    switch (t) {
    case TTipo::Elegibilidade: { TVerificacaoElegibilidadeEncoder e(c); return envelope(e, e.Solicitacao); }
    case TTipo::Comunicacao: { TComunicaInternacaoEncoder e(c); return envelope(e, e.Solicitacao); }
    case TTipo::StatusProtocolo: { TStatusProtocoloEncoder e(c); return envelope(e, e.Solicitacao); }
    case TTipo::StatusAutorizacao: { TSolicitaStatusAutorizacaoEncoder e(c); return envelope(e, e.Solicitacao); }
    case TTipo::StatusRecurso: { TSolicitacaoStatusRecursoGlosaEncoder e(c); return envelope(e, e.Solicitacao); }
    case TTipo::Pagamento:
    // One encoder serves both statement requests; what tells the two messages apart is the body
    // already put in texto.
    case TTipo::Analise: { TDemonstrativoRetornoEncoder e(c); return envelope(e, e.Solicitacao); }
    case TTipo::Cancelamento: { TSolicitaCancelaGuiaEncoder e(c); return envelope(e, e.Solicitacao); }
    case TTipo::Documento: { TEnvioDocumentosEncoder e(c); return envelope(e, e.Documento); }
    }
    return {};
}

// The body of a message, one element a line.
QString corpoEmLinhas(const QString &xml)
{
    // The cut runs from the start of the opening tag to the end of the closing one, so the header
    // and whatever follows the body stay out of the comparison. With the opening tag at 200 and
    // the closing tag, 29 characters long, at 500, the length is 500 + 29 - 200 = 329.
    const int i = xml.indexOf(QStringLiteral("<ans:prestadorParaOperadora>"));
    const QString fim = QStringLiteral("</ans:prestadorParaOperadora>");
    const int j = xml.indexOf(fim);
    QString corpo = xml.mid(i, j + fim.size() - i);
    // Matches the gap between two tags, with or without white space, so the line layout does not
    // depend on how the message was indented. Text inside an element is kept, but an element
    // holding just white space is split like an empty one, with its closing tag on the next line.
    // Being static, the pattern is built once.
    static const QRegularExpression entreTags(QStringLiteral(">\\s*<"));
    // The final line break lets the caller append the next type's label on a line of its own.
    return corpo.replace(entreTags, QStringLiteral(">\n<")) + u'\n';
}

} // namespace

TEST(ModeloSolicitacoes, CancelamentoCopiadoFicaIndependenteEClearEsvazia)
{
    // The copy is declared outside the block so that it outlives its source: the source is
    // changed, cleared and then destroyed before the copy is read again. A copy still sharing
    // guides with it would show the changed number or reach freed objects.
    TSolicitacaoCancelaGuia copia;
    {
        auto origem = std::make_unique<TSolicitacaoCancelaGuia>();
        Preencher(*origem);
        copia.Assign(*origem);
        EXPECT_NE(copia.GuiasCancelamento.First(), origem->GuiasCancelamento.First()) << "the guides are copied as new objects";
        origem->GuiasCancelamento.First()->NumeroGuiaPrestador = QStringLiteral("mudou");
        origem->Clear();
        EXPECT_EQ(origem->GuiasCancelamento.Count(), 0);
        EXPECT_TRUE(origem->Prestador.Nome.isEmpty());
        // In Qt a null string equals an empty one, so this accepts either form after Clear.
        EXPECT_EQ(origem->TipoGuia, QString());
    }
    ASSERT_EQ(copia.GuiasCancelamento.Count(), 2);
    // The sample values carry & and < on purpose. The model keeps them raw, as here, and the
    // message tests expect them as &amp; and &lt;, which shows that escaping belongs to the
    // writing and not to the model.
    EXPECT_EQ(copia.GuiasCancelamento.First()->NumeroGuiaPrestador, QStringLiteral("G&<1"));
    EXPECT_EQ(copia.GuiasCancelamento.Last()->NumeroGuiaPrestador, QStringLiteral("G&<2"));
    EXPECT_EQ(copia.Prestador.CodigoOperadora, QStringLiteral("4068&<1"));

    // Owned parts are filled through their reference; the list stays the same object.
    TGuiaCancelamentoList *lista = &copia.GuiasCancelamento;
    TSolicitacaoCancelaGuia outra;
    outra.GuiasCancelamento.Add()->NumeroGuiaPrestador = QStringLiteral("X");
    // The target already holds two guides, so a count of 1 afterwards shows that Assign replaces
    // the contents; adding to them would give 3. The address check covers code that keeps a
    // pointer to the list across an Assign.
    copia.Assign(outra);
    EXPECT_EQ(&copia.GuiasCancelamento, lista);
    EXPECT_EQ(copia.GuiasCancelamento.Count(), 1);
}

TEST(ModeloSolicitacoes, ListaVaziaRemoveDeAusenteEDocumento)
{
    // A list that never had a guide must still be usable in a range loop, with begin equal to end
    // and no step taken.
    TGuiaCancelamentoList lista;
    int passos = 0;
    for (TGuiaCancelamento *g : lista) {
        (void)g;
        ++passos;
    }
    EXPECT_EQ(passos, 0);
    // This guide lives on the stack and was never added, so Remove has to answer -1 and leave the
    // one guide in the list alone.
    TGuiaCancelamento fora;
    lista.Add()->NumeroGuiaPrestador = QStringLiteral("1");
    EXPECT_EQ(lista.Remove(&fora), -1);
    EXPECT_EQ(lista.Count(), 1);

    // By competence keeps the competence; with a payment date both stay.
    TSolicitacaoDemonstrativoRetorno d;
    PreencherPagamento(d);
    d.DataPagamento = QDate(2026, 5, 10);
    TSolicitacaoDemonstrativoRetorno e;
    // The model carries competence and payment date side by side without choosing. The choice is
    // made on writing: the case "data de pagamento" below expects the date alone when both are
    // filled.
    e.Assign(d);
    EXPECT_EQ(e.Competencia, QStringLiteral("202405"));
    EXPECT_EQ(e.DataPagamento, QDate(2026, 5, 10));

    uDocumento::TDocumento doc;
    Preencher(doc);
    // The status is a nested object, so setting its code checks that Assign and Clear reach inside
    // it and not just the plain fields.
    doc.Status.Codigo = QStringLiteral("1705");
    uDocumento::TDocumento copia;
    copia.Assign(doc);
    doc.Clear();
    EXPECT_EQ(copia.Status.Codigo, QStringLiteral("1705"));
    EXPECT_EQ(copia.Formato, 3);
    EXPECT_TRUE(doc.Status.Codigo.isEmpty());
    // Clear takes the format back to 0, the value that the writer refuses as a missing format in
    // the cases further down.
    EXPECT_EQ(doc.Formato, 0);
}

// What the versions and the values change, each message valid against its version's XSD.
TEST(SolicitacoesXml, CasosDasVersoesEDosValores)
{
    // One row per message: nome labels the failure and the saved message, mudar adjusts freshly
    // filled models, and the message must contain each text of tem and none of naoTem.
    struct Caso {
        const char *nome;
        TTipo tipo;
        int versao;
        std::function<void(TModelos &)> mudar;
        QStringList tem;
        QStringList naoTem;
    };
    // For rows that use the filled models as they are. A callable is needed even then, because
    // calling an empty std::function throws.
    const auto nada = [](TModelos &) {};
    // The expected texts are literal XML, escapes included. Tags joined in one string also fix the
    // order of the elements and that nothing stands between them, while separate strings in tem
    // leave their relative order open. Widening a string therefore makes a row stricter.
    const Caso casos[] = {
        {"elegibilidade 4.00.00 sem nome", TTipo::Elegibilidade, 400, nada,
         {"<ans:dadosPrestador><ans:codigoPrestadorNaOperadora>4068&amp;&lt;1</ans:codigoPrestadorNaOperadora></ans:dadosPrestador>"
          "<ans:numeroCarteira>0012&amp;&lt;345</ans:numeroCarteira><ans:tipoIdent>01</ans:tipoIdent>",
          "<ans:validadeCarteira>2027-12-31</ans:validadeCarteira>"},
         {"nomeBeneficiario", "numeroCNS", "Conceição", "codValidacao", "ausenciaCodValidacao"}},
        {"elegibilidade 3.05.00 sem CNS nem validade", TTipo::Elegibilidade, 350,
         [](TModelos &m) {
             // With these two values gone the elements have to disappear altogether, which naoTem
             // checks; an empty element in their place would fail the row.
             m.Elegibilidade.Beneficiario.NumeroCNS.clear();
             m.Elegibilidade.Beneficiario.ValidadeCarteira = QDate();
         },
         {"<ans:nomeBeneficiario>Inês Conceição &amp; &lt;Ávila&gt;</ans:nomeBeneficiario>",
          "<ans:nomeContratado>Clínica São José &amp; &lt;Filhos&gt;</ans:nomeContratado>"},
         {"numeroCNS", "validadeCarteira", "tipoIdent"}},
        {"alta 12: só o motivo", TTipo::Comunicacao, 430, nada,
         {"<ans:dataEvento>2026-11-20</ans:dataEvento><ans:tipoEvento>A</ans:tipoEvento>"
          "<ans:dadosInternacao><ans:motivoEncerramento>12</ans:motivoEncerramento></ans:dadosInternacao>"},
         {"tipoInternacao"}},
        {"internação: só o tipo", TTipo::Comunicacao, 320,
         [](TModelos &m) {
             // The filled model is a discharge with reason 12, so both fields are changed to make
             // an admission. The type 2 expected here was already in the model, and the discharge
             // row above shows that it is left out there: the event decides which of the two is
             // written.
             m.Comunicacao.TipoEvento = QStringLiteral("I");
             m.Comunicacao.MotivoEncerramento = 0;
         },
         {"<ans:dadosInternacao><ans:tipoInternacao>2</ans:tipoInternacao></ans:dadosInternacao>"},
         {"motivoEncerramento"}},
        {"registro 5711", TTipo::StatusAutorizacao, 331, nada,
         {"<ans:identificacaoSolicitacao><ans:registroANS>005711</ans:registroANS>"
          "<ans:numeroGuiaPrestador>G&amp;&lt;2026-1</ans:numeroGuiaPrestador></ans:identificacaoSolicitacao>"
          "<ans:dadosBeneficiario><ans:numeroCarteira>0012&amp;&lt;345</ans:numeroCarteira>"},
         {}},
        {"competência 202405", TTipo::Pagamento, 410, nada,
         {"<ans:periodo><ans:competencia>202405</ans:competencia></ans:periodo>"}, {"dataPagamento"}},
        {"data de pagamento", TTipo::Pagamento, 341, [](TModelos &m) { m.Pagamento.DataPagamento = QDate(2026, 5, 10); },
         {"<ans:periodo><ans:dataPagamento>2026-05-10</ans:dataPagamento></ans:periodo>"}, {"competencia"}},
        {"dois protocolos", TTipo::Analise, 332, nada,
         {"<ans:protocolos><ans:numeroProtocolo>12</ans:numeroProtocolo><ans:numeroProtocolo>34&amp;&lt;</ans:numeroProtocolo>"
          "</ans:protocolos>"},
         {}},
        {"duas guias em 3.05.00", TTipo::Cancelamento, 350, nada,
         {"<ans:cancelaGuia><ans:tipoGuia>2</ans:tipoGuia><ans:dadosPrestador>",
          "</ans:dadosPrestador><ans:numeroProtocolo>P&amp;&lt;9</ans:numeroProtocolo><ans:guiasCancelamento>"
          "<ans:numeroGuiaPrestador>G&amp;&lt;1</ans:numeroGuiaPrestador><ans:numeroGuiaOperadora>OP&amp;&lt;1"
          "</ans:numeroGuiaOperadora></ans:guiasCancelamento><ans:guiasCancelamento><ans:numeroGuiaPrestador>G&amp;&lt;2"
          "</ans:numeroGuiaPrestador></ans:guiasCancelamento></ans:cancelaGuia>"},
         {"tipoCancelamento"}},
        {"duas guias em 4.03.00", TTipo::Cancelamento, 430, nada,
         {"<ans:cancelaGuia><ans:dadosPrestador>",
          "</ans:dadosPrestador><ans:tipoCancelamento><ans:tipoCancelamentoGuia><ans:tipoGuia>1</ans:tipoGuia>"
          "<ans:numeroGuiaPrestador>G&amp;&lt;1</ans:numeroGuiaPrestador><ans:numeroGuiaOperadora>OP&amp;&lt;1"
          "</ans:numeroGuiaOperadora><ans:numeroProtocolo>PR&amp;&lt;1</ans:numeroProtocolo></ans:tipoCancelamentoGuia>"
          "<ans:tipoCancelamentoGuia><ans:tipoGuia>2</ans:tipoGuia><ans:numeroGuiaPrestador>G&amp;&lt;2</ans:numeroGuiaPrestador>"
          "</ans:tipoCancelamentoGuia></ans:tipoCancelamento></ans:cancelaGuia>"},
         {"guiasCancelamento", "P&amp;&lt;9"}},
        {"duas guias em 4.00.00: cada uma só pelo número", TTipo::Cancelamento, 400, nada,
         {"<ans:tipoCancelamento><ans:tipoCancelamentoGuia><ans:numeroGuiaPrestador>G&amp;&lt;1</ans:numeroGuiaPrestador>"
          "</ans:tipoCancelamentoGuia><ans:tipoCancelamentoGuia><ans:numeroGuiaPrestador>G&amp;&lt;2</ans:numeroGuiaPrestador>"
          "</ans:tipoCancelamentoGuia></ans:tipoCancelamento>"},
         {"tipoGuia"}},
        {"lote 57 em 4.03.00", TTipo::Cancelamento, 430, [](TModelos &m) { m.Cancelamento.NumeroLote = QStringLiteral("57"); },
         {"<ans:tipoCancelamento><ans:tipoCancelamentoLote><ans:numeroLote>57</ans:numeroLote>"
          "<ans:numeroProtocolo>P&amp;&lt;9</ans:numeroProtocolo></ans:tipoCancelamentoLote></ans:tipoCancelamento>"},
         {"tipoCancelamentoGuia", "G&amp;"}},
        {"lote 57 em 4.00.00", TTipo::Cancelamento, 400, [](TModelos &m) { m.Cancelamento.NumeroLote = QStringLiteral("57"); },
         {"<ans:tipoCancelamentoLote><ans:numeroLote>57</ans:numeroLote>"}, {"tipoCancelamentoGuia"}},
        {"documento formato 3 tipo 12", TTipo::Documento, 401, nada,
         {"<ans:envioDocumentos><ans:numeroLote>L&amp;&lt;5</ans:numeroLote><ans:numeroProtocolo>P&amp;&lt;6</ans:numeroProtocolo>"
          "<ans:numeroGuiaPrestador>G&amp;&lt;7</ans:numeroGuiaPrestador><ans:numeroGuiaOperadora>O&amp;&lt;8"
          "</ans:numeroGuiaOperadora><ans:numeroDocumento>DOC&amp;&lt;1</ans:numeroDocumento><ans:naturezaGuia>2"
          "</ans:naturezaGuia><ans:formatoDocumento>03</ans:formatoDocumento><ans:documento>JVBERi0xLjQK</ans:documento>"
          "<ans:tipoDocumento>12</ans:tipoDocumento><ans:observacao>Laudo &amp; &lt;anexo&gt; de ação</ans:observacao>"},
         {"seqReferenciaItem"}},
        {"documento de um item", TTipo::Documento, 420, [](TModelos &m) { m.Documento.Sequencial = 4; },
         {"</ans:formatoDocumento><ans:seqReferenciaItem>4</ans:seqReferenciaItem><ans:documento>"}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Built again for each row, since mudar alters it in place.
        TModelos m;
        c.mudar(m);
        const QString xml = mensagem(c.tipo, c.versao, m);
        SalvarMensagemDoTeste(xml, QString::fromUtf8(c.nome));
        // The number selects the schema of that same version, so a row checks the rules of the
        // version it was written for. The check yields a text, and an empty one means that no
        // error was found.
        EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(c.versao)), QString());
        for (const QString &t : c.tem) EXPECT_TRUE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
        for (const QString &t : c.naoTem) EXPECT_FALSE(xml.contains(t)) << t.toStdString();
        // The fragments above would still be found if a body were wrapped twice or a second
        // request followed it, so the body and the element of the type are counted as well.
        EXPECT_EQ(Ocorrencias(xml, QStringLiteral("prestadorParaOperadora")), 1);
        EXPECT_EQ(Ocorrencias(xml, Elemento(c.tipo)), 1);
        // The transaction name in the header has to agree with the type, which the fragments in
        // tem do not cover. It matters most for Pagamento and Analise, which go through the same
        // encoder.
        EXPECT_EQ(TextoDoElemento(xml, QStringLiteral("tipoTransacao")), Transacao(c.tipo));
    }
}

TEST(SolicitacoesXml, EscreverDuasVezesDaOMesmoTexto)
{
    const TModelos m;
    // The factories are called directly here because corpo makes a new writer on each call, and
    // this test needs two calls on the same writer.
    for (const TTipo t : Tipos()) {
        SCOPED_TRACE(Nome(t).toStdString());
        const TStrategyContext c = contexto(430);
        // Generic because each factory returns its own writer type. The temporary writer passed in
        // lives until the whole call ends, so both calls to AsXML reach the same object.
        auto uma = [&](auto &&writer) {
            const QString a = writer->AsXML();
            // A writer that keeps its output in a member and does not empty it would return the
            // text doubled the second time.
            EXPECT_EQ(writer->AsXML(), a);
            // Without this check a writer that gives nothing would pass, as two empty strings are
            // equal.
            EXPECT_FALSE(a.isEmpty());
        };
        switch (t) {
        case TTipo::Elegibilidade: uma(TVerificaElegibilidadeXMLWriterFactory::NewVerificaElegibilidadeXMLWriter(c, &m.Elegibilidade)); break;
        case TTipo::Comunicacao: uma(TComunicacaoInternacaoXmlWriterFactory::NewComunicacaoInternacaoXmlWriter(c, &m.Comunicacao)); break;
        case TTipo::StatusProtocolo: uma(TStatusProtocoloXMLWriterFactory::NewStatusProtocoloXMLWriter(c, &m.StatusProtocolo)); break;
        case TTipo::StatusAutorizacao:
            uma(TSolicitacaoStatusAutorizacaoXMLWriterFactory::NewSolicitacaoStatusAutorizacaoXMLWriter(c, &m.StatusAutorizacao));
            break;
        case TTipo::StatusRecurso:
            uma(TSolicitacaoStatusRecursoGlosaXMLWriterFactory::NewSolicitacaoStatusRecursoGlosaXMLWriter(c, &m.StatusRecurso));
            break;
        case TTipo::Pagamento:
            uma(TSolicitacaoDemonstrativoRetornoXmlWriterFactory::NewSolicitacaoDemonstrativoRetornoXmlWriter(c, &m.Pagamento));
            break;
        case TTipo::Analise:
            uma(TSolicitacaoDemonstrativoAnaliseXmlWriterFactory::NewSolicitacaoDemonstrativoAnaliseXmlWriter(c, &m.Analise));
            break;
        case TTipo::Cancelamento: uma(TSolicitacaoCancelaGuiaXmlWriterFactory::NewSolicitacaoCancelaGuiaXmlWriter(c, &m.Cancelamento)); break;
        case TTipo::Documento: uma(TDocumentoXmlWriterFactory::NewDocumentoXmlWriter(c, &m.Documento)); break;
        }
    }
}

// Values the schema requires stop the writer, naming the field; a missing date is never written.
TEST(SolicitacoesXml, ValorQueOElementoExigeParaOEscritor)
{
    // Each row spoils one thing in valid models; motivo is the start of the message expected from
    // the writer at that version.
    struct Caso {
        TTipo tipo;
        int versao;
        std::function<void(TModelos &)> mudar;
        const char *motivo;
    };
    // Absence takes several forms here: a cleared string, a name of blanks, an invalid QDate, the
    // date 1899-12-30 and a number of 0 are each expected to be reported as missing. Values that
    // are present but outside the accepted codes get a different text, which quotes the value.
    const Caso casos[] = {
        {TTipo::Elegibilidade, 350, [](TModelos &m) { m.Elegibilidade.Beneficiario.Nome = QStringLiteral("  "); },
         "falta o nome do beneficiário"},
        {TTipo::Elegibilidade, 430, [](TModelos &m) { m.Elegibilidade.Beneficiario.NumeroCarteira.clear(); },
         "falta o número da carteira do beneficiário"},
        {TTipo::Elegibilidade, 320,
         [](TModelos &m) {
             // The contratado can be identified by code, CPF or CNPJ, so the error is due just
             // when none is left. Clearing the code alone would let the CNPJ take its place.
             m.Elegibilidade.Prestador.CodigoOperadora.clear();
             m.Elegibilidade.Prestador.CNPJ.clear();
         },
         "falta o código na operadora, o CPF ou o CNPJ do contratado"},
        {TTipo::StatusProtocolo, 331, [](TModelos &m) { m.StatusProtocolo.Prestador.Nome.clear(); }, "falta o nome do contratado"},
        {TTipo::Comunicacao, 430, [](TModelos &m) { m.Comunicacao.DataEvento = QDate(1899, 12, 30); }, "falta a data do evento"},
        {TTipo::Comunicacao, 430, [](TModelos &m) { m.Comunicacao.TipoEvento = QStringLiteral("X"); },
         "o tipo do evento \"X\" não é um código válido (são válidos: I, A)"},
        {TTipo::Comunicacao, 400, [](TModelos &m) { m.Comunicacao.Beneficiario.AtendimentoRN.clear(); },
         "falta o atendimento a recém-nascido do beneficiário"},
        {TTipo::Comunicacao, 340, [](TModelos &m) { m.Comunicacao.MotivoEncerramento = 13; }, "o motivo de encerramento 13 não é"},
        {TTipo::Comunicacao, 340,
         [](TModelos &m) {
             // The reason goes to 0 along with the event so that the row is a proper admission
             // whose single lack is its type.
             m.Comunicacao.TipoEvento = QStringLiteral("I");
             m.Comunicacao.MotivoEncerramento = 0;
             m.Comunicacao.TipoInternacao = 0;
         },
         "falta o tipo de internação"},
        // A discharge without its reason is never written as an admission.
        {TTipo::Comunicacao, 430, [](TModelos &m) { m.Comunicacao.MotivoEncerramento = 0; }, "falta o motivo de encerramento"},
        {TTipo::StatusProtocolo, 430, [](TModelos &m) { m.StatusProtocolo.Protocolo.clear(); }, "falta o número do protocolo"},
        {TTipo::StatusRecurso, 430, [](TModelos &m) { m.StatusRecurso.NumeroProtocolo.clear(); }, "falta o número do protocolo"},
        {TTipo::StatusAutorizacao, 430, [](TModelos &m) { m.StatusAutorizacao.NumeroGuiaPrestador.clear(); },
         "falta o número da guia do prestador"},
        {TTipo::Pagamento, 430, [](TModelos &m) { m.Pagamento.DataSolicitacao = QDate(); }, "falta a data da solicitação"},
        {TTipo::Pagamento, 430, [](TModelos &m) { m.Pagamento.Tipo = 2; }, "o tipo de demonstrativo 2 não é"},
        {TTipo::Pagamento, 430, [](TModelos &m) { m.Pagamento.Competencia.clear(); }, "falta a competência ou a data de pagamento"},
        {TTipo::Pagamento, 430, [](TModelos &m) { m.Pagamento.Competencia = QStringLiteral("05/2024"); },
         "a competência ou a data de pagamento \"05/2024\" não é um mês na forma AAAAMM"},
        {TTipo::Pagamento, 430, [](TModelos &m) { m.Pagamento.Competencia = QStringLiteral("202413"); },
         "a competência ou a data de pagamento \"202413\" não é um mês na forma AAAAMM"},
        {TTipo::Analise, 430, [](TModelos &m) { m.Analise.Protocolos.clear(); }, "falta um número de protocolo"},
        {TTipo::Analise, 430, [](TModelos &m) { m.Analise.Protocolos << QString(); }, "falta o número do protocolo da linha 3"},
        {TTipo::Analise, 430,
         [](TModelos &m) {
             // The filled model already has two protocols, so 29 more make 31, one above the limit
             // of 30.
             for (int i = 0; i < 29; ++i) m.Analise.Protocolos << QString::number(i);
         },
         "são 31 protocolos, e cabem no máximo 30"},
        {TTipo::Cancelamento, 350, [](TModelos &m) { m.Cancelamento.TipoGuia = QStringLiteral("3"); },
         "o tipo de guia \"3\" não é um código válido (são válidos: 1, 2)"},
        {TTipo::Cancelamento, 430, [](TModelos &m) { m.Cancelamento.GuiasCancelamento.Clear(); }, "falta uma guia a cancelar"},
        {TTipo::Cancelamento, 430, [](TModelos &m) { m.Cancelamento.GuiasCancelamento.Last()->TipoGuia.clear(); },
         "falta o tipo da guia G&<2 a cancelar"},
        {TTipo::Cancelamento, 320, [](TModelos &m) { m.Cancelamento.GuiasCancelamento.Last()->NumeroGuiaPrestador.clear(); },
         "falta o número da guia do prestador da 2ª guia a cancelar"},
        {TTipo::Documento, 430, [](TModelos &m) { m.Documento.Formato = 0; }, "falta o formato do documento"},
        {TTipo::Documento, 430, [](TModelos &m) { m.Documento.Tipo = 18; }, "o tipo do documento 18 não é"},
        {TTipo::Documento, 430, [](TModelos &m) { m.Documento.Conteudo.clear(); }, "falta o conteúdo do documento"},
        {TTipo::Documento, 430, [](TModelos &m) { m.Documento.TipoGuia = 4; }, "a natureza da guia 4 não é"},
        // libxml2 takes text outside the alphabet as base64Binary.
        {TTipo::Documento, 430, [](TModelos &m) { m.Documento.Conteudo = QStringLiteral("JVBERi0xLj\u00c7K"); },
         "o conteúdo do documento não está em Base64 (tem o caractere \"\u00c7\")"},
        {TTipo::Documento, 430, [](TModelos &m) { m.Documento.Conteudo = QStringLiteral("JVBERi0xLjQ"); },
         "o conteúdo do documento não está em Base64"},
        {TTipo::Documento, 430, [](TModelos &m) { m.Documento.Conteudo = QStringLiteral("JV=ERi0xLjQK"); },
         "o conteúdo do documento não está em Base64"},
        // The provider's code at the insurer, longer than any message takes.
        {TTipo::StatusProtocolo, 430, [](TModelos &m) { m.StatusProtocolo.Prestador.CodigoOperadora = QString(15, u'7'); },
         "O código do prestador na operadora tem 15 caracteres; a mensagem aceita até 14."},
        // The identifier type where it is written, held to the version's codes.
        {TTipo::Elegibilidade, 430, [](TModelos &m) { m.Elegibilidade.Beneficiario.TipoIdentificador = 99; },
         "o tipo de identificação do beneficiário: o código \"99\" não é aceito na versão 4.03.00 do TISS "
         "(campo \"Tipo de Identificação do Beneficiário\")"},
        {TTipo::Comunicacao, 340, [](TModelos &m) { m.Comunicacao.Beneficiario.TipoIdentificador = 9; },
         "o tipo de identificação do beneficiário: o código \"09\" não é aceito na versão 3.04.00 do TISS"},
        {TTipo::StatusAutorizacao, 401, [](TModelos &m) { m.StatusAutorizacao.Beneficiario.TipoIdentificador = -1; },
         "o tipo de identificação do beneficiário: o código \"-1\" não é aceito"},
        // The contratado's CPF or CNPJ as the body carries it.
        {TTipo::Elegibilidade, 400,
         [](TModelos &m) {
             // The code at the insurer is cleared first so that the document is what identifies
             // the contratado; the check applies to the value that the body carries. The CNPJ set
             // next has 15 digits, one more than the 14 required.
             m.Elegibilidade.Prestador.CodigoOperadora.clear();
             m.Elegibilidade.Prestador.CNPJ = QStringLiteral("112223330001810");
         },
         "o CNPJ do contratado: o valor \"112223330001810\" não tem 14 dígitos, como a versão 4.00.00 do TISS pede "
         "(campo \"CNPJ / CPF\")"},
        {TTipo::Cancelamento, 331,
         [](TModelos &m) {
             // Same approach with a CPF of 10 digits, one short of the 11 required.
             m.Cancelamento.Prestador.CodigoOperadora.clear();
             m.Cancelamento.Prestador.CPF = QStringLiteral("1234567890");
         },
         "o CPF do contratado: o valor \"1234567890\" não tem 11 dígitos"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.motivo);
        TModelos m;
        c.mudar(m);
        try {
            // The body alone is asked for, with no encoder involved, so the refusal has to come
            // from the writer itself.
            corpo(c.tipo, c.versao, m);
            // Reached just when nothing was thrown. It records the failure and the loop goes on to
            // the next row, while an exception of another type is not caught here and ends the
            // test.
            ADD_FAILURE() << "a body was written";
        } catch (const EVelmorante &e) {
            // Comparing the start lets motivo stop early, as in "o motivo de encerramento 13 não
            // é", and leave out the list of valid codes that follows. The literals are UTF-8,
            // hence the conversion.
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.motivo))) << e.message().toStdString();
        }
    }
    // Not written there, not held: the eligibility of 3.05.00 carries the name, not the identifier type.
    {
        TModelos m;
        m.Elegibilidade.Beneficiario.TipoIdentificador = 99;
        EXPECT_NO_THROW(corpo(TTipo::Elegibilidade, 350, m));
        // The same 9 is refused at 3.04.00 in the table above, so the pair shows that the accepted
        // codes follow the version.
        m.StatusAutorizacao.Beneficiario.TipoIdentificador = 9;
        EXPECT_NO_THROW(corpo(TTipo::StatusAutorizacao, 410, m)) << "09 came with 4.01.00";
    }
    // A cancellation of a lot needs no guide.
    TModelos m;
    // A lot number sends the writer to the lot form, which does not look at the guides. The empty
    // list that is refused as "falta uma guia a cancelar" without a lot is accepted here.
    m.Cancelamento.NumeroLote = QStringLiteral("3");
    m.Cancelamento.GuiasCancelamento.Clear();
    EXPECT_NO_THROW(corpo(TTipo::Cancelamento, 401, m));
}

TEST(SolicitacoesXml, EncoderRecusaTransacaoQueAVersaoNaoTem)
{
    // No body, origin or destination is given, so the version has to be refused before the encoder
    // needs any of them. 4.00.00 is the last version without this transaction; RegrasDeCadaVersao
    // shows it accepted from 4.01.00 on.
    TEnvioDocumentosEncoder e400(contexto(400));
    try {
        e400.GetMensagem();
        ADD_FAILURE() << "written at 4.00.00";
    } catch (const EVelmorante &e) {
        EXPECT_EQ(e.message(), QStringLiteral("A transação ENVIO_DOCUMENTO não existe na versão TISS 4.00.00."));
    }
    // 399 is no TISS version at all, and the expected text differs from the one above: an unknown
    // version is told apart from a known one that lacks the transaction.
    TStatusProtocoloEncoder e399(contexto(399));
    try {
        e399.GetMensagem();
        ADD_FAILURE() << "written at 399";
    } catch (const EVelmorante &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Versão inválida"));
    }
}

// One message of each type at 3.02.00 and 4.03.00 against its reviewed body.
TEST(SolicitacoesXml, ComoRevisadas)
{
    const TModelos m;
    for (const int versao : {320, 430}) {
        SCOPED_TRACE(versao);
        QString escrito;
        for (const TTipo t : Tipos()) {
            // The documents encoder refuses versions before 4.01.00, so the 3.02.00 text has one
            // type fewer than the 4.03.00 one.
            if (t == TTipo::Documento && versao < 401) continue;
            const QString xml = mensagem(t, versao, m);
            SalvarMensagemDoTeste(xml, Nome(t) + u'-' + QString::number(versao));
            // A non-fatal check, so one invalid message does not keep the remaining types from
            // being gathered and written out below.
            EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(versao)), QString()) << Nome(t).toStdString();
            // The label is not part of the message. It marks where each type starts in the joined
            // text, and the expected file has to carry the same labels in the order given by
            // Tipos().
            escrito += QStringLiteral("<!-- ") + Nome(t) + QStringLiteral(" -->\n") + corpoEmLinhas(xml);
        }
        // The expected text is read from the source tree and the new one goes to the output
        // folder, so running the test never changes what it compares against.
        const QString nome = TestEnv::SourceDir() + QStringLiteral("/tests/tiss/golden/solicitacoes-%1.xml").arg(versao);
        // Beside the messages, for a reviewer to compare with the reviewed file.
        QFile saida(TestEnv::OutputDir() + QStringLiteral("/messages/solicitacoes-%1.xml").arg(versao));
        // Written before the comparison, because the first differing line ends the test. Failing
        // to open this file is tolerated: the comparison uses the text in memory.
        if (saida.open(QIODevice::WriteOnly | QIODevice::Truncate)) saida.write(escrito.toUtf8());
        QFile f(nome);
        // A fatal check leaves the whole test, so if the 3.02.00 file cannot be read the 4.03.00
        // one is not compared in that run.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        // The file is read without text translation, so lines ending in CR LF would keep the CR
        // and differ from the generated ones. It has to be stored with plain line feeds.
        const QStringList esperado = QString::fromUtf8(f.readAll()).split(u'\n');
        const QStringList linhas = escrito.split(u'\n');
        for (int n = 0; n < qMax(esperado.size(), linhas.size()); ++n)
            ASSERT_EQ(linhas.value(n), esperado.value(n)) << "line " << n + 1;
    }
}

// The version rules of the requests, pinned over the 14 versions through the text they give.
TEST(SolicitacoesXml, RegrasDeCadaVersao)
{
    const TModelos m;
    // Each comparison below sets the presence of an element equal to a condition on the version,
    // so it fails both when the element is missing where it is due and when it appears where it is
    // not.
    for (const int v : VersoesTISS()) {
        SCOPED_TRACE(v);
        const QString cancelamento = corpo(TTipo::Cancelamento, v, m);
        // The cancellation has three forms: flat with one guide type before 4.00.00, nested with
        // guides identified by number alone at 4.00.00, and nested with a type for each guide from
        // 4.01.00 on.
        EXPECT_EQ(cancelamento.contains(QStringLiteral("<ans:tipoCancelamento>")), v >= 400);
        // The writer's text starts directly with the guide type, while the full message has it
        // inside cancelaGuia: that outer element is added by the encoder. The 2 is the type of the
        // whole request, not the 1 of the first guide checked next.
        EXPECT_EQ(cancelamento.startsWith(QStringLiteral("<ans:tipoGuia>2</ans:tipoGuia>")), v < 400);
        EXPECT_EQ(cancelamento.contains(QStringLiteral("<ans:tipoCancelamentoGuia><ans:tipoGuia>1</ans:tipoGuia>")), v >= 401);
        EXPECT_EQ(cancelamento.contains(QStringLiteral("<ans:tipoCancelamentoGuia><ans:numeroGuiaPrestador>")), v == 400);
        const QString elegibilidade = corpo(TTipo::Elegibilidade, v, m);
        // Eligibility changes once, at 4.00.00: the names of the beneficiary and of the contratado
        // go out and the identifier type comes in.
        EXPECT_EQ(elegibilidade.contains(QStringLiteral("<ans:nomeBeneficiario>")), v < 400);
        EXPECT_EQ(elegibilidade.contains(QStringLiteral("<ans:tipoIdent>01</ans:tipoIdent>")), v >= 400);
        EXPECT_EQ(elegibilidade.contains(QStringLiteral("<ans:nomeContratado>")), v < 400);
        TEnvioDocumentosEncoder documento(contexto(v));
        bool recusado = false;
        try {
            // Asks for the version check on its own, which needs no body or parties. The wording
            // of the refusal is covered by EncoderRecusaTransacaoQueAVersaoNaoTem, so here it is
            // enough that it was thrown.
            documento.ExigeVersao();
        } catch (const EVelmorante &) {
            recusado = true;
        }
        EXPECT_EQ(recusado, v < 401);
    }
}
