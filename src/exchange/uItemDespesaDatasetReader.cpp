#include "exchange/uItemDespesaDatasetReader.h"

#include "exchange/uItemGuiaEquipeDatasetReader.h"

using namespace LeituraDS;

void TItemDespesaDatasetReader320::Read(const Dataset &ds)
{
    TItemDespesa &d = Alvo();
    d.Sequencia = Inteiro(ds, QStringLiteral("SEQUENCIA"));
    d.Codigo = Enumerado(ds, QStringLiteral("TipoDespesa"), QStringLiteral("o código da despesa do item %1").arg(d.Sequencia));
    d.DataExecucao = DataDoItem(ds);
    d.HoraIni = Hora(ds, QStringLiteral("HoraInicio"));
    d.HoraFim = Hora(ds, QStringLiteral("HoraFim"));
    LerProcedimentoDoItem(ds, d.Procedimento);
    d.QuantidadeExecutada = Dinheiro(ds, QStringLiteral("QuantidadeRealizada"));
    d.UnidadeMedida = Texto(ds, QStringLiteral("UnidadeMedida"));
    d.ReducaoAcrescimo = Dinheiro(ds, QStringLiteral("ReducaoAcrescimo"));
    d.ValorUnitario = Dinheiro(ds, QStringLiteral("ValorPago"));
    d.ValorTotal = Dinheiro(ds, QStringLiteral("ValorTotal"));
    d.RegistroANVISA = Texto(ds, QStringLiteral("RegistroANVISA"));
    d.CodigoFabricante = Texto(ds, QStringLiteral("CodigoFabricante"));
    d.AutorizacaoFuncionamento = Texto(ds, QStringLiteral("AutorizacaoFuncionamento"));
    d.CentroConsumo = Inteiro(ds, QStringLiteral("CentroConsumo"));
    d.ItemVinculado = Inteiro(ds, QStringLiteral("ItemVinculado"));
}
