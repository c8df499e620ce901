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

protected:
    const QString &Corpo() const override { return Solicitacao; }
};
