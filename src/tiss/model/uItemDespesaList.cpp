/*
 * Works out the expense totals by type, a stored non-zero amount taking precedence over the sum of
 * the items.
 */
#include "tiss/model/uItemDespesaList.h"

void TItemDespesaList::Clear()
{
    TTypedList::Clear();
    FTotalGasesMedicinais = FTotalMedicamentos = FTotalMateriais = FTotalDiarias = FTotalTaxasAlugueis = FTotalOPME =
        FTotalGeral = {};
}

Currency TItemDespesaList::Soma(Currency stored, int codigo) const
{
    if (!stored.isZero()) return stored;
    Currency total;
    // Items of 10.00 (Codigo 2), 5.00 (Codigo 3) and 7.50 (Codigo 2) give 17.50 for code 2 and
    // 22.50 for code 0.
    for (const TItemDespesa *item : *this)
        if (codigo == 0 || item->Codigo == codigo) total += item->ValorTotal;
    return total;
}
