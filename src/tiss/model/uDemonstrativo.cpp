/*
 * Empties the debit and credit list together with its stored tax totals, and works out a total
 * from the items when none is stored.
 */
#include "tiss/model/uDemonstrativo.h"

void TDebitoCreditoList::Clear()
{
    TTypedList::Clear();
    FTotalIRRF = FTotalISS = FTotalINSS = FTotalPIS = FTotalCOFINS = FTotalCSLL = Currency();
}

Currency TDebitoCreditoList::Soma(Currency stored, int tipo) const
{
    // A stored 0 counts as not set: items of 10 and 5 then give 15, while a stored 12 gives 12.
    if (!stored.isZero()) return stored;
    Currency total;
    for (const TDebitoCredito *d : *this)
        if (d->Tipo == tipo) total += d->Valor;
    return total;
}
