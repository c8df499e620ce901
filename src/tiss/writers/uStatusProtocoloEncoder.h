#pragma once
// The encoder of SOLIC_STATUS_PROTOCOLO; the content of ans:solicitacaoStatusProtocolo comes ready in Solicitacao.

#include "tiss/writers/uCorpoSolicitacaoEncoder.h"

class TStatusProtocoloEncoder : public TCorpoSolicitacaoEncoder {
public:
    explicit TStatusProtocoloEncoder(const TStrategyContext &StrategyContext = {})
        : TCorpoSolicitacaoEncoder(StrategyContext, QStringLiteral("SOLIC_STATUS_PROTOCOLO"), QStringLiteral("solicitacaoStatusProtocolo"))
    {
    }
    QString Solicitacao;
    QString &Corpo() override { return Solicitacao; }
};
