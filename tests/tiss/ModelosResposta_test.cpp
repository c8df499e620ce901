// The answer and statement models: deep copies, clearing the inherited
// parts, the stored-or-summed tax totals.

#include "TissTestSupport.h"
#include "tiss/model/uAutorizacao.h"
#include "tiss/model/uDemonstrativo.h"
#include "tiss/model/uProtocoloRecebimento.h"
#include "tiss/model/uProtocoloRecebimentoAnexo.h"

#include <gtest/gtest.h>

namespace {
Currency reais(int64_t n) { return Currency::fromUnits(n); }
} // namespace

TEST(ModelosResposta, AssignDoProtocoloMedicoCopiaGuiasProcedimentosEDespesasComoObjetosNovos)
{
    // The source gets one value at each level: in the protocol, in a guide, and in the guide's
    // procedures and expenses. The copy is then checked at each of them.
    TProtocoloRecebimentoMedico a;
    a.Numero = "12345678901";
    a.ValorTotalGlosa = reais(7);
    a.Glosas.Add()->Codigo = "1001";
    a.MensagemErro.Codigo = "5001";
    TGuiaProtocoloRecebimentoMedico *g = a.Guias.Add();
    g->NumeroGuiaPrestador = "G1";
    g->Beneficiario.Nome = "ANA";
    g->Procedimentos.Add()->Procedimento.Codigo = "10101012";
    g->Despesas.Add()->Codigo = 3;
    TProtocoloRecebimentoMedico b;
    // Two guides already in the destination, which Assign must drop: the count afterwards is the
    // source's 1, not 3.
    b.Guias.Add();
    b.Guias.Add();
    b.Assign(a);
    ASSERT_EQ(b.Guias.Count(), 1);
    // Different addresses show that the copy has objects of its own and does not share the
    // source's.
    EXPECT_NE(b.Guias[0], a.Guias[0]);
    EXPECT_EQ(b.Numero, "12345678901");
    EXPECT_EQ(b.ValorTotalGlosa, reais(7));
    EXPECT_EQ(b.Glosas[0]->Codigo, "1001");
    EXPECT_EQ(b.MensagemErro.Codigo, "5001");
    EXPECT_EQ(b.Guias[0]->Beneficiario.Nome, "ANA");
    EXPECT_NE(b.Guias[0]->Procedimentos[0], g->Procedimentos[0]);
    EXPECT_EQ(b.Guias[0]->Procedimentos[0]->Procedimento.Codigo, "10101012");
    EXPECT_EQ(b.Guias[0]->Despesas[0]->Codigo, 3);
    // Changed in the source after the copy; the copy still has the old code.
    g->Procedimentos[0]->Procedimento.Codigo = "X";
    EXPECT_EQ(b.Guias[0]->Procedimentos[0]->Procedimento.Codigo, "10101012");
}

TEST(ModelosResposta, ClearLimpaAsPartesHerdadasEOsAnexos)
{
    TGuiaProtocoloRecebimentoOdonto g;
    g.NumeroGuiaPrestador = "G1";
    g.Senha = "S";
    g.Beneficiario.NumeroCarteira = "1";
    g.Glosas.Add();
    g.ValorPago = reais(3);
    g.DataRealizacao = QDate(2026, 1, 1);
    g.Procedimentos.Add();
    // A stored total, which would outlive the removed items if Clear emptied the list alone.
    g.Procedimentos.SetTotalUS(reais(9));
    TGuiaProtocoloRecebimentoOdonto &base = g;
    base.Clear();
    EXPECT_TRUE(g.NumeroGuiaPrestador.isEmpty());
    EXPECT_TRUE(g.Senha.isEmpty());
    EXPECT_TRUE(g.Beneficiario.NumeroCarteira.isEmpty());
    EXPECT_EQ(g.Glosas.Count(), 0);
    EXPECT_EQ(g.ValorPago, Currency());
    EXPECT_FALSE(g.DataRealizacao.isValid());
    EXPECT_EQ(g.Procedimentos.Count(), 0);
    EXPECT_EQ(g.Procedimentos.TotalUS(), Currency());

    TProtocoloRecebimentoAnexo p;
    p.QtdeAnexos = 4;
    p.AnexoOPME.NumeroGuiaPrestador = "O";
    p.AnexoOPME.OrteseProteseMedicamentoSolicitadas.Add();
    p.AnexoQuimio.DrogasSolicitadas.Add();
    p.AnexoRadio.Diagnostico << "C50";
    p.AnexoSituacaoInicial.Add()->NumeroGuiaAnexo = "A";
    p.Glosa.Codigo = "1001";
    TProtocoloRecebimentoAnexo copia;
    // Copied before p is cleared, since the copy is compared with the source's own object.
    copia.Assign(p);
    EXPECT_EQ(copia.AnexoSituacaoInicial[0]->NumeroGuiaAnexo, "A");
    EXPECT_NE(copia.AnexoSituacaoInicial[0], p.AnexoSituacaoInicial[0]);
    p.Clear();
    // The attachments are members of the protocol and not pointers, so Clear has to reach into
    // each one, down to its lists.
    EXPECT_EQ(p.QtdeAnexos, 0);
    EXPECT_TRUE(p.AnexoOPME.NumeroGuiaPrestador.isEmpty());
    EXPECT_EQ(p.AnexoOPME.OrteseProteseMedicamentoSolicitadas.Count(), 0);
    EXPECT_EQ(p.AnexoQuimio.DrogasSolicitadas.Count(), 0);
    EXPECT_TRUE(p.AnexoRadio.Diagnostico.isEmpty());
    EXPECT_EQ(p.AnexoSituacaoInicial.Count(), 0);
    EXPECT_TRUE(p.Glosa.Codigo.isEmpty());

    TAutorizacao a;
    // A denial inside a procedure inside the authorization: the copy must go down both levels.
    a.ProcedimentosAutorizados.Add()->Glosas.Add();
    a.AnexoQuimioterapia.DrogasSolicitadas.Add();
    a.MensagemErro.Codigo = "1";
    TAutorizacao b;
    b.Assign(a);
    EXPECT_EQ(b.ProcedimentosAutorizados[0]->Glosas.Count(), 1);
    a.Clear();
    EXPECT_EQ(a.ProcedimentosAutorizados.Count(), 0);
    EXPECT_EQ(a.AnexoQuimioterapia.DrogasSolicitadas.Count(), 0);
    EXPECT_TRUE(a.MensagemErro.Codigo.isEmpty());
}

TEST(ModelosResposta, TotaisDeImpostosGuardadosOuSomados)
{
    TDebitoCreditoList l;
    for (const int64_t v : {3, 4}) {
        TDebitoCredito *d = l.Add();
        // Type 2 is what TotalISS adds up, giving 3 + 4 = 7, while the other five taxes find no
        // item and stay at zero.
        d->Tipo = 2;
        d->Valor = reais(v);
    }
    EXPECT_EQ(l.TotalISS(), reais(7));
    for (const Currency t : {l.TotalIRRF(), l.TotalINSS(), l.TotalPIS(), l.TotalCOFINS(), l.TotalCSLL()})
        EXPECT_EQ(t, Currency());
    l.SetTotalIRRF(reais(9));
    EXPECT_EQ(l.TotalIRRF(), reais(9));
    // No item is of this tax, so the result is zero whether the zero counts as stored or as
    // nothing stored.
    l.SetTotalIRRF(Currency());
    EXPECT_EQ(l.TotalIRRF(), Currency());
    // The stored 1 takes precedence over the sum of 7.
    l.SetTotalISS(reais(1));
    EXPECT_EQ(l.TotalISS(), reais(1));

    // Assign copies the items and leaves the destination's stored totals.
    TDebitoCreditoList c;
    c.SetTotalPIS(reais(5));
    c.Assign(l);
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.TotalPIS(), reais(5));
    // 7 and not 1: the total stored in l is not taken over, so c sums the two copied items.
    EXPECT_EQ(c.TotalISS(), reais(7));
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
    EXPECT_EQ(l.TotalISS(), Currency());

    // Clearing a payment or a statement zeroes the stored totals of its lists too.
    TDemonstrativoPagamento d;
    // Stored in a list without items, so a total that is not zero after Clear could come from
    // nowhere but this value.
    d.DebitosCreditos.SetTotalCSLL(reais(2));
    // Lists inside a list: each payment has its own debits and credits, which the copy must carry
    // along.
    d.Pagamentos.Add()->DebitosCreditos.Add();
    TDemonstrativoPagamento copia;
    copia.Assign(d);
    EXPECT_EQ(copia.Pagamentos[0]->DebitosCreditos.Count(), 1);
    d.Clear();
    EXPECT_EQ(d.DebitosCreditos.TotalCSLL(), Currency());
    EXPECT_EQ(d.Pagamentos.Count(), 0);
}
