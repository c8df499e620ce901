#pragma once
// Dental items with their totals: a total reads its stored value when not
// 0, else the sum over the items. Assign copies the items only.

#include "tiss/model/uItemGuiaOdonto.h"
#include "tiss/model/uTypedList.h"

#include <optional>

// The list of a dental guide's or a dental request's items.
template <typename TItem>
class TItemOdontoListComTotais : public TTypedList<TItem> {
public:
    void Clear()
    {
        TTypedList<TItem>::Clear();
        FTotalUS = FTotalProcedimentos = FTotalFranquia = Currency();
    }

    Currency TotalUS() const
    {
        return soma(FTotalUS, [](const TItem &i) { return emMoeda(i.QuantidadeUS); });
    }
    Currency TotalProcedimentos() const
    {
        return soma(FTotalProcedimentos, [](const TItem &i) { return i.ValorProcedimento; });
    }
    Currency TotalFranquia() const
    {
        return soma(FTotalFranquia, [](const TItem &i) { return i.ValorFranquia; });
    }
    void SetTotalUS(Currency v) { FTotalUS = v; }
    void SetTotalProcedimentos(Currency v) { FTotalProcedimentos = v; }
    void SetTotalFranquia(Currency v) { FTotalFranquia = v; }

private:
    // A request counts its US in whole units, a guide as an amount.
    static Currency emMoeda(Currency v) { return v; }
    static Currency emMoeda(int v) { return Currency::fromUnits(v); }

    template <typename F>
    Currency soma(Currency stored, F valor) const
    {
        if (!stored.isZero()) return stored;
        Currency total;
        for (const TItem *i : *this) total += valor(*i);
        return total;
    }

    Currency FTotalUS, FTotalProcedimentos, FTotalFranquia;
};

class TItemGuiaOdontoList : public TItemOdontoListComTotais<TItemGuiaOdonto> {};

// The totals a read message states, as it states them (0 included); unset:
// those of the owner's Procedimentos.
template <typename TDono>
struct TTotaisOdontoDeclarados {
    std::optional<Currency> TotalUSArmazenado, TotalProcedimentosArmazenado, TotalFranquiaArmazenado;
    Currency TotalUS() const { return TotalUSArmazenado.value_or(Itens().TotalUS()); }
    Currency TotalProcedimentos() const { return TotalProcedimentosArmazenado.value_or(Itens().TotalProcedimentos()); }
    Currency TotalFranquia() const { return TotalFranquiaArmazenado.value_or(Itens().TotalFranquia()); }

private:
    const auto &Itens() const { return static_cast<const TDono &>(*this).Procedimentos; }
};
