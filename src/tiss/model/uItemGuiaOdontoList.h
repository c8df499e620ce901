#pragma once
// Dental items with their totals: a total reads its stored value when not
// 0, else the sum over the items. Assign copies the items only.

#include "tiss/model/uItemGuiaOdonto.h"
#include "tiss/model/uTypedList.h"

class TItemGuiaOdontoList : public TTypedList<TItemGuiaOdonto> {
public:
    void Clear()
    {
        TTypedList::Clear();
        FTotalUS = FTotalProcedimentos = FTotalFranquia = Currency();
    }

    Currency TotalUS() const { return soma(FTotalUS, &TItemGuiaOdonto::QuantidadeUS); }
    Currency TotalProcedimentos() const { return soma(FTotalProcedimentos, &TItemGuiaOdonto::ValorProcedimento); }
    Currency TotalFranquia() const { return soma(FTotalFranquia, &TItemGuiaOdonto::ValorFranquia); }
    void SetTotalUS(Currency v) { FTotalUS = v; }
    void SetTotalProcedimentos(Currency v) { FTotalProcedimentos = v; }
    void SetTotalFranquia(Currency v) { FTotalFranquia = v; }

private:
    Currency soma(Currency stored, Currency TItemGuiaOdonto::*campo) const
    {
        if (!stored.isZero()) return stored;
        Currency total;
        for (const TItemGuiaOdonto *i : *this) total += i->*campo;
        return total;
    }

    Currency FTotalUS, FTotalProcedimentos, FTotalFranquia;
};
