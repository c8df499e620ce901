/*
 * Empties and copies the consultation guide. Both methods run the TGuia part first and then their
 * own fields, so a field added to the class must be added in both.
 */
#include "tiss/model/uGuiaConsulta.h"

void TGuiaConsulta::Clear()
{
    TGuia::Clear();
    Contratado.Clear();
    IndicacaoAcidente.clear();
    DataAtendimento = QDate();
    TipoConsulta.clear();
    CoberturaEspecial = RegimeAtendimento = SaudeOcupacional = 0;
    Procedimento.Clear();
    ValorProcedimento = Currency();
}

void TGuiaConsulta::Assign(const TGuiaConsulta &Source)
{
    // Self-assignment stops here, before the member Assign calls would run with source and target
    // the same.
    if (&Source == this) return;
    TGuia::Assign(Source);
    Contratado.Assign(Source.Contratado);
    IndicacaoAcidente = Source.IndicacaoAcidente;
    DataAtendimento = Source.DataAtendimento;
    TipoConsulta = Source.TipoConsulta;
    CoberturaEspecial = Source.CoberturaEspecial;
    RegimeAtendimento = Source.RegimeAtendimento;
    SaudeOcupacional = Source.SaudeOcupacional;
    Procedimento.Assign(Source.Procedimento);
    ValorProcedimento = Source.ValorProcedimento;
}
