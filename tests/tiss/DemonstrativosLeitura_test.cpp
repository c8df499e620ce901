// Reading the payment statements (DEMONSTRATIVO_PAGAMENTO, medical;
// DEMONSTRATIVO_ODONTOLOGIA, dental) and the account analysis
// (DEMONSTRATIVO_ANALISE_CONTA) in every version, with their error answers.

#include "RespostasFixture.h"
#include "tiss/readers/uDemonstrativoAnaliseContaXMLReader.h"
#include "tiss/readers/uDemonstrativoPagamentoXMLReader.h"
#include "tiss/readers/uErrosLeitura.h"

using namespace Resposta;

namespace {
// Shortens the expected amounts that have a fractional part; whole amounts use fromUnits directly.
Currency C(const char *texto) { return Currency::parse(QString::fromLatin1(texto)).value(); }
} // namespace

// Decodes a medical statement with two payment dates and follows it down from payment to protocol
// to guide. Debits and credits exist at two levels, for one payment and for the whole statement,
// and each level has its own net total to check.
TEST(DemonstrativosLeitura, PagamentoMedicoEmCadaVersao)
{
    for (const int v : VersoesTISS()) {
        SCOPED_TRACE(v);
        const auto doc = MENSAGEM_VALIDA(
            MensagemOperadora(v, "DEMONSTRATIVO_PAGAMENTO",
                              DemonstrativoPagamento(v, PagamentoPorData(v, "2026-02-05") + PagamentoPorData(v, "2026-02-12"))),
            v);
        TDemonstrativoPagamento d;
        TDemonstrativoPagamentoDecoder(*doc, &d).Decode();
        EXPECT_EQ(d.Origem.RegistroANS, 5711);
        // Twenty digits: kept as the insurer wrote it.
        EXPECT_EQ(d.Numero, "00000012345678901234");
        EXPECT_EQ(d.Origem.Nome, "OPERADORA SAUDE");
        EXPECT_EQ(d.Origem.CNPJ, "12345678000190");
        EXPECT_EQ(d.DataEmissao, QDate(2026, 2, 28));
        EXPECT_EQ(d.Contratado.CodigoOperadora, "4068");
        EXPECT_EQ(d.Contratado.CNES, "7654321");
        // Two payments must be there before they are indexed, and the dates below show that they
        // keep the message's order.
        ASSERT_EQ(d.Pagamentos.Count(), 2);
        const TPagamento &p = *d.Pagamentos[0];
        EXPECT_EQ(p.Data, QDate(2026, 2, 5));
        EXPECT_EQ(d.Pagamentos[1]->Data, QDate(2026, 2, 12));
        EXPECT_EQ(p.Forma, 1);
        EXPECT_EQ(p.Banco, "001");
        EXPECT_EQ(p.Agencia, "1234");
        EXPECT_EQ(p.Conta, "99999-9");
        ASSERT_EQ(p.Protocolos.Count(), 2);
        const TProtocoloDemonstrativo &r = *p.Protocolos[0];
        EXPECT_EQ(r.Data, QDate(2026, 1, 15));
        // Protocol and batch numbers are text. Both have eleven digits and 12345678901 already
        // exceeds the 32-bit integer limit of 2147483647, so a plain int could not hold them.
        EXPECT_EQ(r.Numero, "12345678901");
        EXPECT_EQ(r.NumeroLotePrestador, "98765432101");
        EXPECT_EQ(p.Protocolos[1]->Numero, "P2");
        EXPECT_EQ(r.ValorInformado, Currency::fromUnits(1000));
        EXPECT_EQ(r.ValorLiberado, Currency::fromUnits(850));
        EXPECT_EQ(r.ValorGlosa, Currency::fromUnits(50));
        // Guides under a protocol are expected from version 400 on. Earlier versions must give an
        // empty list, so the first guide is read only inside the condition.
        ASSERT_EQ(r.Guias.Count(), v >= 400 ? 1 : 0);
        if (v >= 400) {
            EXPECT_EQ(r.Guias[0]->NumeroGuiaPrestador, "GL1");
            EXPECT_EQ(r.Guias[0]->Senha, "S1");
            EXPECT_EQ(r.Guias[0]->TipoPagamento, 1);
            EXPECT_EQ(r.Guias[0]->ValorLiberado, Currency::fromUnits(850));
        }
        EXPECT_EQ(p.TotalInformado, Currency::fromUnits(2000));
        EXPECT_EQ(p.TotalLiberado, Currency::fromUnits(1700));
        EXPECT_EQ(p.TotalGlosa, Currency::fromUnits(100));
        ASSERT_EQ(p.DebitosCreditos.Count(), 1);
        EXPECT_EQ(p.DebitosCreditos[0]->Tipo, 2);
        EXPECT_EQ(p.DebitosCreditos[0]->Descricao, "IMPOSTO");
        // TotalISS is worked out by the list from its entries, while TotalDebitos is a field of
        // the payment. With the single entry of 5 the two agree.
        EXPECT_EQ(p.DebitosCreditos.TotalISS(), Currency::fromUnits(5));
        EXPECT_EQ(p.TotalDebitos, Currency::fromUnits(5));
        // The payment's net is its released total less its debits: 1700 - 5 = 1695.
        EXPECT_EQ(p.TotalLiquido, Currency::fromUnits(1695));
        // The statement's gross total is 2000, the same as the first payment's, although the same
        // helper built two payments. It is the insurer's own figure, not a sum over the payments.
        // Processed less refused gives released: 1800 - 100 = 1700.
        EXPECT_EQ(d.TotalInformadoBruto, Currency::fromUnits(2000));
        EXPECT_EQ(d.TotalProcessadoBruto, Currency::fromUnits(1800));
        EXPECT_EQ(d.TotalLiberadoBruto, Currency::fromUnits(1700));
        EXPECT_EQ(d.TotalGlosaBruto, Currency::fromUnits(100));
        // Only debitosCreditosDemonstrativo children are items; the total groups beside them are not.
        ASSERT_EQ(d.DebitosCreditos.Count(), 2);
        EXPECT_EQ(d.DebitosCreditos[1]->Valor, C("2.50"));
        EXPECT_EQ(d.TotalDebitos, C("12.50"));
        EXPECT_EQ(d.TotalCreditos, Currency());
        // At statement level the debits are 12.50, so the net is 1700 - 12.50 = 1687.50. This is
        // separate from the 1695 of the first payment.
        EXPECT_EQ(d.TotalLiberado, C("1687.50"));
        EXPECT_EQ(d.Observacao, "PAGO");
        EXPECT_TRUE(d.MensagemErro.Codigo.isEmpty());
    }
}

// The dental statement fills the same model as the medical one through its own decoder, and goes
// one level deeper, down to the items of a guide. Patient shares appear in its totals at each
// level.
TEST(DemonstrativosLeitura, PagamentoOdontologicoEmCadaVersao)
{
    for (const int v : VersoesTISS()) {
        SCOPED_TRACE(v);
        const auto doc = MENSAGEM_VALIDA(MensagemOperadora(v, "DEMONSTRATIVO_ODONTOLOGIA", DemonstrativoOdonto(v)), v);
        TDemonstrativoPagamento d;
        TDemonstrativoPagamentoOdontoDecoder(*doc, &d).Decode();
        EXPECT_EQ(d.Origem.RegistroANS, 5711);
        EXPECT_EQ(d.Numero, "ODONTO123456");
        EXPECT_EQ(d.Origem.CNPJ, "12345678000190");
        // A null date is expected because the dental statement gives a period instead of an issue
        // date. Two null QDate values compare equal.
        EXPECT_EQ(d.DataEmissao, QDate());
        EXPECT_EQ(d.PeriodoInicial, QDate(2026, 1, 1));
        EXPECT_EQ(d.PeriodoFinal, QDate(2026, 1, 31));
        EXPECT_EQ(d.Contratado.CodigoOperadora, "4068");
        // From version 400 the names of the contracted party and the beneficiary are gone, but the
        // executing professional's name below is expected in each version.
        EXPECT_EQ(d.Contratado.Nome, v < 400 ? "CLINICA SORRISO" : "");
        EXPECT_EQ(d.Contratado.CNPJ, "12345678000190");
        // Only the dadosPagamentoPorData children are payments.
        ASSERT_EQ(d.Pagamentos.Count(), 2);
        const TPagamento &p = *d.Pagamentos[0];
        EXPECT_EQ(p.Data, QDate(2026, 2, 5));
        EXPECT_EQ(p.Conta, "123-4");
        EXPECT_EQ(p.TotalInformado, Currency::fromUnits(160));
        EXPECT_EQ(p.TotalFranquia, Currency::fromUnits(10));
        EXPECT_EQ(p.TotalLiberado, Currency::fromUnits(130));
        ASSERT_EQ(p.DebitosCreditos.Count(), 1);
        // The released 130 less the payment's debit gives 127, so the debit is 3.
        EXPECT_EQ(p.TotalLiquido, Currency::fromUnits(127));
        ASSERT_EQ(p.Protocolos.Count(), 1);
        const TProtocoloDemonstrativo &r = *p.Protocolos[0];
        EXPECT_EQ(r.NumeroLotePrestador, "98765432101");
        EXPECT_EQ(r.Numero, "12345678901");
        EXPECT_EQ(r.ValorFranquia, Currency::fromUnits(10));
        ASSERT_EQ(r.Guias.Count(), 1);
        const TGuiaDemonstrativo &g = *r.Guias[0];
        EXPECT_EQ(g.NumeroGuiaPrestador, "GO1");
        EXPECT_TRUE(g.Recurso);
        // The professional and the beneficiary are reached through pointers. The decoder must
        // leave both set on a guide, even from version 400 on, when the beneficiary has a card
        // number but no name.
        EXPECT_EQ(g.Executante->Nome, "DRA ANA");
        EXPECT_EQ(g.Beneficiario->NumeroCarteira, "0009990000");
        EXPECT_EQ(g.Beneficiario->Nome, v < 400 ? "JOAO DENTE" : "");
        EXPECT_EQ(g.Observacao, "OBS GUIA");
        EXPECT_EQ(g.ValorLiberado, Currency::fromUnits(130));
        ASSERT_EQ(g.ItensGuia.Count(), 2);
        // The second item comes without tooth, region or reasons. It must end up empty in those
        // fields and not inherit them from the first item.
        const TItemGuiaDemonstrativo &i = *g.ItensGuia[0], &sem = *g.ItensGuia[1];
        EXPECT_EQ(i.Sequencia, v >= 340 ? 1 : 0);
        EXPECT_EQ(i.Procedimento.Codigo, "81000065");
        EXPECT_EQ(i.CodDente, "11");
        EXPECT_EQ(sem.CodDente, "");
        EXPECT_EQ(sem.CodRegiao, "");
        EXPECT_EQ(i.Face, "O");
        EXPECT_EQ(i.DataExecucao, QDate(2026, 1, 20));
        EXPECT_EQ(i.QuantidadePaga, Currency::fromUnits(2));
        EXPECT_EQ(i.ValorGlosa, Currency::fromUnits(10));
        EXPECT_EQ(i.ValorLiberado, Currency::fromUnits(65));
        // Three reasons are expected, and checking the last one shows that the decoder does not
        // stop after the first of a repeated element.
        ASSERT_EQ(i.Glosas.Count(), 3);
        EXPECT_EQ(i.Glosas[2]->Codigo, "1803");
        EXPECT_EQ(sem.Glosas.Count(), 0);
        // The gross figures fit together: 320 informed less 40 refused is 280 processed, and less
        // the patient's 20 is 260 released.
        EXPECT_EQ(d.TotalInformadoBruto, Currency::fromUnits(320));
        EXPECT_EQ(d.TotalProcessadoBruto, Currency::fromUnits(280));
        EXPECT_EQ(d.TotalGlosaBruto, Currency::fromUnits(40));
        EXPECT_EQ(d.TotalFranquiaBruto, Currency::fromUnits(20));
        EXPECT_EQ(d.TotalLiberadoBruto, Currency::fromUnits(260));
        EXPECT_EQ(d.DebitosCreditos.Count(), 1);
        EXPECT_EQ(d.TotalDebitos, Currency::fromUnits(7));
        // The statement's own debits come off last: 260 - 7 = 253.
        EXPECT_EQ(d.TotalLiberado, Currency::fromUnits(253));
        EXPECT_EQ(d.Observacao, "PAGO ODONTO");
    }
}

// One analysis message can bring several statements, so its decoder fills a list and not a single
// model. Three of them are sent; the first is checked in depth and the last by its number, which
// proves both count and order.
TEST(DemonstrativosLeitura, AnaliseDeContaComTresDemonstrativosEmCadaVersao)
{
    for (const int v : VersoesTISS()) {
        SCOPED_TRACE(v);
        const auto doc = MENSAGEM_VALIDA(
            MensagemOperadora(v, "DEMONSTRATIVO_ANALISE_CONTA",
                              E("demonstrativosRetorno", DemonstrativoAnalise(v, "D1") + DemonstrativoAnalise(v, "D2") +
                                                             DemonstrativoAnalise(v, "D3"))),
            v);
        TDemonsTrativoAnaliseContaList l;
        TDemonstrativoAnaliseContaDecoder(*doc, &l).Decode();
        ASSERT_EQ(l.Count(), 3);
        EXPECT_EQ(l[2]->Numero, "D3");
        // This reference points into the list, so the list must outlive it and must not change
        // while it is used.
        const TDemonstrativoAnaliseConta &d = *l[0];
        EXPECT_EQ(d.Numero, "D1");
        EXPECT_EQ(d.Origem.RegistroANS, 5711);
        EXPECT_EQ(d.DataEmissao, QDate(2026, 2, 1));
        EXPECT_EQ(d.Contratado.CodigoOperadora, "4068");
        EXPECT_EQ(d.Contratado.CNES, "7654321");
        EXPECT_EQ(d.ValorInformado, Currency::fromUnits(100));
        EXPECT_EQ(d.ValorGlosa, Currency::fromUnits(20));
        // The two remarks arrive at different versions: the statement's at 420, the guide's at
        // 430. Version 420 must therefore give the first and leave the second empty.
        EXPECT_EQ(d.Observacao, v >= 420 ? "OBS DEMONSTRATIVO" : "");
        ASSERT_EQ(d.Protocolos.Count(), 1);
        const TProtocoloDemonstrativo &p = *d.Protocolos[0];
        EXPECT_EQ(p.NumeroLotePrestador, "98765432101");
        EXPECT_EQ(p.Numero, "12345678901");
        EXPECT_EQ(p.Data, QDate(2026, 1, 10));
        // A protocol holds a single refusal reason as a member, while guides and items hold lists
        // of them.
        EXPECT_EQ(p.Glosa.Codigo, "1301");
        EXPECT_EQ(p.Glosa.Descricao, "TIPO GUIA");
        // 3.02.00 spells it situacaoProtrocolo.
        EXPECT_EQ(p.Situacao, 5);
        // The amounts can be traced across the levels: the item's processed 90 less its refusals
        // of 15 and 5 gives the 70 released for the protocol.
        EXPECT_EQ(p.ValorLiberado, Currency::fromUnits(70));
        ASSERT_EQ(p.Guias.Count(), 1);
        const TGuiaDemonstrativo &g = *p.Guias[0];
        EXPECT_EQ(g.NumeroGuiaPrestador, "GA1");
        EXPECT_EQ(g.Senha, "SX");
        EXPECT_EQ(g.Beneficiario->Nome, v < 400 ? "MARIA DA SILVA" : "");
        EXPECT_EQ(g.Beneficiario->NumeroCarteira, "0001234500");
        EXPECT_EQ(g.DataInicioFaturamento, QDate(2026, 1, 5));
        EXPECT_EQ(g.HoraInicioFaturamento, QTime(10, 15));
        EXPECT_EQ(g.HoraFimFaturamento, QTime(11, 0));
        EXPECT_EQ(g.SituacaoGuia, 4);
        EXPECT_EQ(g.ValorGlosa, Currency::fromUnits(20));
        EXPECT_EQ(g.Observacao, v >= 430 ? "OBS GUIA" : "");
        ASSERT_EQ(g.Glosas.Count(), 2);
        EXPECT_EQ(g.Glosas[0]->Descricao, "CARTEIRA");
        EXPECT_EQ(g.Glosas[1]->Codigo, "1006");
        ASSERT_EQ(g.ItensGuia.Count(), 1);
        const TItemGuiaDemonstrativo &i = *g.ItensGuia[0];
        EXPECT_EQ(i.Sequencia, v >= 340 ? 1 : 0);
        EXPECT_EQ(i.DataExecucao, QDate(2026, 1, 5));
        EXPECT_EQ(i.GrauParticipacao, 0);
        // "2.5000" is kept, not cut to 2.
        EXPECT_EQ(i.QuantidadePaga, C("2.5"));
        EXPECT_EQ(i.ValorProcessado, Currency::fromUnits(90));
        EXPECT_EQ(i.CentroConsumo, v >= 430 ? 3 : 0);
        // The glosa amounts stay with the item's reasons, for a layout to sum.
        ASSERT_EQ(i.Glosas.Count(), 2);
        EXPECT_EQ(i.Glosas[0]->Codigo, "1801");
        EXPECT_EQ(i.Glosas[0]->Valor, Currency::fromUnits(15));
        EXPECT_EQ(i.Glosas[1]->Valor, Currency::fromUnits(5));
        // The item's own refusal total stays at zero even though its reasons add up to 20. Code
        // that needs the item's total has to add up the reasons, not read this field.
        EXPECT_EQ(i.ValorGlosa, Currency());
    }
}

// Runs all three decoders on each of the three message types. The error sits directly under the
// shared return element, so reading it must not depend on the type of statement that was asked
// for.
TEST(DemonstrativosLeitura, RespostasDeErroDosTresDemonstrativos)
{
    for (const int v : {320, 350, 430}) {
        SCOPED_TRACE(v);
        for (const char *tipo : {"DEMONSTRATIVO_PAGAMENTO", "DEMONSTRATIVO_ODONTOLOGIA", "DEMONSTRATIVO_ANALISE_CONTA"}) {
            const auto doc = MENSAGEM_VALIDA(MensagemOperadora(v, tipo, E("demonstrativosRetorno", Erro("5001", "FORA DO PADRAO"))), v);
            TDemonstrativoPagamento p, o;
            // Old content is put in first, as with the added list entry below, so that the checks
            // at the end can show it was cleared even when the message holds only an error.
            p.Numero = o.Numero = "VELHO";
            TDemonstrativoPagamentoDecoder(*doc, &p).Decode();
            TDemonstrativoPagamentoOdontoDecoder(*doc, &o).Decode();
            TDemonsTrativoAnaliseContaList l;
            l.Add();
            TDemonstrativoAnaliseContaDecoder(*doc, &l).Decode();
            // The three models differ in type but hold their error in the same one, so pointers to
            // those members let one loop check them all without copying.
            for (const TMotivoGlosa *m : {&p.MensagemErro, &o.MensagemErro, &l.MensagemErro}) {
                EXPECT_EQ(m->Codigo, "5001") << tipo;
                EXPECT_EQ(m->Descricao, "FORA DO PADRAO");
            }
            EXPECT_TRUE(p.Numero.isEmpty());
            EXPECT_EQ(l.Count(), 0);
        }
    }
}

// Covers elements that may be missing, elements that must be there, values that cannot be
// converted, and reuse of a model. The messages built here are altered on purpose, so they are
// parsed with DocumentoDe.
TEST(DemonstrativosLeitura, CaminhosObrigatoriosEOpcionais)
{
    const int v = 430;
    const QString pagamento = DemonstrativoPagamento(v, PagamentoPorData(v, "2026-02-05"));
    // Each case renames one element. A null path means the read must succeed without it; otherwise
    // it is the full path the exception must report. The searched name ends in the angle bracket,
    // so one replacement catches the opening and closing tags alike and does not touch longer
    // names such as cabecalhoDemonstrativoOdonto.
    const struct {
        const char *caso;
        QString corpo;
        const char *tipo, *de, *para;
        const char *ausente;
    } casos[] = {
        {"sem debitosCreditosPorData", pagamento, "DEMONSTRATIVO_PAGAMENTO", "debitosCreditosPorData>", "outro>", nullptr},
        {"sem cabecalho", pagamento, "DEMONSTRATIVO_PAGAMENTO", "cabecalhoDemonstrativo>", "cab>",
         "ans:mensagemTISS/ans:operadoraParaPrestador/ans:demonstrativosRetorno/ans:demonstrativoPagamento/"
         "ans:cabecalhoDemonstrativo"},
        {"sem totais por data", pagamento, "DEMONSTRATIVO_PAGAMENTO", "totaisBrutosPorData>", "t>",
         "ans:mensagemTISS/ans:operadoraParaPrestador/ans:demonstrativosRetorno/ans:demonstrativoPagamento/"
         "ans:pagamentos/ans:pagamentosPorData/ans:totaisBrutosPorData"},
        {"sem periodoProc", DemonstrativoOdonto(v), "DEMONSTRATIVO_ODONTOLOGIA", "periodoProc>", "p>",
         "ans:mensagemTISS/ans:operadoraParaPrestador/ans:demonstrativosRetorno/ans:demonstrativoPagamentoOdonto/"
         "ans:cabecalhoDemonstrativoOdonto/ans:periodoProc"},
        {"analise sem dadosContratado", E("demonstrativosRetorno", DemonstrativoAnalise(v, "D1")),
         "DEMONSTRATIVO_ANALISE_CONTA", "dadosContratado>", "c>",
         "ans:mensagemTISS/ans:operadoraParaPrestador/ans:demonstrativosRetorno/ans:demonstrativoAnaliseConta/"
         "ans:dadosPrestador/ans:dadosContratado"},
        {"sem demonstrativosRetorno", pagamento, "DEMONSTRATIVO_PAGAMENTO", "demonstrativosRetorno>", "retorno>",
         "ans:mensagemTISS/ans:operadoraParaPrestador/ans:demonstrativosRetorno"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QString corpo = c.corpo;
        corpo.replace(QLatin1String(c.de), QLatin1String(c.para));
        const auto doc = DocumentoDe(MensagemOperadora(v, c.tipo, corpo));
        try {
            // The analysis decoder needs a list as its target, while the two payment decoders
            // share one model type, hence the separate branch.
            if (std::strcmp(c.tipo, "DEMONSTRATIVO_ANALISE_CONTA") == 0) {
                TDemonsTrativoAnaliseContaList l;
                TDemonstrativoAnaliseContaDecoder(*doc, &l).Decode();
            } else {
                TDemonstrativoPagamento d;
                if (std::strcmp(c.tipo, "DEMONSTRATIVO_PAGAMENTO") == 0) TDemonstrativoPagamentoDecoder(*doc, &d).Decode();
                else TDemonstrativoPagamentoOdontoDecoder(*doc, &d).Decode();
                if (!c.ausente) {
                    // Without the group of debits by date the payment itself must still be read,
                    // with an empty list in its place.
                    EXPECT_EQ(d.Pagamentos[0]->DebitosCreditos.Count(), 0);
                }
            }
            // Reached only when Decode returned, which is right only for a case that expects no
            // missing element.
            EXPECT_EQ(c.ausente, nullptr);
        } catch (const EElementoAusente &e) {
            // An exception in a case that should succeed stops the test here and prints the path,
            // before the null pointer could be used in the comparison below.
            ASSERT_NE(c.ausente, nullptr) << e.Caminho().toStdString();
            EXPECT_EQ(e.Caminho(), c.ausente);
        }
    }
    // A value that is no number fails with the element's path.
    QString ruim = pagamento;
    // The value is replaced together with its tag, so the same number in other elements stays as
    // it was. The element is present but unreadable, and so a different exception is expected than
    // for a missing one.
    ruim.replace("<ans:valorGlosaBruto>100.00<", "<ans:valorGlosaBruto>cem<");
    const auto doc = DocumentoDe(MensagemOperadora(v, "DEMONSTRATIVO_PAGAMENTO", ruim));
    TDemonstrativoPagamento d;
    EXPECT_THROW(TDemonstrativoPagamentoDecoder(*doc, &d).Decode(), EConversaoTISS);
    // The same message decoded twice gives the same model.
    const auto bom = DocumentoDe(MensagemOperadora(v, "DEMONSTRATIVO_PAGAMENTO", pagamento));
    // The model still comes from the failed read above, so the first call must also clear whatever
    // that left. The second starts from a full model; without a reset the single payment would
    // become 2 and the two debits 4.
    TDemonstrativoPagamentoDecoder(*bom, &d).Decode();
    TDemonstrativoPagamentoDecoder(*bom, &d).Decode();
    EXPECT_EQ(d.Pagamentos.Count(), 1);
    EXPECT_EQ(d.DebitosCreditos.Count(), 2);
    EXPECT_EQ(d.Pagamentos[0]->Protocolos.Count(), 2);
}
