/*
 * Empties and copies the fields shared by the items of a guide. Derived items call these methods
 * first and then handle their own fields.
 */
#include "tiss/model/uItemGuia.h"

void TItemGuia::Clear()
{
    // Resets the base field only; TItemDespesa has its own Sequencia and UnidadeMedida, the latter
    // a QString there and an int here.
    Sequencia = 0;
    DataExecucao = QDate();
    HoraIni = QTime();
    HoraFim = QTime();
    Procedimento.Clear();
    UnidadeMedida = 0;
    QuantidadeExecutada = {};
    ViaAcesso.clear();
    TecnicaUtilizada.clear();
    // ValorTotal is a stored amount, not worked out from quantity and unit price, so a cleared
    // item adds 0 to the list totals.
    ReducaoAcrescimo = ValorUnitario = ValorGlosa = ValorTotal = {};
    CodigoDespesa.clear();
    CentroConsumo = 0;
    Glosas.Clear();
}

void TItemGuia::Assign(const TItemGuia &Source)
{
    if (&Source == this) return;
    Sequencia = Source.Sequencia;
    DataExecucao = Source.DataExecucao;
    HoraIni = Source.HoraIni;
    HoraFim = Source.HoraFim;
    Procedimento.Assign(Source.Procedimento);
    UnidadeMedida = Source.UnidadeMedida;
    QuantidadeExecutada = Source.QuantidadeExecutada;
    ViaAcesso = Source.ViaAcesso;
    TecnicaUtilizada = Source.TecnicaUtilizada;
    ReducaoAcrescimo = Source.ReducaoAcrescimo;
    ValorUnitario = Source.ValorUnitario;
    ValorGlosa = Source.ValorGlosa;
    ValorTotal = Source.ValorTotal;
    CodigoDespesa = Source.CodigoDespesa;
    CentroConsumo = Source.CentroConsumo;
    Glosas.Assign(Source.Glosas);
}
