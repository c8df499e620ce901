/*
 * Builds complete messages and opens them as the viewer does. A model is filled by a fixture, a
 * project writer turns it into text, and an encoder takes that text as its body; the envelope
 * around it then goes through Valida before a test receives it. TAberta takes the finished XML the
 * other way: it loads it, obtains its preview, binds the document and the answer, fills the
 * reports and prepares their pages. The order inside its constructor matters, since each step uses
 * what the one before it left.
 */
#pragma once
// The messages the viewer's tests open, written by the project's writers and
// checked against the XSD of their version: the procedure requests, the lots
// of annexes, the provider's other requests, and the insurer's answer to an
// admission.

#include "tiss/RespostasFixture.h"
#include "tiss/SolicitacoesTeste.h"
#include "ui/reports/layouts/PdfLido.h"
#include "ui/reports/layouts/SolicitacoesFixture.h"
#include "viewer/MensagemPreview.h"
#include "viewer/uBasePreview.h"

#include "tiss/writers/uAnexoXmlWriter.h"
#include "tiss/writers/uComunicaInternacaoEncoder.h"
#include "tiss/writers/uComunicacaoInternacaoXmlWriter.h"
#include "tiss/writers/uDemonstrativoRetornoEncoder.h"
#include "tiss/writers/uLoteAnexosEncoder.h"
#include "tiss/writers/uLoteGuiasEncoder.h"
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

#include <gtest/gtest.h>

namespace mensagens_visualizador {

// The builders below that take no version write and check at this one; only Contexto and Valida
// accept another.
constexpr int kVersao = 430;

inline TStrategyContext Contexto(int v = kVersao) { return SolicitacoesTeste::Contexto(v); }

// The message, checked against its version's schema.
inline QString Valida(const QString &xml, int v = kVersao)
{
    // v must be the version the text was written for, as it alone picks the schema file.
    const QString erros = ErrosXSD(xml, VersaoTISSArquivo(v));
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. A schema
    // error therefore marks the test as failed, yet the message is still returned and the test
    // runs on.
    EXPECT_TRUE(erros.isEmpty()) << erros.toStdString();
    return xml;
}

// Takes the request already written as XML and sets it as the encoder's body. The overloads below
// write their model first and end here, so each of them gets the same envelope and schema check.
inline QString Pedido(const QString &corpo)
{
    TSolicitacaoProcedimentosEncoder e(Contexto());
    e.GuiasTISS = corpo;
    return Valida(SolicitacoesTeste::Envelope(e));
}

// The writer is given the address of s and its text is taken in the same expression, so s need
// only live for the call.
inline QString Pedido(const TSolicitacaoSPSADT &s)
{
    return Pedido(TSolicitacaoSPSADTXMLWriterFactory::NewSolicitacaoSPSADTXMLWriter(Contexto(), &s)->AsXML());
}
inline QString Pedido(const TSolicitacaoInternacao &s)
{
    return Pedido(TSolicitacaoInternacaoXmlWriterFactory::NewSolicitacaoInternacaoXmlWriter(Contexto(), &s)->AsXML());
}
inline QString Pedido(const TSolicitacaoProrrogacao &s)
{
    return Pedido(TSolicitacaoProrrogacaoXMLWriterFactory::NewSolicitacaoProrrogacaoXMLWriter(Contexto(), &s)->AsXML());
}
inline QString Pedido(const TSolicitacaoOdonto &s)
{
    return Pedido(TSolicitacaoOdontoXmlWriterFactory::NewSolicitacaoOdontoXmlWriter(Contexto(), &s)->AsXML());
}

// The annexes must arrive already wrapped in their own elements, one after the other. The lot
// number is fixed at 15.
inline QString LoteAnexos(const QString &anexos)
{
    TLoteAnexosEncoder e(Contexto());
    e.NumeroLote = 15;
    e.AnexosTISS = anexos;
    return Valida(SolicitacoesTeste::Envelope(e));
}

// Writes n annexes numbered from 1: with n = 2 the fixture fills k = 1 and k = 2, and the lot
// holds two sibling elements. With n = 0 the lot body is empty and still goes to the schema check.
inline QString LoteSituacoes(int n)
{
    auto writer = TSituacaoInicialAnexoXmlWriterFactory::NewSituacaoInicialAnexoXmlWriter(Contexto());
    QString anexos;
    for (int k = 1; k <= n; ++k) {
        // A new object on each pass, so nothing filled for one k is left over in the next.
        TSituacaoInicial s;
        solicitacoes_teste::SituacaoInicial(s, k);
        anexos += QStringLiteral("<ans:anexoSituacaoInicial>") + TextoDe(*writer, s) + QStringLiteral("</ans:anexoSituacaoInicial>");
    }
    return LoteAnexos(anexos);
}

// A lot of one clinical annex of each kind: the element and the annex's text.
inline QString LoteAnexoClinico(const char *elemento, const QString &anexo)
{
    const QString el = QString::fromLatin1(elemento);
    // The two-argument arg replaces both places in a single pass, so a %1 or %2 inside the annex
    // text is left as it is. The element name comes without the ans: prefix and serves both the
    // opening and the closing tag.
    return LoteAnexos(QStringLiteral("<ans:%1>%2</ans:%1>").arg(el, anexo));
}
// These overloads give only the annex's text; the caller pairs it with the element name in
// LoteAnexoClinico, and nothing in the types ties the two together.
inline QString AnexoEscrito(const TAnexoQuimioterapia &q)
{
    return TAnexoQuimioterapiaXmlWriterFactory::NewAnexoQuimioterapiaXmlWriter(Contexto(), &q)->AsXML();
}
inline QString AnexoEscrito(const TAnexoRadioterapia &r)
{
    return TAnexoRadioterapiaXmlWriterFactory::NewAnexoRadioterapiaXmlWriter(Contexto(), &r)->AsXML();
}
inline QString AnexoEscrito(const TAnexoOrteseProteseMedicamento &o)
{
    return TAnexoOrteseProteseMedicamentoXmlWriterFactory::NewAnexoOrteseProteseMedicamentoXmlWriter(Contexto(), &o)->AsXML();
}

inline QString RespostaInternacao()
{
    // The version goes to both the envelope and the authorization inside it; the two must agree
    // with the one Valida checks by default.
    return Valida(MensagemOperadora(kVersao, "RESPOSTA_SOLICITACAO",
                                    E("autorizacaoServicos", Resposta::AutorizacaoInternacao(kVersao))));
}

// The provider's other requests, each as the request screens fill it; the
// eligibility check without the card's validity.
enum class TPedidoPrestador { Elegibilidade, Comunicacao, StatusProtocolo, StatusAutorizacao, StatusRecurso, Pagamento, Analise, Cancelamento };

inline QString PedidoPrestador(TPedidoPrestador t)
{
    using namespace SolicitacoesTeste;
    const TStrategyContext c = Contexto();
    // Generic because each request has its own encoder type; all it needs is a Solicitacao field
    // and an encoder Envelope accepts. Holding the pointer by value keeps the encoder alive until
    // the envelope is written.
    const auto mensagem = [](auto encoder, const QString &corpo) {
        encoder->Solicitacao = corpo;
        return Valida(Envelope(*encoder));
    };
    switch (t) {
    case TPedidoPrestador::Elegibilidade: {
        TVerificaElegibilidade m;
        Preencher(m);
        // Cleared after Preencher, so that no date set there can reach the writer.
        m.Beneficiario.ValidadeCarteira = QDate();
        return mensagem(std::make_unique<TVerificacaoElegibilidadeEncoder>(c),
                        TVerificaElegibilidadeXMLWriterFactory::NewVerificaElegibilidadeXMLWriter(c, &m)->AsXML());
    }
    case TPedidoPrestador::Comunicacao: {
        TComunicacaoInternacao m;
        Preencher(m);
        return mensagem(std::make_unique<TComunicaInternacaoEncoder>(c),
                        TComunicacaoInternacaoXmlWriterFactory::NewComunicacaoInternacaoXmlWriter(c, &m)->AsXML());
    }
    case TPedidoPrestador::StatusProtocolo: {
        TStatusProtocolo m;
        Preencher(m);
        return mensagem(std::make_unique<TStatusProtocoloEncoder>(c),
                        TStatusProtocoloXMLWriterFactory::NewStatusProtocoloXMLWriter(c, &m)->AsXML());
    }
    case TPedidoPrestador::StatusAutorizacao: {
        TSolicitacaoStatusAutorizacao m;
        Preencher(m);
        return mensagem(std::make_unique<TSolicitaStatusAutorizacaoEncoder>(c),
                        TSolicitacaoStatusAutorizacaoXMLWriterFactory::NewSolicitacaoStatusAutorizacaoXMLWriter(c, &m)->AsXML());
    }
    case TPedidoPrestador::StatusRecurso: {
        TSolicitacaoStatusRecursoGlosa m;
        Preencher(m);
        return mensagem(std::make_unique<TSolicitacaoStatusRecursoGlosaEncoder>(c),
                        TSolicitacaoStatusRecursoGlosaXMLWriterFactory::NewSolicitacaoStatusRecursoGlosaXMLWriter(c, &m)->AsXML());
    }
    case TPedidoPrestador::Pagamento: {
        TSolicitacaoDemonstrativoRetorno m;
        PreencherPagamento(m);
        return mensagem(std::make_unique<TDemonstrativoRetornoEncoder>(c),
                        TSolicitacaoDemonstrativoRetornoXmlWriterFactory::NewSolicitacaoDemonstrativoRetornoXmlWriter(c, &m)->AsXML());
    }
    // Shares its model and encoder types with Pagamento; only the filling and the writer differ,
    // so a mix-up between the two cases would still compile.
    case TPedidoPrestador::Analise: {
        TSolicitacaoDemonstrativoRetorno m;
        PreencherAnalise(m);
        return mensagem(std::make_unique<TDemonstrativoRetornoEncoder>(c),
                        TSolicitacaoDemonstrativoAnaliseXmlWriterFactory::NewSolicitacaoDemonstrativoAnaliseXmlWriter(c, &m)->AsXML());
    }
    case TPedidoPrestador::Cancelamento: {
        TSolicitacaoCancelaGuia m;
        Preencher(m);
        return mensagem(std::make_unique<TSolicitaCancelaGuiaEncoder>(c),
                        TSolicitacaoCancelaGuiaXmlWriterFactory::NewSolicitacaoCancelaGuiaXmlWriter(c, &m)->AsXML());
    }
    }
    // Each case returns, so this is reached only by a value without a case. With no default label,
    // a compiler that checks switches can point out a new enumerator left unhandled.
    return QString();
}

// The message's preview, read and bound as the viewer binds it.
struct TAberta {
    // Declared before preview, so it is destroyed after it.
    TMensagemPreview mensagem;
    std::unique_ptr<IPreviewStrategy> preview;
    // Points into preview and owns nothing. It is null when the preview is not a TBasePreview;
    // paginas then stays empty, and Titulos and Abas must not be called.
    TBasePreview *base = nullptr;
    std::vector<TqrPreparedReport> paginas;

    TAberta(const QString &xml, const QString &textoResposta = QString())
    {
        mensagem.Carrega(xml, textoResposta);
        // Has to come before setXml, which is handed Resposta(); otherwise the preview would be
        // bound to the empty document.
        if (!textoResposta.isEmpty()) resposta = std::make_unique<TDocumentoTISS>(BytesDoTexto(textoResposta));
        preview = mensagem.NewPreview();
        base = dynamic_cast<TBasePreview *>(preview.get());
        if (!base) return;
        base->setXml(mensagem.Xml(), Resposta());
        base->FillReports();
        // Empty layouts are prepared too, so paginas keeps the same positions as Titulos.
        for (TqrTemplate *l : base->Reports().Layouts()) paginas.push_back(l->Prepare());
    }
    // The answer document the dispatcher keeps.
    const TDocumentoTISS &Resposta()
    {
        // One empty document shared by every TAberta without an answer; being static, a reference
        // to it outlives any of them.
        static TDocumentoTISS vazio;
        return resposta ? *resposta : vazio;
    }
    QStringList Titulos() const
    {
        QStringList t;
        for (TqrTemplate *l : base->Reports().Layouts()) t << l->ReportTitle;
        return t;
    }
    // The tabs the viewer shows: the layouts that are not empty.
    QStringList Abas() const
    {
        QStringList t;
        for (TqrTemplate *l : base->Reports().Layouts())
            if (!l->isEmpty()) t << l->ReportTitle;
        return t;
    }
    // The index counts all layouts, as in Titulos, not the tabs of Abas. With layouts A, B and C
    // where B is empty, Abas gives A and C, but C is still Pdf(2). An index out of range, negative
    // ones included, throws from at().
    pdf_lido::TPdfLido Pdf(int i, const QString &foto = QString()) const { return pdf_lido::Exporta(paginas.at(size_t(i)), foto); }
    std::unique_ptr<TDocumentoTISS> resposta;
};

} // namespace mensagens_visualizador
