/*
 * Fills one expense item: the part shared with procedure items comes from LerItemGuia, the rest
 * from the columns read here.
 */
#include "exchange/uItemDespesaDatasetReader.h"

#include "exchange/uItemGuiaEquipeDatasetReader.h"

using namespace LeituraDS;

void TItemDespesaDatasetReader320::Read(const Dataset &ds)
{
    TItemDespesa &d = Alvo();
    LerItemGuia(ds, d);
    // The expense's own sequence and unit, which hide the base item's.
    d.Sequencia = d.TItemGuia::Sequencia;
    // Comes after the sequence is copied, so that a missing TipoDespesa on item 3 is reported as
    // item 3.
    d.Codigo = Enumerado(ds, QStringLiteral("TipoDespesa"), QStringLiteral("o código da despesa do item %1").arg(d.Sequencia));
    d.UnidadeMedida = Texto(ds, QStringLiteral("UnidadeMedida"));
    d.RegistroANVISA = Texto(ds, QStringLiteral("RegistroANVISA"));
    d.CodigoFabricante = Texto(ds, QStringLiteral("CodigoFabricante"));
    d.AutorizacaoFuncionamento = Texto(ds, QStringLiteral("AutorizacaoFuncionamento"));
    d.CentroConsumo = Inteiro(ds, QStringLiteral("CentroConsumo"));
    d.ItemVinculado = Inteiro(ds, QStringLiteral("ItemVinculado"));
}
