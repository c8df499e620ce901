#pragma once
// The encoder of SOLIC_STATUS_RECURSO_GLOSA; the content of ans:solicitacaoStatusRecursoGlosa comes ready in Solicitacao.

#include "tiss/writers/uCorpoSolicitacaoEncoder.h"

class TSolicitacaoStatusRecursoGlosaEncoder : public TCorpoSolicitacaoEncoder {
public:
    explicit TSolicitacaoStatusRecursoGlosaEncoder(const TStrategyContext &StrategyContext = {})
        : TCorpoSolicitacaoEncoder(StrategyContext, QStringLiteral("SOLIC_STATUS_RECURSO_GLOSA"), QStringLiteral("solicitacaoStatusRecursoGlosa"))
    {
    }
    QString Solicitacao;
    QString &Corpo() override { return Solicitacao; }
};
