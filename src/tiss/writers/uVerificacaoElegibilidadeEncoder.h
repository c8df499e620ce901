#pragma once
// The encoder of VERIFICA_ELEGIBILIDADE; the content of ans:verificaElegibilidade comes ready in Solicitacao.

#include "tiss/writers/uCorpoSolicitacaoEncoder.h"

class TVerificacaoElegibilidadeEncoder : public TCorpoSolicitacaoEncoder {
public:
    explicit TVerificacaoElegibilidadeEncoder(const TStrategyContext &StrategyContext = {})
        : TCorpoSolicitacaoEncoder(StrategyContext, QStringLiteral("VERIFICA_ELEGIBILIDADE"), QStringLiteral("verificaElegibilidade"))
    {
    }
    QString Solicitacao;
    QString &Corpo() override { return Solicitacao; }
};
