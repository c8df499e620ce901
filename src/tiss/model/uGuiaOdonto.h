#pragma once
// The dental treatment guide. Its beneficiary is BeneficiarioOdonto (the
// inherited Beneficiario stays empty); the inherited Executante is the
// executing contractor.

#include "tiss/model/uBeneficiarioOdonto.h"
#include "tiss/model/uGuia.h"
#include "tiss/model/uItemGuiaOdontoList.h"
#include "tiss/model/uSituacaoInicial.h"

#include <optional>

class TGuiaOdonto : public TGuia {
public:
    void Clear() override;
    void Assign(const TGuiaOdonto &Source);

    QString NumeroGuiaPrincipal;
    TBeneficiarioOdonto BeneficiarioOdonto;
    TPrestadorServico ProfissionalExecutante;
    TPrestadorServico ProfissionalSolicitante;
    TItemGuiaOdontoList Procedimentos;
    // The totals a read message states, as it states them (0 included);
    // unset: the list's.
    std::optional<Currency> TotalUSArmazenado, TotalProcedimentosArmazenado, TotalFranquiaArmazenado;
    Currency TotalUS() const { return TotalUSArmazenado.value_or(Procedimentos.TotalUS()); }
    Currency TotalProcedimentos() const
    {
        return TotalProcedimentosArmazenado.value_or(Procedimentos.TotalProcedimentos());
    }
    Currency TotalFranquia() const { return TotalFranquiaArmazenado.value_or(Procedimentos.TotalFranquia()); }
    QDate DataTerminoTratamento;
    QString TipoAtendimento;
    QString TipoFaturamento;
    TSituacaoInicial SituacaoInicial;
};
