#pragma once
// The dental treatment guide. Its beneficiary is BeneficiarioOdonto (the
// inherited Beneficiario stays empty); the inherited Executante is the
// executing contractor.

#include "tiss/model/uBeneficiarioOdonto.h"
#include "tiss/model/uGuia.h"
#include "tiss/model/uItemGuiaOdontoList.h"
#include "tiss/model/uSituacaoInicial.h"

class TGuiaOdonto : public TGuia, public TTotaisOdontoDeclarados<TGuiaOdonto> {
public:
    void Clear() override;
    void Assign(const TGuiaOdonto &Source);

    QString NumeroGuiaPrincipal;
    TBeneficiarioOdonto BeneficiarioOdonto;
    TPrestadorServico ProfissionalExecutante;
    TPrestadorServico ProfissionalSolicitante;
    TItemGuiaOdontoList Procedimentos;
    QDate DataTerminoTratamento;
    QString TipoAtendimento;
    QString TipoFaturamento;
    TSituacaoInicial SituacaoInicial;
};
