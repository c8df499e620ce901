/*
 * Resets and copies receipt protocols and the guides inside them. Each derived method runs its
 * base version first and then handles the members it adds, so one call covers the header, its
 * glosas and the guides. Members are listed by hand: a new field must go into both Clear and
 * Assign, or a reused object keeps its old value.
 */
#include "tiss/model/uProtocoloRecebimento.h"

void TGuiaProtocoloRecebimentoMedico::Clear()
{
    TGuia::Clear();
    DataRealizacao = QDate();
    ValorSolicitado = ValorPago = ValorGlosa = Currency();
    Procedimentos.Clear();
    Despesas.Clear();
}

void TGuiaProtocoloRecebimentoMedico::Assign(const TGuiaProtocoloRecebimentoMedico &Source)
{
    if (&Source == this) return;
    TGuia::Assign(Source);
    DataRealizacao = Source.DataRealizacao;
    ValorSolicitado = Source.ValorSolicitado;
    ValorPago = Source.ValorPago;
    ValorGlosa = Source.ValorGlosa;
    Procedimentos.Assign(Source.Procedimentos);
    Despesas.Assign(Source.Despesas);
}

void TGuiaProtocoloRecebimentoOdonto::Clear()
{
    TGuia::Clear();
    DataRealizacao = QDate();
    ValorSolicitado = ValorPago = ValorGlosa = Currency();
    Procedimentos.Clear();
}

void TGuiaProtocoloRecebimentoOdonto::Assign(const TGuiaProtocoloRecebimentoOdonto &Source)
{
    if (&Source == this) return;
    TGuia::Assign(Source);
    DataRealizacao = Source.DataRealizacao;
    ValorSolicitado = Source.ValorSolicitado;
    ValorPago = Source.ValorPago;
    ValorGlosa = Source.ValorGlosa;
    Procedimentos.Assign(Source.Procedimentos);
}

void TProtocoloRecebimento::Clear()
{
    RegistroANS = 0;
    Prestador.Clear();
    NumeroLote.clear();
    // A default QDate is null, so isValid() is false until a date is set.
    DataEnvioLote = QDate();
    Numero.clear();
    ValorTotalSolicitado = ValorTotalPagar = ValorTotalGlosa = Currency();
    Status = 0;
    Glosas.Clear();
    MensagemErro.Clear();
}

void TProtocoloRecebimento::Assign(const TProtocoloRecebimento &Source)
{
    // Assigning an object to itself leaves at once, before any list is asked to copy from itself.
    if (&Source == this) return;
    RegistroANS = Source.RegistroANS;
    Prestador.Assign(Source.Prestador);
    NumeroLote = Source.NumeroLote;
    DataEnvioLote = Source.DataEnvioLote;
    Numero = Source.Numero;
    ValorTotalSolicitado = Source.ValorTotalSolicitado;
    ValorTotalPagar = Source.ValorTotalPagar;
    ValorTotalGlosa = Source.ValorTotalGlosa;
    Status = Source.Status;
    Glosas.Assign(Source.Glosas);
    MensagemErro.Assign(Source.MensagemErro);
}

// Clear is virtual, so a call through a TProtocoloRecebimento reference empties the guides too.
void TProtocoloRecebimentoMedico::Clear()
{
    TProtocoloRecebimento::Clear();
    Guias.Clear();
}

// Assign is not virtual: called through a TProtocoloRecebimento reference, the base version runs,
// copying the header and leaving Guias as it was.
void TProtocoloRecebimentoMedico::Assign(const TProtocoloRecebimentoMedico &Source)
{
    if (&Source == this) return;
    TProtocoloRecebimento::Assign(Source);
    Guias.Assign(Source.Guias);
}

void TProtocoloRecebimentoOdonto::Clear()
{
    TProtocoloRecebimento::Clear();
    Guias.Clear();
}

void TProtocoloRecebimentoOdonto::Assign(const TProtocoloRecebimentoOdonto &Source)
{
    if (&Source == this) return;
    TProtocoloRecebimento::Assign(Source);
    Guias.Assign(Source.Guias);
}
