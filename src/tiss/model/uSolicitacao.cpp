/*
 * Serves requested items from memory or, once DeixaNoDocumento has emptied the list, by reading
 * each one on demand.
 */
#include "tiss/model/uSolicitacao.h"

TItemSolicitacao TItemSolicitacaoList::Item(int Index) const
{
    if (!FNoDocumento) return *Items(Index);
    TNoDocumento &d = *FNoDocumento;
    if (Index < 0 || Index >= d.Quantos)
        throw EVelmorante(QStringLiteral("Índice da lista fora dos limites (%1)").arg(Index));
    TItemSolicitacao lido;
    // Lists copied with Assign share this reader and its mutex, so their reads run one at a time.
    const std::lock_guard<std::mutex> trava(d.Lendo);
    d.Le(Index, lido);
    return lido;
}

void TItemSolicitacaoList::DeixaNoDocumento(int Quantos, TLeitura Le)
{
    TTypedList::Clear();
    FNoDocumento = std::make_shared<TNoDocumento>();
    FNoDocumento->Quantos = Quantos;
    FNoDocumento->Le = std::move(Le);
}
