/*
 * Supplies tests with filled request models, with complete messages and with small searches over
 * the resulting text. A test fills a model through a Preencher function, hands it with a Contexto
 * to a writer, puts the body in an encoder and gets the message from Envelope. The models share
 * the values of Prestador and Beneficiario, so the same provider and patient appear across request
 * types. The TTipo functions tie each request to its label, transaction and body element, and a
 * new type has to be added to each of them.
 */
#pragma once
// Request models filled the way the request screens fill them: every free
// text, card, guide and protocol number carries "&" and "<", names carry
// accents.

#include "tiss/model/uComunicacaoInternacao.h"
#include "tiss/model/uDocumento.h"
#include "tiss/model/uOrigemDestino.h"
#include "tiss/model/uStrategyContext.h"
#include "tiss/model/uSolicitacaoCancelaGuia.h"
#include "tiss/model/uSolicitacaoDemonstrativoRetorno.h"
#include "tiss/model/uSolicitacaoStatusAutorizacao.h"
#include "tiss/model/uSolicitacaoStatusRecursoGlosa.h"
#include "tiss/model/uStatusProtocolo.h"
#include "tiss/model/uVerificaElegibilidade.h"
#include "tiss/writers/uBaseEncoder.h"

#include <QList>
#include <QString>

namespace SolicitacoesTeste {

// A writer's context in one version.
inline TStrategyContext Contexto(int versao)
{
    // Only the version is set; the rest of the context keeps its defaults. Versions are plain
    // integers, such as 430 for 4.03.00.
    TStrategyContext c;
    c.FVersao = versao;
    return c;
}

// The message of an encoder, from provider 4068 to insurer 5711.
inline QString Envelope(TMensagemTISSEncoder &e)
{
    // The encoder stores pointers to these two objects, so they are static and stay valid after
    // the return. All calls share them, and each call sets the same values again.
    static TOrigemDestino origem, destino;
    origem.CodigoNaOperadora = QStringLiteral("4068");
    destino.RegistroANS = 5711;
    e.Sequencia = 1;
    e.Origem = &origem;
    e.Destino = &destino;
    return e.GetMensagem();
}

// The request types, one per message.
enum class TTipo { Elegibilidade, Comunicacao, StatusProtocolo, StatusAutorizacao, StatusRecurso, Pagamento, Analise, Cancelamento, Documento };

inline const QList<TTipo> &Tipos()
{
    // Kept by hand in the order of the enum. A type missing here is skipped by any test that loops
    // over the list.
    static const QList<TTipo> t = {TTipo::Elegibilidade, TTipo::Comunicacao, TTipo::StatusProtocolo, TTipo::StatusAutorizacao,
                                   TTipo::StatusRecurso, TTipo::Pagamento, TTipo::Analise, TTipo::Cancelamento, TTipo::Documento};
    return t;
}

inline QString Nome(TTipo t)
{
    // Payment and analysis get separate labels here, although they share transaction and element
    // below. A value outside the enum falls through to an empty string.
    switch (t) {
    case TTipo::Elegibilidade: return QStringLiteral("elegibilidade");
    case TTipo::Comunicacao: return QStringLiteral("comunicacao");
    case TTipo::StatusProtocolo: return QStringLiteral("status-protocolo");
    case TTipo::StatusAutorizacao: return QStringLiteral("status-autorizacao");
    case TTipo::StatusRecurso: return QStringLiteral("status-recurso");
    case TTipo::Pagamento: return QStringLiteral("demonstrativo-pagamento");
    case TTipo::Analise: return QStringLiteral("demonstrativo-analise");
    case TTipo::Cancelamento: return QStringLiteral("cancelamento");
    case TTipo::Documento: return QStringLiteral("documento");
    }
    return {};
}

// tipoTransacao and the body element of each type.
inline QString Transacao(TTipo t)
{
    switch (t) {
    case TTipo::Elegibilidade: return QStringLiteral("VERIFICA_ELEGIBILIDADE");
    case TTipo::Comunicacao: return QStringLiteral("COMUNICACAO_BENEFICIARIO");
    case TTipo::StatusProtocolo: return QStringLiteral("SOLIC_STATUS_PROTOCOLO");
    case TTipo::StatusAutorizacao: return QStringLiteral("SOLICITA_STATUS_AUTORIZACAO");
    case TTipo::StatusRecurso: return QStringLiteral("SOLIC_STATUS_RECURSO_GLOSA");
    // Two types give the same name, so a transaction alone does not tell which TTipo it came from.
    case TTipo::Pagamento:
    case TTipo::Analise: return QStringLiteral("SOLIC_DEMONSTRATIVO_RETORNO");
    case TTipo::Cancelamento: return QStringLiteral("CANCELA_GUIA");
    case TTipo::Documento: return QStringLiteral("ENVIO_DOCUMENTO");
    }
    return {};
}

inline QString Elemento(TTipo t)
{
    switch (t) {
    case TTipo::Elegibilidade: return QStringLiteral("verificaElegibilidade");
    case TTipo::Comunicacao: return QStringLiteral("comunicacaoInternacao");
    case TTipo::StatusProtocolo: return QStringLiteral("solicitacaoStatusProtocolo");
    case TTipo::StatusAutorizacao: return QStringLiteral("solicitaStatusAutorizacao");
    case TTipo::StatusRecurso: return QStringLiteral("solicitacaoStatusRecursoGlosa");
    case TTipo::Pagamento:
    case TTipo::Analise: return QStringLiteral("solicitacaoDemonstrativoRetorno");
    case TTipo::Cancelamento: return QStringLiteral("cancelaGuia");
    case TTipo::Documento: return QStringLiteral("envioDocumentos");
    }
    return {};
}

// The text of the first element named ans:<tag>, or "<none>".
inline QString TextoDoElemento(const QString &xml, const QString &tag)
{
    const QString a = QStringLiteral("<ans:") + tag + u'>';
    const int i = xml.indexOf(a);
    if (i < 0) return QStringLiteral("<none>");
    const int j = xml.indexOf(QStringLiteral("</ans:") + tag + u'>', i);
    return xml.mid(i + a.size(), j - i - a.size());
}

inline int Ocorrencias(const QString &xml, const QString &elemento)
{
    // The closing ">" in the pattern keeps a longer name that begins with the same letters from
    // being counted. Closing tags and tags with attributes are not counted either.
    return xml.count(QStringLiteral("<ans:") + elemento + u'>');
}

inline TPrestadorServico Prestador()
{
    TPrestadorServico p;
    // Code, CNPJ and name are all filled, so the writer decides which of them goes into the
    // message.
    p.CodigoOperadora = QStringLiteral("4068&<1");
    p.CNPJ = QStringLiteral("11222333000181");
    p.Nome = QStringLiteral("Clínica São José & <Filhos>");
    return p;
}

inline TBeneficiario Beneficiario()
{
    TBeneficiario b;
    b.NumeroCarteira = QStringLiteral("0012&<345");
    b.AtendimentoRN = QStringLiteral("N");
    b.Nome = QStringLiteral("Inês Conceição & <Ávila>");
    b.NumeroCNS = QStringLiteral("123456789012345");
    b.TipoIdentificador = 1;
    // The identifier is a byte array, not text, so the string is encoded explicitly.
    b.Identificador = QStringLiteral("ID&<7").toUtf8();
    b.ValidadeCarteira = QDate(2027, 12, 31);
    return b;
}

inline void Preencher(TVerificaElegibilidade &m)
{
    m.Prestador = Prestador();
    m.Beneficiario = Beneficiario();
    // The writers leave these two fields out, and the second value is a marker that would be easy
    // to spot in a message.
    m.AusenciaCodigoValidacao = 1;
    m.CodigoValidacao = QStringLiteral("NAO-ESCRITO");
}

// A discharge (reason 12).
inline void Preencher(TComunicacaoInternacao &m)
{
    m.Beneficiario = Beneficiario();
    m.DataEvento = QDate(2026, 11, 20);
    m.TipoEvento = QStringLiteral("A");
    m.MotivoEncerramento = 12;
    m.TipoInternacao = 2;
}

inline void Preencher(TStatusProtocolo &m)
{
    m.Prestador = Prestador();
    m.Protocolo = QStringLiteral("P&<123");
}

inline void Preencher(TSolicitacaoStatusAutorizacao &m)
{
    // The same insurer number that Envelope uses for the destination.
    m.Operadora.RegistroANS = 5711;
    m.Prestador = Prestador();
    m.Beneficiario = Beneficiario();
    m.NumeroGuiaPrestador = QStringLiteral("G&<2026-1");
}

inline void Preencher(TSolicitacaoStatusRecursoGlosa &m)
{
    m.Prestador = Prestador();
    m.NumeroProtocolo = QStringLiteral("R&<77");
}

// By competence.
inline void PreencherPagamento(TSolicitacaoDemonstrativoRetorno &m)
{
    m.Prestador = Prestador();
    m.DataSolicitacao = QDate(2026, 12, 1);
    m.Tipo = 1;
    m.Competencia = QStringLiteral("202405");
}

inline void PreencherAnalise(TSolicitacaoDemonstrativoRetorno &m)
{
    // Tipo is left untouched here, unlike in PreencherPagamento, so a new model keeps its default.
    m.Prestador = Prestador();
    m.DataSolicitacao = QDate(2026, 12, 1);
    m.Protocolos = QStringList{QStringLiteral("12"), QStringLiteral("34&<")};
}

// Two guides, the request of type 2.
inline void Preencher(TSolicitacaoCancelaGuia &m)
{
    m.TipoGuia = QStringLiteral("2");
    m.Prestador = Prestador();
    m.Protocolo = QStringLiteral("P&<9");
    // Add appends and nothing is cleared first, so filling the same model twice gives four guides.
    TGuiaCancelamento *a = m.GuiasCancelamento.Add();
    a->TipoGuia = QStringLiteral("1");
    a->NumeroGuiaPrestador = QStringLiteral("G&<1");
    a->NumeroGuiaOperadora = QStringLiteral("OP&<1");
    a->Protocolo = QStringLiteral("PR&<1");
    // This guide has only its type and the provider's number, so the optional fields are covered
    // both filled and empty.
    TGuiaCancelamento *b = m.GuiasCancelamento.Add();
    b->TipoGuia = QStringLiteral("2");
    b->NumeroGuiaPrestador = QStringLiteral("G&<2");
}

// Format 3, type 12.
inline void Preencher(uDocumento::TDocumento &m)
{
    // Each number has its own letter and digit, so two fields swapped by a writer would show up in
    // the text.
    m.NumeroLote = QStringLiteral("L&<5");
    m.NumeroProtocolo = QStringLiteral("P&<6");
    m.NumeroGuiaPrestador = QStringLiteral("G&<7");
    m.NumeroGuiaOperadora = QStringLiteral("O&<8");
    m.TipoGuia = 2;
    m.Numero = QStringLiteral("DOC&<1");
    m.Sequencial = 0;
    m.Formato = 3;
    m.Tipo = 12;
    m.Conteudo = QStringLiteral("JVBERi0xLjQK");
    m.Observacao = QStringLiteral("Laudo & <anexo> de ação");
}

} // namespace SolicitacoesTeste
