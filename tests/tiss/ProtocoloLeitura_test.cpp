// Reading the lot receipt protocol (PROTOCOLO_RECEBIMENTO) and the protocol
// status (SITUACAO_PROTOCOLO), medical and dental, in every version, with
// their error answers.

#include "RespostasFixture.h"
#include "tiss/readers/uErrosLeitura.h"
#include "tiss/readers/uIdentificadorMensagem.h"
#include "tiss/readers/uProtocoloRecebimentoXMLReader.h"

namespace {

using namespace Resposta;

// TDecoder appears in no parameter, so callers name it in angle brackets while TModelo is deduced.
// The decoder is a temporary that ends with this statement, and the result stays in m.
template <typename TDecoder, typename TModelo>
void Decodificar(const TDocumentoTISS &doc, TModelo &m)
{
    TDecoder(doc, &m).Decode();
}

// Shared by the medical and dental checks. A template fits because only the member names must
// agree: Glosas and Procedimentos may hold different item types for the two kinds. The counts are
// asserted before indexing, so a short list ends this helper instead of being read past its end.
template <typename TGuia>
void ConferirGuiaComum(const TGuia &g, const char *numero)
{
    EXPECT_EQ(g.NumeroGuiaPrestador, numero);
    EXPECT_EQ(g.NumeroGuiaOperadora, "OP-9");
    // The three amounts are consistent with one another: 100 requested less 20 disallowed leaves
    // 80 paid.
    EXPECT_EQ(g.ValorSolicitado, Currency::fromUnits(100));
    EXPECT_EQ(g.ValorGlosa, Currency::fromUnits(20));
    EXPECT_EQ(g.ValorPago, Currency::fromUnits(80));
    ASSERT_EQ(g.Glosas.Count(), 1);
    EXPECT_EQ(g.Glosas[0]->Codigo, "1001");
    EXPECT_EQ(g.Glosas[0]->Descricao, "CARTEIRA");
    ASSERT_EQ(g.Procedimentos.Count(), 1);
    const auto &i = *g.Procedimentos[0];
    // The item has its own disallowed value, 5, and its own two codes. They are distinct from the
    // guide's 20 and its single code 1001, so reading one level into the other shows up here.
    EXPECT_EQ(i.ValorGlosa, Currency::fromUnits(5));
    ASSERT_EQ(i.Glosas.Count(), 2);
    EXPECT_EQ(i.Glosas[0]->Codigo, "1801");
    EXPECT_EQ(i.Glosas[1]->Codigo, "1802");
}

// The version is passed as a number, 4.00.00 being 400. It decides which fields are expected to be
// filled and which must keep their defaults because that version's message does not carry them.
void ConferirGuiaMedica(const TGuiaProtocoloRecebimentoMedico &g, const char *numero, int v)
{
    ConferirGuiaComum(g, numero);
    EXPECT_EQ(g.Beneficiario.NumeroCarteira, "0001234500");
    // From 400 on the beneficiary is expected without a name, so the field must stay empty.
    EXPECT_EQ(g.Beneficiario.Nome, v < 400 ? "MARIA DA SILVA" : "");
    EXPECT_EQ(g.DataRealizacao, QDate(2026, 2, 10));
    const TItemDespesa &i = *g.Procedimentos[0];
    // Below 340 no sequence number is expected and the field stays 0. At 430 both this and
    // CentroConsumo are filled.
    EXPECT_EQ(i.Sequencia, v >= 340 ? 1 : 0);
    EXPECT_EQ(i.DataExecucao, QDate(2026, 2, 10));
    EXPECT_EQ(i.HoraIni, QTime(8, 0));
    EXPECT_EQ(i.HoraFim, QTime(9, 30));
    EXPECT_EQ(i.Procedimento.Codigo, "10101012");
    EXPECT_EQ(i.UnidadeMedida, "036");
    // The quantity is fractional and held as Currency. With the unit value of 10 it agrees with
    // the total below: 1.5 x 10 = 15.
    EXPECT_EQ(i.QuantidadeExecutada, Currency::parse("1.5").value());
    EXPECT_EQ(i.ViaAcesso, "M");
    EXPECT_EQ(i.TecnicaUtilizada, "R");
    EXPECT_EQ(i.ValorUnitario, Currency::fromUnits(10));
    EXPECT_EQ(i.ValorTotal, Currency::fromUnits(15));
    EXPECT_EQ(i.CentroConsumo, v >= 430 ? 2 : 0);
    EXPECT_EQ(i.ReducaoAcrescimo, Currency::fromUnits(1));
    // The items belong in Procedimentos, so this second list must stay empty.
    EXPECT_EQ(g.Despesas.Count(), 0);
}

// Dental counterpart of ConferirGuiaMedica, with the same 400 and 340 thresholds. The executed
// quantity is compared as a whole number here, while QuantidadeUS keeps the fraction 1.5.
void ConferirGuiaOdonto(const TGuiaProtocoloRecebimentoOdonto &g, const char *numero, int v)
{
    ConferirGuiaComum(g, numero);
    EXPECT_EQ(g.Beneficiario.NumeroCarteira, "0009990000");
    EXPECT_EQ(g.Beneficiario.Nome, v < 400 ? "JOAO DENTE" : "");
    const TItemGuiaOdonto &i = *g.Procedimentos[0];
    EXPECT_EQ(i.Sequencia, v >= 340 ? 1 : 0);
    EXPECT_EQ(i.Procedimento.Codigo, "81000065");
    EXPECT_EQ(i.CodDente, "11");
    EXPECT_EQ(i.Face, "O");
    EXPECT_EQ(i.QuantidadeExecutada, 1);
    EXPECT_EQ(i.QuantidadeUS, Currency::parse("1.5").value());
    EXPECT_EQ(i.ValorProcedimento, Currency::fromUnits(40));
    EXPECT_TRUE(i.Autorizado);
    EXPECT_EQ(i.DataExecucao, QDate(2026, 2, 11));
}

// Works for the receipt and the status decoders alike, since both fill the same medical and dental
// models.
template <typename TProtocolo>
void ConferirPrestador(const TProtocolo &p, int v)
{
    EXPECT_EQ(p.RegistroANS, 5711);
    EXPECT_EQ(p.Prestador.CodigoOperadora, "4068");
    EXPECT_EQ(p.Prestador.Nome, v < 400 ? "CLINICA BOA VISTA" : "");
}

} // namespace

TEST(ProtocoloLeitura, RecebimentoMedicoEOdontologicoEmCadaVersao)
{
    for (const int v : VersoesTISS()) {
        SCOPED_TRACE(v);
        const auto med = MENSAGEM_VALIDA(MensagemOperadora(v, "PROTOCOLO_RECEBIMENTO", ProtocoloRecebimento(v, false)), v);
        // The identifier is checked on the document itself, before decoding, because it tells a
        // medical receipt from a dental one by content: the message type string is the same for
        // both.
        EXPECT_EQ(TIdentificadorMensagem::TipoProtocoloRecebimento(*med), TTipoProtocoloRecebimento::tprMedico);
        TProtocoloRecebimentoMedico m;
        Decodificar<TProtocoloRecebimentoMedicoDecoder>(*med, m);
        ConferirPrestador(m, v);
        EXPECT_EQ(m.NumeroLote, "123456789012");
        EXPECT_EQ(m.DataEnvioLote, QDate(2026, 2, 20));
        // Eleven digits: a number no 32-bit read holds, kept as written.
        EXPECT_EQ(m.Numero, "12345678901");
        // Consistent with three guides like the one checked below: 3 x 100 requested and 3 x 20
        // disallowed.
        EXPECT_EQ(m.ValorTotalSolicitado, Currency::fromUnits(300));
        EXPECT_EQ(m.ValorTotalGlosa, Currency::fromUnits(60));
        ASSERT_EQ(m.Glosas.Count(), 2);
        EXPECT_EQ(m.Glosas[0]->Codigo, "1301");
        EXPECT_EQ(m.Glosas[1]->Descricao, "CARTEIRA");
        ASSERT_EQ(m.Guias.Count(), 3);
        ConferirGuiaMedica(*m.Guias[0], "GP1", v);
        // Checking the last guide's number as well as the first guide's contents shows that
        // document order is kept.
        EXPECT_EQ(m.Guias[2]->NumeroGuiaPrestador, "GP3");

        const auto odo = MENSAGEM_VALIDA(MensagemOperadora(v, "PROTOCOLO_RECEBIMENTO", ProtocoloRecebimento(v, true)), v);
        EXPECT_EQ(TIdentificadorMensagem::TipoProtocoloRecebimento(*odo), TTipoProtocoloRecebimento::tprOdonto);
        TProtocoloRecebimentoOdonto o;
        Decodificar<TProtocoloRecebimentoOdontoDecoder>(*odo, o);
        ConferirPrestador(o, v);
        EXPECT_EQ(o.Numero, "12345678901");
        ASSERT_EQ(o.Guias.Count(), 3);
        // The middle guide is compared in full here, where the medical half took the first.
        ConferirGuiaOdonto(*o.Guias[1], "GP2", v);

        // Read twice into the same model: the guides of the second read only.
        Decodificar<TProtocoloRecebimentoOdontoDecoder>(*odo, o);
        EXPECT_EQ(o.Guias.Count(), 3);
    }
}

// The status decoders fill the same models as the receipt decoders, but also set Status and
// ValorTotalPagar. In this message the totals belong to the lot.
TEST(ProtocoloLeitura, SituacaoMedicaEOdontologicaEmCadaVersao)
{
    for (const int v : VersoesTISS()) {
        SCOPED_TRACE(v);
        const auto med = MENSAGEM_VALIDA(MensagemOperadora(v, "SITUACAO_PROTOCOLO", SituacaoProtocolo(v, false)), v);
        TProtocoloRecebimentoMedico m;
        Decodificar<TSituacaoProtocoloMedicoDecoder>(*med, m);
        ConferirPrestador(m, v);
        EXPECT_EQ(m.Status, 3);
        EXPECT_EQ(m.Numero, "12345678901");
        EXPECT_EQ(m.NumeroLote, "LOTE-77");
        EXPECT_EQ(m.DataEnvioLote, QDate(2026, 2, 20));
        // These match a single guide's amounts although three guides follow, so the totals must be
        // taken from the message and not summed over the guides.
        EXPECT_EQ(m.ValorTotalSolicitado, Currency::fromUnits(100));
        EXPECT_EQ(m.ValorTotalPagar, Currency::fromUnits(80));
        EXPECT_EQ(m.ValorTotalGlosa, Currency::fromUnits(20));
        // The codes found on the guides and items must not leak into the protocol's own list.
        EXPECT_EQ(m.Glosas.Count(), 0);
        ASSERT_EQ(m.Guias.Count(), 3);
        ConferirGuiaMedica(*m.Guias[0], "GS1", v);
        EXPECT_EQ(m.Guias[2]->NumeroGuiaPrestador, "GS3");

        const auto odo = MENSAGEM_VALIDA(MensagemOperadora(v, "SITUACAO_PROTOCOLO", SituacaoProtocolo(v, true)), v);
        TProtocoloRecebimentoOdonto o;
        Decodificar<TSituacaoProtocoloOdontoDecoder>(*odo, o);
        ASSERT_EQ(o.Guias.Count(), 3);
        ConferirGuiaOdonto(*o.Guias[2], "GS3", v);
    }
}

// An error can replace the whole answer (tprErro) or, in a status message, sit deeper inside the
// protocol (tprErro2). Whatever the depth, both the medical and the dental decoder must deliver
// the same code and text.
TEST(ProtocoloLeitura, RespostasDeErroDoRecebimentoEDaSituacao)
{
    for (const int v : {320, 350, 430}) {
        SCOPED_TRACE(v);
        const struct {
            const char *tipo;
            QString corpo;
            TTipoProtocoloRecebimento tipoLido;
        } casos[] = {
            {"PROTOCOLO_RECEBIMENTO", E("recebimentoLote", Erro()), TTipoProtocoloRecebimento::tprErro},
            {"SITUACAO_PROTOCOLO", E("situacaoProtocolo", Erro()), TTipoProtocoloRecebimento::tprErro},
            {"SITUACAO_PROTOCOLO", SituacaoProtocolo(v, false, Erro()), TTipoProtocoloRecebimento::tprErro2},
        };
        for (const auto &c : casos) {
            const auto doc = MENSAGEM_VALIDA(MensagemOperadora(v, c.tipo, c.corpo), v);
            TProtocoloRecebimentoMedico m;
            TProtocoloRecebimentoOdonto o;
            // strcmp compares the characters; comparing the pointers would depend on whether equal
            // literals share storage.
            if (std::strcmp(c.tipo, "PROTOCOLO_RECEBIMENTO") == 0) {
                EXPECT_EQ(TIdentificadorMensagem::TipoProtocoloRecebimento(*doc), c.tipoLido);
                Decodificar<TProtocoloRecebimentoMedicoDecoder>(*doc, m);
                Decodificar<TProtocoloRecebimentoOdontoDecoder>(*doc, o);
            } else {
                EXPECT_EQ(TIdentificadorMensagem::TipoSituacaoProtocolo(*doc), c.tipoLido);
                Decodificar<TSituacaoProtocoloMedicoDecoder>(*doc, m);
                Decodificar<TSituacaoProtocoloOdontoDecoder>(*doc, o);
            }
            // The casts give both addresses one type, which the braced list needs for its element
            // type to be deduced. The error and the number are then checked through the common
            // base.
            for (const TProtocoloRecebimento *p : {static_cast<TProtocoloRecebimento *>(&m), static_cast<TProtocoloRecebimento *>(&o)}) {
                EXPECT_EQ(p->MensagemErro.Codigo, "1001");
                EXPECT_EQ(p->MensagemErro.Descricao, "NUMERO DA CARTEIRA INVALIDO");
                EXPECT_TRUE(p->Numero.isEmpty());
            }
        }
    }
}

// Edits a good message by text replacement, then checks what the model holds whether decoding
// finishes or throws. Only some absences are errors: a missing status reads as 0 and missing
// guides as an empty list, while a missing valorTotalLote, lote or detalheProtocolo raises
// EElementoAusente.
TEST(ProtocoloLeitura, CasosDeBordaDaSituacaoEDoRecebimento)
{
    const int v = 430;
    const struct {
        const char *caso;
        bool recebimento;
        // Search text such as "valorTotalLote>" leaves out the opening bracket, so it matches the
        // start and end tags together and the XML stays well formed after the rename.
        const char *de, *para;
        // These values also pin the reading order. Without valorTotalLote the status is already 3
        // but no guide has been added; without lote even the status is still 0.
        int guias, status;
        const char *ausente;   // the missing element's path, or nullptr
    } casos[] = {
        {"completo", false, "", "", 3, 3, nullptr},
        {"sem statusProtocolo", false, "<ans:statusProtocolo>3</ans:statusProtocolo>", "", 3, 0, nullptr},
        {"grupos sem guias", false, "ans:guias>", "ans:guia>", 0, 3, nullptr},
        {"sem valorTotalLote", false, "valorTotalLote>", "valorTotal>", 0, 3,
         "ans:mensagemTISS/ans:operadoraParaPrestador/ans:situacaoProtocolo/ans:situacaoDoProtocolo/ans:lote/"
         "ans:detalheLote/ans:valorTotalLote"},
        {"sem lote", false, "ans:lote>", "ans:lotes>", 0, 0,
         "ans:mensagemTISS/ans:operadoraParaPrestador/ans:situacaoProtocolo/ans:situacaoDoProtocolo/ans:lote"},
        {"protocolo completo", true, "", "", 3, 0, nullptr},
        {"sem detalheProtocolo", true, "detalheProtocolo>", "detalhe>", 0, 0,
         "ans:mensagemTISS/ans:operadoraParaPrestador/ans:recebimentoLote/ans:protocoloRecebimento/ans:detalheProtocolo"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QString corpo = c.recebimento ? ProtocoloRecebimento(v, false) : SituacaoProtocolo(v, false);
        // An empty search text means the message is used unchanged, as the baseline for its kind.
        if (*c.de) corpo.replace(QLatin1String(c.de), QLatin1String(c.para));
        const auto doc = DocumentoDe(MensagemOperadora(v, c.recebimento ? "PROTOCOLO_RECEBIMENTO" : "SITUACAO_PROTOCOLO", corpo));
        // What the model held before is gone whatever the outcome.
        TProtocoloRecebimentoMedico m;
        m.Glosas.Add();
        m.Guias.Add();
        m.Numero = "VELHO";
        try {
            if (c.recebimento) TProtocoloRecebimentoMedicoDecoder(*doc, &m).Decode();
            else TSituacaoProtocoloMedicoDecoder(*doc, &m).Decode();
            // Reached only when Decode returned normally, so a row that names a missing element
            // fails here if nothing was thrown.
            EXPECT_EQ(c.ausente, nullptr);
        } catch (const EElementoAusente &e) {
            // An unexpected exception stops the test here, printing the path it carried, before
            // the null pointer could be used in the comparison below.
            ASSERT_NE(c.ausente, nullptr) << e.Caminho().toStdString();
            EXPECT_EQ(e.Caminho(), c.ausente);
        }
        EXPECT_EQ(m.Guias.Count(), c.guias);
        EXPECT_EQ(m.Status, c.status);
        // Compared with the old value only, because the new one may be empty or filled depending
        // on how far the read got.
        EXPECT_NE(m.Numero, "VELHO");
        // The receipt message brings protocol-level codes of its own, so only for the status must
        // the list end up empty.
        if (!c.recebimento) {
            EXPECT_EQ(m.Glosas.Count(), 0);
        }
    }
}

TEST(ProtocoloLeitura, SemModeloDizOCampo)
{
    const auto doc = DocumentoDe(MensagemOperadora(430, "SITUACAO_PROTOCOLO", SituacaoProtocolo(430, false)));
    // Returns the exception's text, or an empty string when nothing is thrown, which then fails
    // against the expected message. Construction happens inside the callable too, so a throw from
    // the constructor or from Decode is caught alike.
    const auto texto = [](auto &&decodificar) {
        try {
            decodificar();
        } catch (const EVelmorante &e) {
            return e.message();
        }
        return QString();
    };
    // The messages are compared whole, so the field name inside them is part of what must be kept.
    EXPECT_EQ(texto([&] { TSituacaoProtocoloOdontoDecoder(*doc, nullptr).Decode(); }),
              "System Error: FSituacaoProtocoloMedico not assigned");
    EXPECT_EQ(texto([&] { TProtocoloRecebimentoMedicoDecoder(*doc, nullptr).Decode(); }),
              "System Error: FProtocoloRecebimento not assigned");
}
