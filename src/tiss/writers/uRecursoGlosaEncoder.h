#pragma once
// The encoder of RECURSO_GLOSA; the content of ans:recursoGlosa (the
// medical or dental appeal) comes ready in Recurso.

#include "tiss/writers/uCorpoSolicitacaoEncoder.h"

class TRecursoGlosaEncoder : public TCorpoSolicitacaoEncoder {
public:
    explicit TRecursoGlosaEncoder(const TStrategyContext &StrategyContext = {})
        : TCorpoSolicitacaoEncoder(StrategyContext, QStringLiteral("RECURSO_GLOSA"), QStringLiteral("recursoGlosa"))
    {
    }
    QString Recurso;
    QString &Corpo() override { return Recurso; }
};
