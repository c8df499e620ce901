/*
 * Resets and copies a guide field by field, leaving the nested parts to their own Clear and
 * Assign. Both methods list the same fields, so a new field has to be added to each, or it keeps
 * its old value.
 */
#include "tiss/model/uGuia.h"

void TGuia::Clear()
{
    RegistroANS = 0;
    NumeroGuiaPrestador.clear();
    NumeroGuiaOperadora.clear();
    DataAutorizacao = QDate();
    Senha.clear();
    DataValidadeSenha = QDate();
    AusenciaCodValidacao = 0;
    CodValidacao.clear();
    Beneficiario.Clear();
    Executante.Clear();
    Observacao.clear();
    Glosas.Clear();
    AssinaturaDigital.Clear();
}

void TGuia::Assign(const TGuia &Source)
{
    // Copying a guide onto itself stops here, so no nested Assign is given its own object as the
    // source.
    if (&Source == this) return;
    RegistroANS = Source.RegistroANS;
    NumeroGuiaPrestador = Source.NumeroGuiaPrestador;
    NumeroGuiaOperadora = Source.NumeroGuiaOperadora;
    DataAutorizacao = Source.DataAutorizacao;
    Senha = Source.Senha;
    DataValidadeSenha = Source.DataValidadeSenha;
    AusenciaCodValidacao = Source.AusenciaCodValidacao;
    CodValidacao = Source.CodValidacao;
    Beneficiario.Assign(Source.Beneficiario);
    Executante.Assign(Source.Executante);
    Observacao = Source.Observacao;
    Glosas.Assign(Source.Glosas);
    AssinaturaDigital.Assign(Source.AssinaturaDigital);
}
