/*
 * Checks the guide model classes without any XML: item lists that sum their values, Assign and
 * Clear of guides and expenses, and the ownership rules of the typed list. The totals follow one
 * pattern: a getter sums the items until a setter stores a value, which then takes precedence,
 * stays with its own list and goes away with Clear. Deep copies are proved by changing the source
 * after Assign and finding the copy as it was.
 */
#include "TissTestSupport.h"
#include "platform/Errors.h"
#include "tiss/model/uGuia.h"
#include "tiss/model/uItemDespesaList.h"
#include "tiss/model/uItemGuiaEquipeList.h"

#include <gtest/gtest.h>

namespace {
Currency reais(int64_t n) { return Currency::fromUnits(n); }

void item(TItemGuiaEquipeList &l, int tabela, int64_t valor)
{
    TItemGuiaEquipe *i = l.Add();
    i->Procedimento.Tabela = tabela;
    i->ValorTotal = reais(valor);
}
} // namespace

TEST(TItemGuiaEquipeList, TotalsByTableStoredOrComputed)
{
    TItemGuiaEquipeList l;
    item(l, 22, 100);
    item(l, 18, 10);
    item(l, 19, 5);
    // Table 22 counts as procedures, 18 as fees and 19 as materials; the general total is 100 + 10
    // + 5 = 115.
    EXPECT_EQ(l.TotalProcedimentos(), reais(100));
    EXPECT_EQ(l.TotalTaxas(), reais(10));
    EXPECT_EQ(l.TotalMateriais(), reais(5));
    EXPECT_EQ(l.TotalMedicamentos(), reais(0));
    EXPECT_EQ(l.TotalGeral(), reais(115));
    EXPECT_EQ(l.TotalDiarias(), reais(0));
    // From here the stored 120 is returned in place of the sum of 115, though the items have not
    // changed.
    l.SetTotalGeral(reais(120));
    EXPECT_EQ(l.TotalGeral(), reais(120));

    TItemGuiaEquipeList copia;
    copia.SetTotalTaxas(reais(1));
    copia.Assign(l);
    EXPECT_EQ(copia.Count(), 3);
    EXPECT_EQ(copia.TotalTaxas(), reais(1));   // stored totals are not copied
    // The 120 stored in l stays behind, so the copy sums its three items again.
    EXPECT_EQ(copia.TotalGeral(), reais(115));

    l.Clear();
    EXPECT_EQ(l.Count(), 0);
    EXPECT_EQ(l.TotalGeral(), reais(0));
    EXPECT_EQ(l.TotalProcedimentos(), reais(0));
}

TEST(TItemDespesaList, TotalsByExpenseType)
{
    TItemDespesaList l;
    // The two expenses of code 1 add up to 3 + 4 = 7 as gases, the one of code 8 is the 50 of
    // OPME, and together they make 57.
    for (auto [codigo, valor] : {std::pair{1, 3}, {1, 4}, {8, 50}}) {
        TItemDespesa *d = l.Add();
        d->Codigo = codigo;
        d->ValorTotal = reais(valor);
    }
    EXPECT_EQ(l.TotalGasesMedicinais(), reais(7));
    EXPECT_EQ(l.TotalOPME(), reais(50));
    EXPECT_EQ(l.TotalMateriais(), reais(0));
    EXPECT_EQ(l.TotalGeral(), reais(57));
    l.SetTotalOPME(reais(1));
    EXPECT_EQ(l.TotalOPME(), reais(1));
    l.Clear();
    EXPECT_EQ(l.TotalOPME(), reais(0));
}

TEST(TGuia, AssignIsDeep)
{
    TGuia g;
    g.NumeroGuiaPrestador = "1";
    g.DataAutorizacao = QDate(2024, 1, 2);
    g.Beneficiario.Nome = "ANA";
    g.Executante.CNES = "123";
    g.Glosas.Add()->Codigo = "1001";
    g.AssinaturaDigital.Vishi = "sig";
    TGuia c;
    // An entry already in the destination: Assign has to replace the list, not add to it, so one
    // entry is left afterwards.
    c.Glosas.Add()->Codigo = "old";
    c.Assign(g);
    g.Beneficiario.Nome = "BIA";
    g.Glosas.First()->Codigo = "changed";
    g.AssinaturaDigital.Vishi = "other";
    EXPECT_EQ(c.Beneficiario.Nome, "ANA");
    EXPECT_EQ(c.Executante.CNES, "123");
    ASSERT_EQ(c.Glosas.Count(), 1);
    EXPECT_EQ(c.Glosas.First()->Codigo, "1001");
    EXPECT_EQ(c.AssinaturaDigital.Vishi, "sig");
    EXPECT_EQ(c.DataAutorizacao, QDate(2024, 1, 2));
    c.Clear();
    EXPECT_TRUE(c.Beneficiario.Nome.isEmpty());
    EXPECT_EQ(c.Glosas.Count(), 0);
    EXPECT_FALSE(c.DataAutorizacao.isValid());
}

TEST(TItemDespesa, HiddenFieldsAreCopiedAndClearedToo)
{
    TItemDespesa a;
    a.Sequencia = 2;
    // TItemDespesa declares its own Sequencia and UnidadeMedida, which hide those of TItemGuia.
    // They are separate fields, UnidadeMedida even of another type, and the qualified name reaches
    // the base one.
    a.TItemGuia::Sequencia = 3;
    a.UnidadeMedida = "036";
    a.TItemGuia::UnidadeMedida = 36;
    a.QuantidadeExecutada = Currency::parse("1.5").value();
    TItemDespesa b;
    b.Assign(a);
    EXPECT_EQ(b.Sequencia, 2);
    EXPECT_EQ(b.TItemGuia::Sequencia, 3);
    EXPECT_EQ(b.UnidadeMedida, "036");
    EXPECT_EQ(b.TItemGuia::UnidadeMedida, 36);
    EXPECT_EQ(b.QuantidadeExecutada.toPlain(1), "1.5");
    b.Clear();
    EXPECT_EQ(b.TItemGuia::Sequencia, 0);
    EXPECT_TRUE(b.UnidadeMedida.isEmpty());
}

TEST(TTypedList, OwnershipAndIndexing)
{
    TMotivoGlosaList l;
    EXPECT_EQ(l.begin() != l.end(), false);
    TMotivoGlosa *a = l.Add();
    a->Codigo = "A";
    auto b = std::make_unique<TMotivoGlosa>();
    b->Codigo = "B";
    TMotivoGlosa *pb = b.get();
    // Given an object, Add takes ownership and returns its index; without arguments it creates the
    // object and returns a pointer.
    EXPECT_EQ(l.Add(std::move(b)), 1);
    EXPECT_EQ(l.IndexOf(pb), 1);
    EXPECT_THROW(l.Items(2), EVelmorante);
    EXPECT_THROW(l.Items(-1), EVelmorante);
    // Extract takes the object out of the list without destroying it and hands ownership to the
    // caller.
    std::unique_ptr<TMotivoGlosa> extracted = l.Extract(a);
    ASSERT_TRUE(extracted);
    EXPECT_EQ(extracted->Codigo, "A");   // still alive
    EXPECT_EQ(l.Count(), 1);
    l.Insert(0, std::move(extracted));
    EXPECT_EQ(l.First()->Codigo, "A");
    EXPECT_EQ(l.Last()->Codigo, "B");
    // Remove returns the index the object had, and -1 once it is no longer in the list.
    EXPECT_EQ(l.Remove(pb), 1);
    EXPECT_EQ(l.Remove(pb), -1);
    QStringList seen;
    for (TMotivoGlosa *m : l) seen << m->Codigo;
    EXPECT_EQ(seen, QStringList{"A"});
    EXPECT_EQ(l.FindInstanceOf<TMotivoGlosa>(true), 0);
    // The search starts at index 1, past the single object left.
    EXPECT_EQ(l.FindInstanceOf<TMotivoGlosa>(true, 1), -1);
    l.Clear();
    EXPECT_THROW(l.First(), EVelmorante);
}

