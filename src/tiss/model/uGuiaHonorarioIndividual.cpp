/*
 * Empties and copies the individual fee guide, base part first. Providers and the procedure list
 * are copied through their own Assign, plain values with =.
 */
#include "tiss/model/uGuiaHonorarioIndividual.h"

void TGuiaHonorarioIndividual::Clear()
{
    TGuia::Clear();
    GuiaSolicInternacao.clear();
    LocalContratado.Clear();
    ContratadoExecutante.Clear();
    DataIniFaturamento = DataFimFaturamento = DataEmissaoGuia = QDate();
    // Unset, not zero: ValorTotalHonorarios then falls back to the procedures' total, whereas a
    // stored 0.00 would be returned as 0.00.
    TotalHonorarios.reset();
    CaraterAtendimento.clear();
    ProcedimentosRealizados.Clear();
}

void TGuiaHonorarioIndividual::Assign(const TGuiaHonorarioIndividual &Source)
{
    if (&Source == this) return;
    TGuia::Assign(Source);
    GuiaSolicInternacao = Source.GuiaSolicInternacao;
    LocalContratado.Assign(Source.LocalContratado);
    ContratadoExecutante.Assign(Source.ContratadoExecutante);
    DataIniFaturamento = Source.DataIniFaturamento;
    DataFimFaturamento = Source.DataFimFaturamento;
    CaraterAtendimento = Source.CaraterAtendimento;
    ProcedimentosRealizados.Assign(Source.ProcedimentosRealizados);
    DataEmissaoGuia = Source.DataEmissaoGuia;
    // Copies the unset state too, so a source without a stated total leaves the target without
    // one.
    TotalHonorarios = Source.TotalHonorarios;
}
