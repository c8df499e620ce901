#pragma once
// The encoder of SOLICITA_STATUS_AUTORIZACAO; the content of ans:solicitaStatusAutorizacao comes ready in Solicitacao.

#include "tiss/writers/uCorpoSolicitacaoEncoder.h"

class TSolicitaStatusAutorizacaoEncoder : public TCorpoSolicitacaoEncoder {
public:
    explicit TSolicitaStatusAutorizacaoEncoder(const TStrategyContext &StrategyContext = {})
        : TCorpoSolicitacaoEncoder(StrategyContext, QStringLiteral("SOLICITA_STATUS_AUTORIZACAO"), QStringLiteral("solicitaStatusAutorizacao"))
    {
    }
    QString Solicitacao;
    QString &Corpo() override { return Solicitacao; }
};
