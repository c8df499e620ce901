#pragma once
// The eligibility check of a beneficiary (VERIFICA_ELEGIBILIDADE).

#include "tiss/model/uBeneficiario.h"
#include "tiss/model/uPrestadorServico.h"

class TVerificaElegibilidade {
public:
    virtual ~TVerificaElegibilidade() = default;
    virtual void Clear() { *this = TVerificaElegibilidade(); }
    void Assign(const TVerificaElegibilidade &Source) { *this = Source; }

    TPrestadorServico Prestador;   // dadosPrestador
    TBeneficiario Beneficiario;
    int AusenciaCodigoValidacao = 0;   // carried, not written
    QString CodigoValidacao;           // carried, not written
};
