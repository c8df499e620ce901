#pragma once
// The encoder of SOLIC_DEMONSTRATIVO_RETORNO; the content of ans:solicitacaoDemonstrativoRetorno comes ready in Solicitacao.

#include "tiss/writers/uCorpoSolicitacaoEncoder.h"

class TDemonstrativoRetornoEncoder : public TCorpoSolicitacaoEncoder {
public:
    explicit TDemonstrativoRetornoEncoder(const TStrategyContext &StrategyContext = {})
        : TCorpoSolicitacaoEncoder(StrategyContext, QStringLiteral("SOLIC_DEMONSTRATIVO_RETORNO"), QStringLiteral("solicitacaoDemonstrativoRetorno"))
    {
    }
    QString Solicitacao;
    QString &Corpo() override { return Solicitacao; }
};
