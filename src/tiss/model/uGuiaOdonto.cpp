/*
 * Empties and copies the dental guide, base part first. The three stated totals come from
 * TTotaisOdontoDeclarados, which has no Clear or Assign of its own, so they are handled here one
 * by one.
 */
#include "tiss/model/uGuiaOdonto.h"

void TGuiaOdonto::Clear()
{
    TGuia::Clear();
    NumeroGuiaPrincipal.clear();
    BeneficiarioOdonto.Clear();
    ProfissionalExecutante.Clear();
    ProfissionalSolicitante.Clear();
    Procedimentos.Clear();
    // Unset makes TotalUS() read the total of Procedimentos; a zero would count as a stated 0. The
    // next two work the same way.
    TotalUSArmazenado.reset();
    TotalProcedimentosArmazenado.reset();
    TotalFranquiaArmazenado.reset();
    DataTerminoTratamento = QDate();
    TipoAtendimento.clear();
    TipoFaturamento.clear();
    SituacaoInicial.Clear();
}

void TGuiaOdonto::Assign(const TGuiaOdonto &Source)
{
    if (&Source == this) return;
    TGuia::Assign(Source);
    NumeroGuiaPrincipal = Source.NumeroGuiaPrincipal;
    BeneficiarioOdonto.Assign(Source.BeneficiarioOdonto);
    ProfissionalExecutante.Assign(Source.ProfissionalExecutante);
    ProfissionalSolicitante.Assign(Source.ProfissionalSolicitante);
    // Copies the items only; totals stored inside the target's list stay, apart from the stated
    // totals copied below.
    Procedimentos.Assign(Source.Procedimentos);
    TotalUSArmazenado = Source.TotalUSArmazenado;
    TotalProcedimentosArmazenado = Source.TotalProcedimentosArmazenado;
    TotalFranquiaArmazenado = Source.TotalFranquiaArmazenado;
    DataTerminoTratamento = Source.DataTerminoTratamento;
    TipoAtendimento = Source.TipoAtendimento;
    TipoFaturamento = Source.TipoFaturamento;
    SituacaoInicial.Assign(Source.SituacaoInicial);
}
