#pragma once
// The consulta guide: one consultation of one professional at a contracted provider.

#include "platform/Currency.h"
#include "tiss/model/uGuia.h"
#include "tiss/model/uProcedimento.h"

class TGuiaConsulta : public TGuia {
public:
    void Clear() override;
    void Assign(const TGuiaConsulta &Source);

    // Where the consultation took place; the inherited Executante is the professional.
    TPrestadorServico Contratado;
    QString IndicacaoAcidente;
    QDate DataAtendimento;
    QString TipoConsulta;
    int CoberturaEspecial = 0;
    int RegimeAtendimento = 0;
    int SaudeOcupacional = 0;
    TProcedimento Procedimento;
    Currency ValorProcedimento;
};
