/*
 * Resets and copies a message party field by field, so a member added to the class must be added
 * to both methods here.
 */
#include "tiss/model/uOrigemDestino.h"

void TOrigemDestino::Clear()
{
    RegistroANS = 0;
    CNPJ.clear();
    CPF.clear();
    CodigoNaOperadora.clear();
    Nome.clear();
    NumeroLote = 0;
    EnderecoWebservice = 0;
}

void TOrigemDestino::Assign(const TOrigemDestino &Source)
{
    RegistroANS = Source.RegistroANS;
    CNPJ = Source.CNPJ;
    CPF = Source.CPF;
    CodigoNaOperadora = Source.CodigoNaOperadora;
    Nome = Source.Nome;
    NumeroLote = Source.NumeroLote;
    EnderecoWebservice = Source.EnderecoWebservice;
}
