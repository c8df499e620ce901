/*
 * Copies the beneficiary columns of a dataset row into the model object set as target, either the
 * wide set or the name alone.
 */
#include "exchange/uBeneficiarioDatasetReader.h"

using namespace LeituraDS;

void TBeneficiarioDatasetReader320::Read(const Dataset &ds)
{
    TBeneficiario &b = Alvo();
    b.NumeroCarteira = Aparado(ds, QStringLiteral("NumeroCarteira"));
    b.AtendimentoRN = Texto(ds, QStringLiteral("AtendimentoRN"));
    b.Nome = Aparado(ds, QStringLiteral("NomeBeneficiario"));
    b.NumeroCNS = Texto(ds, QStringLiteral("NumeroCNS"));
    // A query may leave out this column or ValidadeCarteira; the model then keeps the value it
    // already had.
    if (ds.FindField(QStringLiteral("IdentificadorBeneficiario")))
        b.Identificador = Texto(ds, QStringLiteral("IdentificadorBeneficiario")).toUtf8();
    if (ds.FindField(QStringLiteral("ValidadeCarteira"))) b.ValidadeCarteira = Data(ds, QStringLiteral("ValidadeCarteira"));
    b.NomeSocial = Aparado(ds, QStringLiteral("NomeSocialBeneficiario"));
}

void TBeneficiarioDatasetReader320_RG::Read(const Dataset &ds) { Alvo().Nome = Aparado(ds, QStringLiteral("NomeBeneficiario")); }
