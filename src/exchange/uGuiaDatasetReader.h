#pragma once
// What the readers of every guide family share: the guide row must be
// there, the header columns of the guide base, and a failure naming the guide.

#include "exchange/uBeneficiarioDatasetReader.h"
#include "tiss/model/uGuia.h"

// The guide row is the current one, else "O arquivo de guias está vazio".
void ExigeGuiaCorrente(const Dataset &DSGuia);

// Register of the insurer, the guide's numbers, its validation code and its beneficiary.
void LerCabecalhoGuia(const Dataset &DSGuia, TGuia &Guia, TBeneficiarioDatasetReader &Beneficiario);

// Runs the reading of one guide; an empty code becomes a message naming the guide.
template <typename F>
void LerComGuiaNomeada(const Dataset &DSGuia, F &&ler)
{
    try {
        ler();
    } catch (const ECampoVazio &e) {
        throw EVelmorante(QStringLiteral("A guia %1 não pode ser exportada: falta %2.")
                              .arg(DSGuia.FieldByName(QStringLiteral("NumeroGuiaPrestador")).AsString().trimmed(), e.Campo));
    }
}
