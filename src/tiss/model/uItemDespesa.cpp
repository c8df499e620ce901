/*
 * Empties and copies an expense item, TItemGuia part first.
 */
#include "tiss/model/uItemDespesa.h"

void TItemDespesa::Clear()
{
    TItemGuia::Clear();
    // This is the field declared in TItemDespesa; the base one of the same name was reset by
    // TItemGuia::Clear. The same goes for UnidadeMedida.
    Sequencia = 0;
    UnidadeMedida.clear();
    Codigo = 0;
    RegistroANVISA.clear();
    CodigoFabricante.clear();
    AutorizacaoFuncionamento.clear();
    ItemVinculado = 0;
}

void TItemDespesa::Assign(const TItemDespesa &Source)
{
    if (&Source == this) return;
    TItemGuia::Assign(Source);
    Sequencia = Source.Sequencia;
    UnidadeMedida = Source.UnidadeMedida;
    Codigo = Source.Codigo;
    RegistroANVISA = Source.RegistroANVISA;
    CodigoFabricante = Source.CodigoFabricante;
    AutorizacaoFuncionamento = Source.AutorizacaoFuncionamento;
    ItemVinculado = Source.ItemVinculado;
}
