#pragma once
// The encoder of CANCELA_GUIA; the content of ans:cancelaGuia comes ready in Solicitacao.

#include "tiss/writers/uCorpoSolicitacaoEncoder.h"

class TSolicitaCancelaGuiaEncoder : public TCorpoSolicitacaoEncoder {
public:
    explicit TSolicitaCancelaGuiaEncoder(const TStrategyContext &StrategyContext = {})
        : TCorpoSolicitacaoEncoder(StrategyContext, QStringLiteral("CANCELA_GUIA"), QStringLiteral("cancelaGuia"))
    {
    }
    QString Solicitacao;
    QString &Corpo() override { return Solicitacao; }
};
