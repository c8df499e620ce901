#pragma once
// Encoders whose body is a ready text of guides: the lot of guides
// (ENVIO_LOTE_GUIAS) and the procedure request (SOLICITACAO_PROCEDIMENTOS).

#include "tiss/writers/uBaseEncoder.h"

class TGuiasTISSEncoder : public TMensagemTISSEncoder {
public:
    using TMensagemTISSEncoder::TMensagemTISSEncoder;
    // Markup of the guides, embedded as it is.
    QString GuiasTISS;
};

class TLoteGuiasEncoder : public TGuiasTISSEncoder {
public:
    TLoteGuiasEncoder();
    explicit TLoteGuiasEncoder(const TStrategyContext &StrategyContext);
    qint64 NumeroLote = 0;

protected:
    void PreencherCorpo() override;
};

class TSolicitacaoProcedimentosEncoder : public TGuiasTISSEncoder {
public:
    TSolicitacaoProcedimentosEncoder();
    explicit TSolicitacaoProcedimentosEncoder(const TStrategyContext &StrategyContext);

protected:
    void PreencherCorpo() override;
};
