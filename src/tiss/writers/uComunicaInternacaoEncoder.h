#pragma once
// The encoder of COMUNICACAO_BENEFICIARIO; the content of ans:comunicacaoInternacao comes ready in Solicitacao.

#include "tiss/writers/uCorpoSolicitacaoEncoder.h"

class TComunicaInternacaoEncoder : public TCorpoSolicitacaoEncoder {
public:
    explicit TComunicaInternacaoEncoder(const TStrategyContext &StrategyContext = {})
        : TCorpoSolicitacaoEncoder(StrategyContext, QStringLiteral("COMUNICACAO_BENEFICIARIO"), QStringLiteral("comunicacaoInternacao"))
    {
    }
    QString Solicitacao;
    QString &Corpo() override { return Solicitacao; }
};
