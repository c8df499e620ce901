#pragma once
// The status request of an authorisation (SOLICITA_STATUS_AUTORIZACAO).

#include "tiss/model/uBeneficiario.h"
#include "tiss/model/uOrigemDestino.h"
#include "tiss/model/uPrestadorServico.h"

class TSolicitacaoStatusAutorizacao {
public:
    virtual ~TSolicitacaoStatusAutorizacao() = default;
    virtual void Clear() { *this = TSolicitacaoStatusAutorizacao(); }
    void Assign(const TSolicitacaoStatusAutorizacao &Source) { *this = Source; }

    TOrigemDestino Operadora;   // its RegistroANS is written
    TPrestadorServico Prestador;   // dadosContratado
    TBeneficiario Beneficiario;
    QString NumeroGuiaPrestador;
};
