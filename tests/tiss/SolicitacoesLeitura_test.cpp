// Reading of the provider's requests: every message the writers here
// produce reads back into the model it was written from, in every version.

#include "LeituraFixture.h"
#include "SolicitacoesTeste.h"
#include "tiss/model/uVersaoTISS.h"
#include "tiss/readers/uErrosLeitura.h"
#include "tiss/readers/uLoteAnexosDecoder.h"
#include "tiss/readers/uSolicitacaoProcedimentoXMLReader.h"
#include "tiss/readers/uSolicitacoesPrestadorXMLReader.h"
#include "tiss/writers/uComunicaInternacaoEncoder.h"
#include "tiss/writers/uComunicacaoInternacaoXmlWriter.h"
#include "tiss/writers/uDemonstrativoRetornoEncoder.h"
#include "tiss/writers/uLoteAnexosEncoder.h"
#include "tiss/writers/uSituacaoInicialGuiaXmlWriter.h"
#include "tiss/writers/uSolicitaCancelaGuiaEncoder.h"
#include "tiss/writers/uSolicitaStatusAutorizacaoEncoder.h"
#include "tiss/writers/uSolicitacaoCancelaGuiaXmlWriter.h"
#include "tiss/writers/uSolicitacaoDemonstrativoAnaliseXmlWriter.h"
#include "tiss/writers/uSolicitacaoDemonstrativoRetornoXmlWriter.h"
#include "tiss/writers/uSolicitacaoStatusAutorizacaoXMLWriter.h"
#include "tiss/writers/uSolicitacaoStatusRecursoGlosaEncoder.h"
#include "tiss/writers/uSolicitacaoStatusRecursoGlosaXMLWriter.h"
#include "tiss/writers/uSolicitacaoXmlWriter.h"
#include "tiss/writers/uStatusProtocoloEncoder.h"
#include "tiss/writers/uStatusProtocoloXMLWriter.h"
#include "tiss/writers/uVerificaElegibilidadeXMLWriter.h"
#include "tiss/writers/uVerificacaoElegibilidadeEncoder.h"

#include <functional>

using namespace SolicitacoesTeste;

namespace {



// One request type: its body from a model, the message around it, and the decoding.
template <typename TModel>
struct TCaso {
    // The braces in the tests fill these fields by position, so their order here is part of every
    // TCaso built below. The name serves only as a label in the trace of a failure.
    const char *nome;
    // Runs once for the model that is written and again for each model that is read into, so it
    // has to give the same values on every call.
    std::function<void(TModel &)> preencher;
    // Called on the original model and on each one read back, and the two strings are compared.
    // The result may therefore depend on nothing but the version and the model.
    std::function<QString(int, const TModel &)> corpo;
    // Takes the finished body text rather than the model, so the string carried by the message is
    // the very one compared at the end. The caller owns the encoder and keeps it until Envelope
    // has returned the text.
    std::function<std::unique_ptr<TMensagemTISSEncoder>(int, const QString &)> mensagem;
    std::function<void(const TDocumentoTISS &, TModel &)> decodificar;
};

// Solicitacao is set while the pointer still has the concrete encoder type, and only the return
// converts it to the base class. TEncoder must derive from TMensagemTISSEncoder and be
// constructible from a context. The lambda captures nothing, so one function serves all the
// versions of a case.
template <typename TEncoder>
std::function<std::unique_ptr<TMensagemTISSEncoder>(int, const QString &)> corpoEm()
{
    return [](int v, const QString &corpo) -> std::unique_ptr<TMensagemTISSEncoder> {
        auto e = std::make_unique<TEncoder>(Contexto(v));
        e->Solicitacao = corpo;
        return e;
    };
}

// The decoder holds the document and a pointer to the caller's model, and both outlive it because
// it dies on return. Callers may therefore pass a document that is a temporary of the same
// expression. TModel is deduced in a direct call, but must be spelled out where the function is
// stored in a TCaso.
template <typename TDecoder, typename TModel>
void decodificar(const TDocumentoTISS &doc, TModel &m)
{
    TDecoder d(doc, &m);
    d.Decode();
}

// Writes the model, reads the message, writes what was read: the same body
// means every field the version writes came back as it was.
template <typename TModel>
void idaEVolta(const TCaso<TModel> &c, int &versoesLidas)
{
    // One model, filled outside the loop, is the source for all versions. The writers receive it
    // as const, so what one version leaves out cannot change what the next one writes.
    TModel escrito;
    c.preencher(escrito);
    for (int v : VersoesTISS()) {
        SCOPED_TRACE(testing::Message() << c.nome << " em " << v);
        QString corpo, xml;
        try {
            // An EVelmorante from either the body writer or the encoder skips the version before
            // it is counted. Schema check and decoding stay outside the try, so an exception
            // raised there fails the test instead of passing for a transaction the version lacks.
            corpo = c.corpo(v, escrito);
            xml = Envelope(*c.mensagem(v, corpo));
        } catch (const EVelmorante &) {
            continue;   // a transaction this version does not have
        }
        // What is written is a message of its version: a wrong name in both writer and reader fails here.
        EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(v)), QString());
        // As written, under "tiss:", in the default namespace, with CRLF between elements.
        QString tiss = xml, padrao = xml, crlf = xml;
        // The declaration and the tags must change together, or the prefix would be unbound.
        // Opening and closing tags need separate replacements because "<ans:" does not occur
        // inside "</ans:". Field values are untouched, since a "<" in a text is written escaped.
        tiss.replace(QStringLiteral("xmlns:ans="), QStringLiteral("xmlns:tiss=")).replace(QStringLiteral("<ans:"), QStringLiteral("<tiss:"))
            .replace(QStringLiteral("</ans:"), QStringLiteral("</tiss:"));
        // With the prefix gone, the elements stay in the same namespace through the default
        // declaration. A reader that matched on the literal "ans:" would find nothing in this
        // form.
        padrao.replace(QStringLiteral("xmlns:ans="), QStringLiteral("xmlns=")).replace(QStringLiteral("<ans:"), QStringLiteral("<"))
            .replace(QStringLiteral("</ans:"), QStringLiteral("</"));
        // "><" can only be the border between two tags, as a "<" inside a value is escaped. Values
        // keep their text, while "</ans:a><ans:b>" gains a line break that the reader has to
        // ignore.
        crlf.replace(QStringLiteral("><"), QStringLiteral(">\r\n<"));
        for (const QString &forma : {xml, tiss, padrao, crlf}) {
            const auto doc = DocumentoDe(forma);
            TModel lido;
            c.preencher(lido);   // reset by the decoder, whatever it held
            c.decodificar(*doc, lido);
            // Both sides are written by the same writer with its own prefix, so the form that was
            // read plays no part in the comparison. As lido was filled beforehand, a decoder that
            // appended to a list without clearing it would show here: the two guides of
            // "cancelamento-guias" would come out as four.
            EXPECT_EQ(c.corpo(v, lido), corpo);
        }
        // Counts versions, not forms: the four readings above add one. The expectations do not
        // stop the function, so a version with failures is counted too.
        ++versoesLidas;
    }
}

} // namespace

TEST(SolicitacoesLeitura, IdaEVoltaDeCadaMensagemEmCadaVersao)
{
    // Added up over all cases and checked at the end, because idaEVolta skips a version in
    // silence.
    int lidas = 0;
    // Preencher is overloaded for each model, so it is wrapped in a lambda that picks the
    // overload. PreencherPagamento and PreencherAnalise have one signature each and are passed by
    // name further down.
    idaEVolta(TCaso<TVerificaElegibilidade>{"elegibilidade", [](TVerificaElegibilidade &m) { Preencher(m); },
                                            [](int v, const TVerificaElegibilidade &m) {
                                                return TVerificaElegibilidadeXMLWriterFactory::NewVerificaElegibilidadeXMLWriter(Contexto(v), &m)->AsXML();
                                            },
                                            corpoEm<TVerificacaoElegibilidadeEncoder>(),
                                            decodificar<TVerificaElegibilidadeDecoder, TVerificaElegibilidade>},
              lidas);
    // An identifier of bytes that are no text comes back byte for byte.
    idaEVolta(TCaso<TVerificaElegibilidade>{"elegibilidade-identificador-binario",
                                            [](TVerificaElegibilidade &m) {
                                                Preencher(m);
                                                // The length is given because the second byte is
                                                // zero and would otherwise end the string. The
                                                // literal is split because "A" is a hexadecimal
                                                // digit and would be taken into the \x80 escape. The
                                                // five bytes are FF 00 80 41 C3.
                                                m.Beneficiario.Identificador = QByteArray("\xff\x00\x80" "A\xc3", 5);
                                            },
                                            [](int v, const TVerificaElegibilidade &m) {
                                                return TVerificaElegibilidadeXMLWriterFactory::NewVerificaElegibilidadeXMLWriter(Contexto(v), &m)->AsXML();
                                            },
                                            corpoEm<TVerificacaoElegibilidadeEncoder>(),
                                            decodificar<TVerificaElegibilidadeDecoder, TVerificaElegibilidade>},
              lidas);
    // The model as filled is the discharge, event "A" with closing reason 12. The next case turns
    // the same model into an admission, so that both kinds of event are read back.
    idaEVolta(TCaso<TComunicacaoInternacao>{"comunicacao", [](TComunicacaoInternacao &m) { Preencher(m); },
                                            [](int v, const TComunicacaoInternacao &m) {
                                                return TComunicacaoInternacaoXmlWriterFactory::NewComunicacaoInternacaoXmlWriter(Contexto(v), &m)->AsXML();
                                            },
                                            corpoEm<TComunicaInternacaoEncoder>(),
                                            decodificar<TComunicacaoInternacaoDecoder, TComunicacaoInternacao>},
              lidas);
    idaEVolta(TCaso<TComunicacaoInternacao>{"internacao", [](TComunicacaoInternacao &m) {
                                                Preencher(m);
                                                // Starts from the discharge and changes what tells
                                                // the events apart: the type becomes "I", the
                                                // closing reason goes from 12 to 0 and the admission
                                                // type from 2 to 3, so a value left over from the
                                                // other event would differ.
                                                m.TipoEvento = QStringLiteral("I");
                                                m.MotivoEncerramento = 0;
                                                m.TipoInternacao = 3;
                                            },
                                            [](int v, const TComunicacaoInternacao &m) {
                                                return TComunicacaoInternacaoXmlWriterFactory::NewComunicacaoInternacaoXmlWriter(Contexto(v), &m)->AsXML();
                                            },
                                            corpoEm<TComunicaInternacaoEncoder>(),
                                            decodificar<TComunicacaoInternacaoDecoder, TComunicacaoInternacao>},
              lidas);
    idaEVolta(TCaso<TStatusProtocolo>{"status-protocolo", [](TStatusProtocolo &m) { Preencher(m); },
                                      [](int v, const TStatusProtocolo &m) {
                                          return TStatusProtocoloXMLWriterFactory::NewStatusProtocoloXMLWriter(Contexto(v), &m)->AsXML();
                                      },
                                      corpoEm<TStatusProtocoloEncoder>(), decodificar<TSolicitacaoStatusProtocoloDecoder, TStatusProtocolo>},
              lidas);
    idaEVolta(TCaso<TSolicitacaoStatusAutorizacao>{
                  "status-autorizacao", [](TSolicitacaoStatusAutorizacao &m) { Preencher(m); },
                  [](int v, const TSolicitacaoStatusAutorizacao &m) {
                      return TSolicitacaoStatusAutorizacaoXMLWriterFactory::NewSolicitacaoStatusAutorizacaoXMLWriter(Contexto(v), &m)->AsXML();
                  },
                  corpoEm<TSolicitaStatusAutorizacaoEncoder>(),
                  decodificar<TSolicitacaoStatusAutorizacaoDecoder, TSolicitacaoStatusAutorizacao>},
              lidas);
    idaEVolta(TCaso<TSolicitacaoStatusRecursoGlosa>{
                  "status-recurso", [](TSolicitacaoStatusRecursoGlosa &m) { Preencher(m); },
                  [](int v, const TSolicitacaoStatusRecursoGlosa &m) {
                      return TSolicitacaoStatusRecursoGlosaXMLWriterFactory::NewSolicitacaoStatusRecursoGlosaXMLWriter(Contexto(v), &m)->AsXML();
                  },
                  corpoEm<TSolicitacaoStatusRecursoGlosaEncoder>(),
                  decodificar<TSolicitacaoStatusRecursoGlosaDecoder, TSolicitacaoStatusRecursoGlosa>},
              lidas);
    // Shared by the two payment cases, which differ only in how the period is chosen. The analysis
    // case below needs another writer, though it uses the same encoder, decoder and model.
    const auto pagamento = [](int v, const TSolicitacaoDemonstrativoRetorno &m) {
        return TSolicitacaoDemonstrativoRetornoXmlWriterFactory::NewSolicitacaoDemonstrativoRetornoXmlWriter(Contexto(v), &m)->AsXML();
    };
    idaEVolta(TCaso<TSolicitacaoDemonstrativoRetorno>{"pagamento-competencia", PreencherPagamento, pagamento,
                                                      corpoEm<TDemonstrativoRetornoEncoder>(),
                                                      decodificar<TSolicitacaoDemonstrativoRetornoDecoder, TSolicitacaoDemonstrativoRetorno>},
              lidas);
    idaEVolta(TCaso<TSolicitacaoDemonstrativoRetorno>{"pagamento-data",
                                                      [](TSolicitacaoDemonstrativoRetorno &m) {
                                                          PreencherPagamento(m);
                                                          // The period is given either by competence or by
                                                          // payment date. The competence set by
                                                          // PreencherPagamento has to be emptied first, so
                                                          // that the date is the only choice left in the
                                                          // model.
                                                          m.Competencia.clear();
                                                          m.DataPagamento = QDate(2026, 11, 30);
                                                      },
                                                      pagamento, corpoEm<TDemonstrativoRetornoEncoder>(),
                                                      decodificar<TSolicitacaoDemonstrativoRetornoDecoder, TSolicitacaoDemonstrativoRetorno>},
              lidas);
    // Payment and analysis travel in the same transaction, so the decoder is told nothing about
    // which one to expect and has to find it in the body.
    idaEVolta(TCaso<TSolicitacaoDemonstrativoRetorno>{
                  "analise", PreencherAnalise,
                  [](int v, const TSolicitacaoDemonstrativoRetorno &m) {
                      return TSolicitacaoDemonstrativoAnaliseXmlWriterFactory::NewSolicitacaoDemonstrativoAnaliseXmlWriter(Contexto(v), &m)->AsXML();
                  },
                  corpoEm<TDemonstrativoRetornoEncoder>(),
                  decodificar<TSolicitacaoDemonstrativoRetornoDecoder, TSolicitacaoDemonstrativoRetorno>},
              lidas);
    // Serves both cancellation cases; whether guides or a batch are cancelled is decided by the
    // content of the model, not by the writer called.
    const auto cancela = [](int v, const TSolicitacaoCancelaGuia &m) {
        return TSolicitacaoCancelaGuiaXmlWriterFactory::NewSolicitacaoCancelaGuiaXmlWriter(Contexto(v), &m)->AsXML();
    };
    idaEVolta(TCaso<TSolicitacaoCancelaGuia>{"cancelamento-guias", [](TSolicitacaoCancelaGuia &m) { Preencher(m); }, cancela,
                                             corpoEm<TSolicitaCancelaGuiaEncoder>(),
                                             decodificar<TSolicitacaoCancelaGuiaDecoder, TSolicitacaoCancelaGuia>},
              lidas);
    idaEVolta(TCaso<TSolicitacaoCancelaGuia>{"cancelamento-lote",
                                             [](TSolicitacaoCancelaGuia &m) {
                                                 Preencher(m);
                                                 // Without guides and with a batch number the model
                                                 // asks for a whole batch to be cancelled. The number
                                                 // has twelve characters, the full length of its
                                                 // type, and would not survive being read as an
                                                 // integer.
                                                 m.GuiasCancelamento.Clear();
                                                 m.NumeroLote = QStringLiteral("LT2025-00001");   // st_texto12: letters too
                                             },
                                             cancela, corpoEm<TSolicitaCancelaGuiaEncoder>(),
                                             decodificar<TSolicitacaoCancelaGuiaDecoder, TSolicitacaoCancelaGuia>},
              lidas);
    // Guards against a test that passes because every version was skipped. There are twelve cases,
    // and eight versions each would give only 96, so more than 100 requires at least one case to
    // be read in nine versions or more.
    EXPECT_GT(lidas, 100);
}

TEST(SolicitacoesLeitura, CamposLidosUmAUm)
{
    // The fields the round trip cannot see (the writers leave them out) and a field-by-field look at the others.
    TVerificaElegibilidade e;
    // Leaves 1 and "NAO-ESCRITO" in the validation fields of the source model. The values inserted
    // below, 3 and "V&1", are different, so they can only come from the message.
    Preencher(e);
    const QString corpoE = TVerificaElegibilidadeXMLWriterFactory::NewVerificaElegibilidadeXMLWriter(Contexto(430), &e)->AsXML();
    QString corpoCodigo = corpoE;
    // The 23 is the length of "</ans:validadeCarteira>", which puts the new elements right after
    // the closing tag. The tag must be present: a search result of -1 would insert them at
    // position 22, in the middle of other markup.
    corpoCodigo.insert(corpoCodigo.lastIndexOf(QStringLiteral("</ans:validadeCarteira>")) + 23,
                       QStringLiteral("<ans:ausenciaCodValidacao>03</ans:ausenciaCodValidacao><ans:codValidacao>V&amp;1</ans:codValidacao>"));
    TVerificacaoElegibilidadeEncoder enc(Contexto(430));
    enc.Solicitacao = corpoCodigo;
    const QString xml = Envelope(enc);
    // Confirms that the elements added by hand stand where the 4.03.00 schema accepts them, so the
    // decoder is tested on a valid message.
    EXPECT_EQ(ErrosXSD(xml, QStringLiteral("4_03_00")), QString());
    TVerificaElegibilidade lida;
    decodificar<TVerificaElegibilidadeDecoder>(*DocumentoDe(xml), lida);
    // 4.x writes neither the beneficiary's name nor the provider's when it has a code.
    EXPECT_EQ(lida.Beneficiario.NumeroCarteira, e.Beneficiario.NumeroCarteira);
    EXPECT_EQ(lida.Beneficiario.Identificador, e.Beneficiario.Identificador);
    EXPECT_EQ(lida.Beneficiario.ValidadeCarteira, e.Beneficiario.ValidadeCarteira);
    EXPECT_EQ(lida.Prestador.CodigoOperadora, e.Prestador.CodigoOperadora);
    // The text "03" is read as a number, so the leading zero is gone. In the next check the
    // escaped "V&amp;1" comes back as "V&1".
    EXPECT_EQ(lida.AusenciaCodigoValidacao, 3);
    EXPECT_EQ(lida.CodigoValidacao, QStringLiteral("V&1"));

    TSolicitacaoDemonstrativoRetorno analise;
    // PreencherAnalise does not set Tipo. The 2 expected below is therefore worked out by the
    // decoder from the element it finds, not copied from the source model.
    PreencherAnalise(analise);
    TDemonstrativoRetornoEncoder d(Contexto(430));
    d.Solicitacao =
        TSolicitacaoDemonstrativoAnaliseXmlWriterFactory::NewSolicitacaoDemonstrativoAnaliseXmlWriter(Contexto(430), &analise)->AsXML();
    TSolicitacaoDemonstrativoRetorno lidaAnalise;
    decodificar<TSolicitacaoDemonstrativoRetornoDecoder>(*DocumentoDe(Envelope(d)), lidaAnalise);
    EXPECT_EQ(lidaAnalise.Tipo, 2) << "an account-analysis request is of type 2";
    // Compares the whole list, so the order "12", "34&<" has to be kept as well as the escaped
    // characters.
    EXPECT_EQ(lidaAnalise.Protocolos, analise.Protocolos);

    TSolicitacaoCancelaGuia c;
    Preencher(c);
    TSolicitaCancelaGuiaEncoder ce(Contexto(430));
    ce.Solicitacao = TSolicitacaoCancelaGuiaXmlWriterFactory::NewSolicitacaoCancelaGuiaXmlWriter(Contexto(430), &c)->AsXML();
    TSolicitacaoCancelaGuia lidaC;
    decodificar<TSolicitacaoCancelaGuiaDecoder>(*DocumentoDe(Envelope(ce)), lidaC);
    // An ASSERT, because the indexing that follows is valid only if both guides were read; a wrong
    // count ends the test here.
    ASSERT_EQ(lidaC.GuiasCancelamento.Count(), 2);
    EXPECT_EQ(lidaC.GuiasCancelamento[0]->TipoGuia, QStringLiteral("1"));
    EXPECT_EQ(lidaC.GuiasCancelamento[0]->NumeroGuiaOperadora, QStringLiteral("OP&<1"));
    // The guide's own protocol, "PR&<1", differs from the "P&<9" of the request, so taking one for
    // the other would be noticed.
    EXPECT_EQ(lidaC.GuiasCancelamento[0]->Protocolo, QStringLiteral("PR&<1"));
    EXPECT_EQ(lidaC.GuiasCancelamento[1]->NumeroGuiaPrestador, QStringLiteral("G&<2"));
}

namespace {

// A message of one type around a body written by hand, for the cases no writer produces.
QString mensagemCom(const QString &transacao, const QString &corpo, int versao = 430)
{
    // The encoder serves only to obtain a complete envelope for the version. Its transaction name
    // is then replaced and its body cut out, so its own type does not limit which message can be
    // built.
    TStatusProtocoloEncoder e(Contexto(versao));
    // A placeholder that never reaches the result: it lies between the two tags cut out below.
    e.Solicitacao = QStringLiteral("@CORPO@");
    QString xml = Envelope(e);
    xml.replace(QStringLiteral("SOLIC_STATUS_PROTOCOLO"), transacao);
    // Everything from the opening tag up to and including the closing one is dropped, and the tags
    // are written again around the new body. The 29 is the length of the closing tag. The body is
    // inserted as it is, so the caller must escape its texts and use the "ans:" prefix.
    const int i = xml.indexOf(QStringLiteral("<ans:prestadorParaOperadora>"));
    const int j = xml.indexOf(QStringLiteral("</ans:prestadorParaOperadora>")) + 29;
    return xml.left(i) + QStringLiteral("<ans:prestadorParaOperadora>") + corpo + QStringLiteral("</ans:prestadorParaOperadora>") + xml.mid(j);
}

// Pasted into the bodies without escaping, which is why its texts have no special characters,
// unlike those of Prestador().
const QString kPrestador = QStringLiteral("<ans:dadosPrestador><ans:codigoPrestadorNaOperadora>77</ans:codigoPrestadorNaOperadora>"
                                          "<ans:nomeContratado>Clinica</ans:nomeContratado></ans:dadosPrestador>");

} // namespace

TEST(SolicitacoesLeitura, CasosDasMensagensSemGuia)
{
    // A statement request with both choices is read as a payment request.
    {
        // The two halves carry different data, competence 202405 in the payment and protocol 9 in
        // the analysis. Type 1 with an empty protocol list then shows that the second half was not
        // mixed into the first.
        const QString corpo = QStringLiteral("<ans:solicitacaoDemonstrativoRetorno><ans:demonstrativoPagamento>") + kPrestador +
                              QStringLiteral("<ans:dataSolicitacao>2026-12-01</ans:dataSolicitacao><ans:tipoDemonstrativo>1</ans:tipoDemonstrativo>"
                                             "<ans:periodo><ans:competencia>202405</ans:competencia></ans:periodo></ans:demonstrativoPagamento>"
                                             "<ans:demonstrativoAnalise>") +
                              kPrestador +
                              QStringLiteral("<ans:dataSolicitacao>2026-12-02</ans:dataSolicitacao><ans:protocolos><ans:numeroProtocolo>9</ans:numeroProtocolo>"
                                             "</ans:protocolos></ans:demonstrativoAnalise></ans:solicitacaoDemonstrativoRetorno>");
        TSolicitacaoDemonstrativoRetorno m;
        decodificar<TSolicitacaoDemonstrativoRetornoDecoder>(*DocumentoDe(mensagemCom(QStringLiteral("SOLIC_DEMONSTRATIVO_RETORNO"), corpo)), m);
        EXPECT_EQ(m.Tipo, 1);
        EXPECT_EQ(m.Competencia, QStringLiteral("202405"));
        EXPECT_TRUE(m.Protocolos.isEmpty());
    }
    // A protocol status request with two numbers keeps the first.
    {
        TStatusProtocolo m;
        decodificar<TSolicitacaoStatusProtocoloDecoder>(
            *DocumentoDe(mensagemCom(QStringLiteral("SOLIC_STATUS_PROTOCOLO"),
                                     QStringLiteral("<ans:solicitacaoStatusProtocolo>") + kPrestador +
                                         QStringLiteral("<ans:numeroProtocolo>1</ans:numeroProtocolo><ans:numeroProtocolo>2</ans:numeroProtocolo>"
                                                        "</ans:solicitacaoStatusProtocolo>"))),
            m);
        EXPECT_EQ(m.Protocolo, QStringLiteral("1"));
        EXPECT_EQ(m.Prestador.CodigoOperadora, QStringLiteral("77"));
    }
    // A 3.x cancellation lists only its guiasCancelamento.
    {
        // The element "outro" stands between the two guides and holds a guide number too. A reader
        // that took any child, or searched for numeroGuiaPrestador at any depth, would find three
        // entries with "X" in second place. The expected result is two, with "B" second.
        TSolicitacaoCancelaGuia m;
        decodificar<TSolicitacaoCancelaGuiaDecoder>(
            *DocumentoDe(mensagemCom(QStringLiteral("CANCELA_GUIA"),
                                     QStringLiteral("<ans:cancelaGuia><ans:tipoGuia>2</ans:tipoGuia>") + kPrestador +
                                         QStringLiteral("<ans:guiasCancelamento><ans:numeroGuiaPrestador>A</ans:numeroGuiaPrestador></ans:guiasCancelamento>"
                                                        "<ans:outro><ans:numeroGuiaPrestador>X</ans:numeroGuiaPrestador></ans:outro>"
                                                        "<ans:guiasCancelamento><ans:numeroGuiaPrestador>B</ans:numeroGuiaPrestador></ans:guiasCancelamento>"
                                                        "</ans:cancelaGuia>"),
                                     350)),
            m);
        EXPECT_EQ(m.TipoGuia, QStringLiteral("2"));
        ASSERT_EQ(m.GuiasCancelamento.Count(), 2);
        EXPECT_EQ(m.GuiasCancelamento[1]->NumeroGuiaPrestador, QStringLiteral("B"));
    }
    // A message of another type leaves the model empty, whatever it held; a message without its body raises.
    {
        TStatusProtocolo m;
        // Filled on purpose, so that the empty fields expected afterwards prove a reset and not
        // just a new model.
        Preencher(m);
        decodificar<TSolicitacaoStatusProtocoloDecoder>(
            *DocumentoDe(mensagemCom(QStringLiteral("SOLIC_STATUS_PROTOCOLO"), QStringLiteral("<ans:solicitacaoStatusRecursoGlosa>") + kPrestador +
                                                                                   QStringLiteral("</ans:solicitacaoStatusRecursoGlosa>"))),
            m);
        EXPECT_TRUE(m.Protocolo.isEmpty());
        EXPECT_TRUE(m.Prestador.Nome.isEmpty());
        QString semCorpo = mensagemCom(QStringLiteral("SOLIC_STATUS_PROTOCOLO"), QString());
        // With an empty body, mensagemCom leaves the two tags side by side, which is the exact
        // text removed here. The whole container disappears, unlike the case above, where it is
        // there with another element inside.
        semCorpo.replace(QStringLiteral("<ans:prestadorParaOperadora></ans:prestadorParaOperadora>"), QString());
        // Filled again because the previous decoding emptied it. Without this, the last check of
        // the block would hold even if the decoder raised the error before clearing the model.
        Preencher(m);
        try {
            decodificar<TSolicitacaoStatusProtocoloDecoder>(*DocumentoDe(semCorpo), m);
            ADD_FAILURE() << "no error";
        } catch (const EElementoAusente &e) {
            EXPECT_TRUE(e.Caminho().endsWith(QStringLiteral("prestadorParaOperadora"))) << e.Caminho().toStdString();
        }
        EXPECT_TRUE(m.Protocolo.isEmpty()) << "cleared before the error";
    }
    // A required container missing raises the typed error naming its path.
    const struct {
        const char *transacao;
        const char *corpo;
        const char *ausente;
        std::function<void(const TDocumentoTISS &)> decodificar;
    } obrigatorios[] = {
        {"SOLICITA_STATUS_AUTORIZACAO", "<ans:solicitaStatusAutorizacao></ans:solicitaStatusAutorizacao>", "identificacaoSolicitacao",
         [](const TDocumentoTISS &d) { TSolicitacaoStatusAutorizacao m; decodificar<TSolicitacaoStatusAutorizacaoDecoder>(d, m); }},
        {"COMUNICACAO_BENEFICIARIO", "<ans:comunicacaoInternacao><ans:tipoEvento>A</ans:tipoEvento></ans:comunicacaoInternacao>", "dadosInternacao",
         [](const TDocumentoTISS &d) { TComunicacaoInternacao m; decodificar<TComunicacaoInternacaoDecoder>(d, m); }},
        {"CANCELA_GUIA", "<ans:cancelaGuia></ans:cancelaGuia>", "tipoCancelamento",
         [](const TDocumentoTISS &d) { TSolicitacaoCancelaGuia m; decodificar<TSolicitacaoCancelaGuiaDecoder>(d, m); }},
    };
    for (const auto &o : obrigatorios) {
        SCOPED_TRACE(o.transacao);
        const auto doc = DocumentoDe(mensagemCom(QString::fromLatin1(o.transacao), QString::fromLatin1(o.corpo)));
        try {
            o.decodificar(*doc);
            ADD_FAILURE() << "no error";
        } catch (const EElementoAusente &e) {
            EXPECT_TRUE(e.Caminho().endsWith(QString::fromLatin1(o.ausente))) << e.Caminho().toStdString();
        }
    }
    // No model: the decoder's own text.
    const auto doc = DocumentoDe(mensagemCom(QStringLiteral("SOLIC_STATUS_PROTOCOLO"), QString()));
    try {
        // Construction and decoding are both inside the try, so the test accepts the error from
        // either one. The text is compared in full, so rewording the message breaks this check.
        TSolicitacaoStatusProtocoloDecoder d(*doc, nullptr);
        d.Decode();
        ADD_FAILURE();
    } catch (const EVelmorante &e) {
        EXPECT_EQ(e.message(), QStringLiteral("System Error: FSolicitacaoStatusProtocolo not assigned"));
    }
}
