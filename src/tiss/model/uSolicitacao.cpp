#include "tiss/model/uSolicitacao.h"

namespace {
template <typename F>
Currency soma(const TItemSolicitacaoOdontoList &lista, Currency armazenado, F valor)
{
    if (!armazenado.isZero()) return armazenado;
    Currency total;
    for (const TItemSolicitacaoOdonto *i : lista) total += valor(*i);
    return total;
}
} // namespace

Currency TItemSolicitacaoOdontoList::TotalUS() const
{
    return soma(*this, FTotalUS, [](const TItemSolicitacaoOdonto &i) { return Currency::fromUnits(i.QuantidadeUS); });
}

Currency TItemSolicitacaoOdontoList::TotalProcedimentos() const
{
    return soma(*this, FTotalProcedimentos, [](const TItemSolicitacaoOdonto &i) { return i.ValorProcedimento; });
}

Currency TItemSolicitacaoOdontoList::TotalFranquia() const
{
    return soma(*this, FTotalFranquia, [](const TItemSolicitacaoOdonto &i) { return i.ValorFranquia; });
}
