// Every answer type reads alike whatever layout a third party gives it:
// another prefix, the default namespace, CRLF line ends and indentation, or
// one line with xsi:schemaLocation (as the fixtures are written).

#include "RespostasFixture.h"
#include "tiss/readers/uDemonstrativoAnaliseContaXMLReader.h"
#include "tiss/readers/uDemonstrativoPagamentoXMLReader.h"
#include "tiss/readers/uProtocoloRecebimentoXMLReader.h"
#include "tiss/readers/uRecibosXMLReader.h"
#include "tiss/readers/uRespostaSolicitacaoDecoder.h"

#include <functional>

using namespace Resposta;

// Each case pairs a message type with a body and a lambda that decodes it and joins a few fields.
// The loop reads the base text, then three rewritten layouts of it, and wants the same joined
// string from each. Many of the fields come from a second or later list entry, so a lost or
// reordered entry changes the string.
TEST(RespostasLayouts, CadaTipoLidoIgualSobQualquerPrefixoENamespacePadrao)
{
    const int v = 430;
    const struct {
        const char *tipo;
        QString corpo;
        // The lambda builds its own model on each call, so nothing from one layout can leak into
        // the next. The indexes it uses need the fixture body to hold at least that many entries.
        std::function<QString(const TDocumentoTISS &)> ler;   // a few fields, joined
    } casos[] = {
        {"RESPOSTA_SOLICITACAO", E("autorizacaoServicos", AutorizacaoOdonto(v)),
         [](const TDocumentoTISS &d) {
             TAutorizacao a;
             TRespostaSolicitacaoServicoOdontoDecoder(d, &a).Decode();
             return a.Senha + a.ProcedimentosAutorizados[1]->CodRegiao + a.ProcedimentosAutorizados[0]->Glosas[1]->Codigo;
         }},
        {"STATUS_AUTORIZACAO", E("situacaoAutorizacao", AutorizacaoInternacao(v)),
         [](const TDocumentoTISS &d) {
             TAutorizacao a;
             TSituacaoAutorizacaoInternacaoDecoder(d, &a).Decode();
             return a.Beneficiario.Nome + a.AcomodacaoAutorizada + a.Glosas[1]->Codigo;
         }},
        {"PROTOCOLO_RECEBIMENTO", ProtocoloRecebimento(v, true),
         [](const TDocumentoTISS &d) {
             TProtocoloRecebimentoOdonto p;
             TProtocoloRecebimentoOdontoDecoder(d, &p).Decode();
             return p.Numero + p.Guias[2]->NumeroGuiaPrestador + p.Guias[0]->Procedimentos[0]->Glosas[1]->Codigo;
         }},
        {"SITUACAO_PROTOCOLO", SituacaoProtocolo(v, false),
         [](const TDocumentoTISS &d) {
             TProtocoloRecebimentoMedico p;
             TSituacaoProtocoloMedicoDecoder(d, &p).Decode();
             return p.ValorTotalPagar.toPlain(2) + p.Guias[1]->NumeroGuiaPrestador + p.Guias[0]->Procedimentos[0]->ViaAcesso;
         }},
        {"SITUACAO_ELEGIBILIDADE", RespostaElegibilidade(v),
         [](const TDocumentoTISS &d) {
             TRespostaElegibilidade r;
             TRespostaElegibilidadeDecoder(d, &r).Decode();
             return r.Beneficiario.Nome + r.MotivosNegacao[1]->Codigo;
         }},
        {"RECIBO_COMUNICACAO", ReciboComunicacao(v),
         [](const TDocumentoTISS &d) {
             TReciboComunicacao r;
             TReciboComunicacaoDecoder(d, &r).Decode();
             return r.Beneficiario.Nome + r.TipoEvento + QString::number(r.MotivoEncerramento);
         }},
        {"PROTOCOLO_RECEBIMENTO_ANEXO", ProtocoloRecebimentoAnexo(v, AnexoQuimio(v, "anexoQuimio")),
         [](const TDocumentoTISS &d) {
             TProtocoloRecebimentoAnexo p;
             TProtocoloRecebimentoAnexoDecoder(d, &p).Decode();
             return p.NumeroProtocolo + p.AnexoQuimio.Diagnostico.join(u',') + p.AnexoQuimio.Beneficiario.Sexo;
         }},
        {"DEMONSTRATIVO_PAGAMENTO", DemonstrativoPagamento(v, PagamentoPorData(v, "2026-02-05")),
         [](const TDocumentoTISS &d) {
             TDemonstrativoPagamento p;
             TDemonstrativoPagamentoDecoder(d, &p).Decode();
             return p.Numero + p.Pagamentos[0]->Protocolos[1]->Numero + p.TotalLiberado.toPlain(2);
         }},
        {"DEMONSTRATIVO_ODONTOLOGIA", DemonstrativoOdonto(v),
         [](const TDocumentoTISS &d) {
             TDemonstrativoPagamento p;
             TDemonstrativoPagamentoOdontoDecoder(d, &p).Decode();
             return p.Numero + p.Pagamentos[1]->Protocolos[0]->Guias[0]->ItensGuia[0]->Glosas[2]->Codigo;
         }},
        {"DEMONSTRATIVO_ANALISE_CONTA", E("demonstrativosRetorno", DemonstrativoAnalise(v, "D1") + DemonstrativoAnalise(v, "D2")),
         [](const TDocumentoTISS &d) {
             TDemonsTrativoAnaliseContaList l;
             TDemonstrativoAnaliseContaDecoder(d, &l).Decode();
             // Taking the number from entry 1 and the quantity from entry 0 means both statements
             // of the body must have reached the list.
             return l[1]->Numero + l[0]->Protocolos[0]->Guias[0]->ItensGuia[0]->QuantidadePaga.toPlain(4);
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        const QString base = MensagemOperadora(v, c.tipo, c.corpo);
        QString tiss = base;
        // Two replacements are needed because the declaration reads "xmlns:ans=", which holds no
        // "ans:" and is left alone by the first one.
        tiss.replace("ans:", "tiss:").replace("xmlns:ans=", "xmlns:tiss=");
        QString padrao = base;
        // Opening and closing tags are replaced apart, since "</ans:" does not contain "<ans:".
        // The declaration loses its prefix too, so the bare names stay in the same namespace.
        padrao.replace("<ans:", "<").replace("</ans:", "</").replace("xmlns:ans=", "xmlns=");
        QString crlf = base;
        // Only places where two tags touch get the line break, so text between an opening and a
        // closing tag keeps its value.
        crlf.replace("><", ">\r\n    <");
        // The expected string is itself a reading, so this test proves that the layouts agree, not
        // that the values are right. The check for an empty string stops four empty readings from
        // passing as equal.
        const QString esperado = c.ler(*DocumentoDe(base));
        EXPECT_FALSE(esperado.isEmpty());
        for (const QString &xml : {tiss, padrao, crlf}) {
            // The rewritten text must still satisfy the schema. Otherwise a difference in the next
            // check could come from a broken rewrite instead of the reader.
            EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(v)), QString());
            EXPECT_EQ(c.ler(*DocumentoDe(xml)), esperado);
        }
    }
}
