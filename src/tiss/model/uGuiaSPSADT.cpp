/*
 * Empties and copies the SP/SADT guide, running the TGuia part first and then its own fields.
 * Clear and Assign must cover the same fields: one left out of Clear would keep its old value when
 * the object is used again.
 */
#include "tiss/model/uGuiaSPSADT.h"

void TGuiaSPSADT::Clear()
{
    TGuia::Clear();
    GuiaPrincipal.clear();
    ContratadoSolicitante.Clear();
    ProfissionalSolicitante.Clear();
    DataSolicitacao = QDate();
    CaraterAtendimento.clear();
    IndicacaoClinica.clear();
    TipoAtendimento.clear();
    IndicacaoAcidente.clear();
    TipoConsulta = CoberturaEspecial = RegimeAtendimento = SaudeOcupacional = MotivoEncerramento = 0;
    // Also zeroes the totals stored in the list, which Assign does not do.
    Procedimentos.Clear();
    Despesas.Clear();
    Totais.Clear();
}

void TGuiaSPSADT::Assign(const TGuiaSPSADT &Source)
{
    if (&Source == this) return;
    TGuia::Assign(Source);
    GuiaPrincipal = Source.GuiaPrincipal;
    ContratadoSolicitante.Assign(Source.ContratadoSolicitante);
    ProfissionalSolicitante.Assign(Source.ProfissionalSolicitante);
    DataSolicitacao = Source.DataSolicitacao;
    CaraterAtendimento = Source.CaraterAtendimento;
    IndicacaoClinica = Source.IndicacaoClinica;
    TipoAtendimento = Source.TipoAtendimento;
    IndicacaoAcidente = Source.IndicacaoAcidente;
    TipoConsulta = Source.TipoConsulta;
    CoberturaEspecial = Source.CoberturaEspecial;
    RegimeAtendimento = Source.RegimeAtendimento;
    SaudeOcupacional = Source.SaudeOcupacional;
    MotivoEncerramento = Source.MotivoEncerramento;
    // Copies the items only: stored totals of the target stay as they were.
    Procedimentos.Assign(Source.Procedimentos);
    // The same holds here: if the target has a stored medicines total of 50.00, TotalMedicamentos
    // still gives 50.00 after medicines worth 80.00 are copied in.
    Despesas.Assign(Source.Despesas);
    Totais = Source.Totais;
}
