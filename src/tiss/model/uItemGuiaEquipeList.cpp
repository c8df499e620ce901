/*
 * Works out the totals of procedure items by the table number of each item's Procedimento. The
 * summing getters pass soma their stored amount and a test on the table. A non-zero stored amount
 * is returned at once; otherwise the matching items are added up.
 */
#include "tiss/model/uItemGuiaEquipeList.h"

namespace {
template <typename Pred>
Currency soma(const TItemGuiaEquipeList &list, Currency stored, Pred pred)
{
    if (!stored.isZero()) return stored;
    Currency total;
    // Items of 100.00 (table 22), 30.00 (table 18) and 5.50 (table 20) give 100.00 for procedures,
    // 30.00 for fees, 5.50 for medicines and 135.50 overall.
    for (const TItemGuiaEquipe *item : list)
        if (pred(item->Procedimento.Tabela)) total += item->ValorTotal;
    return total;
}
} // namespace

void TItemGuiaEquipeList::Clear()
{
    TTypedList::Clear();
    FTotalProcedimentos = FTotalDiarias = FTotalMateriais = FTotalMedicamentos = FTotalGasesMedicinais = FTotalGeral =
        FTotalOPME = FTotalTaxas = {};
}

Currency TItemGuiaEquipeList::TotalProcedimentos() const
{
    // Takes whatever the other three tests leave, a table number of 0 included, so no item is
    // counted in two groups or in none.
    return soma(*this, FTotalProcedimentos, [](int t) { return t != 18 && t != 19 && t != 20; });
}
Currency TItemGuiaEquipeList::TotalTaxas() const { return soma(*this, FTotalTaxas, [](int t) { return t == 18; }); }
Currency TItemGuiaEquipeList::TotalMateriais() const { return soma(*this, FTotalMateriais, [](int t) { return t == 19; }); }
Currency TItemGuiaEquipeList::TotalMedicamentos() const
{
    return soma(*this, FTotalMedicamentos, [](int t) { return t == 20; });
}
// Adds the items, not the stored partial totals, so calling SetTotalTaxas does not change this
// result.
Currency TItemGuiaEquipeList::TotalGeral() const { return soma(*this, FTotalGeral, [](int) { return true; }); }
