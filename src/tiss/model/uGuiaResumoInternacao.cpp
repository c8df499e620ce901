/*
 * Empties and copies the hospital-stay guide, running the TGuia part first and then its own
 * fields. A new field has to be added to both methods.
 */
#include "tiss/model/uGuiaResumoInternacao.h"

void TGuiaResumoInternacao::Clear()
{
    TGuia::Clear();
    NumeroGuiaSolicitacao.clear();
    CaraterAtendimento.clear();
    TipoFaturamento.clear();
    // QDate() and QTime() are null values, so a cleared billing period reads as not given; a QTime
    // of 00:00 would be a valid midnight.
    DataIniFaturamento = DataFimFaturamento = QDate();
    HoraIniFaturamento = HoraFimFaturamento = QTime();
    TipoInternacao.clear();
    RegimeInternacao.clear();
    Declaracoes.Clear();
    Diagnostico.clear();
    IndicadorAcidente.clear();
    MotivoEncerramento.clear();
    Procedimentos.Clear();
    Despesas.Clear();
    Totais.Clear();
}

void TGuiaResumoInternacao::Assign(const TGuiaResumoInternacao &Source)
{
    if (&Source == this) return;
    TGuia::Assign(Source);
    NumeroGuiaSolicitacao = Source.NumeroGuiaSolicitacao;
    CaraterAtendimento = Source.CaraterAtendimento;
    TipoFaturamento = Source.TipoFaturamento;
    DataIniFaturamento = Source.DataIniFaturamento;
    HoraIniFaturamento = Source.HoraIniFaturamento;
    DataFimFaturamento = Source.DataFimFaturamento;
    HoraFimFaturamento = Source.HoraFimFaturamento;
    TipoInternacao = Source.TipoInternacao;
    RegimeInternacao = Source.RegimeInternacao;
    Declaracoes.Assign(Source.Declaracoes);
    Diagnostico = Source.Diagnostico;
    IndicadorAcidente = Source.IndicadorAcidente;
    MotivoEncerramento = Source.MotivoEncerramento;
    // Brings over the items only: a non-zero total stored in the target's list stays and still
    // wins over the sum of the copied items.
    Procedimentos.Assign(Source.Procedimentos);
    Despesas.Assign(Source.Despesas);
    Totais = Source.Totais;
}
