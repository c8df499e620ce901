#pragma once
// The encoder of a lot of clinical annexes (ENVIO_ANEXO): the annexes' text
// under ans:loteAnexos/ans:AnexosGuiasTISS, as the schema spells it.

#include "tiss/writers/uBaseEncoder.h"

class TLoteAnexosEncoder : public TMensagemTISSEncoder {
public:
    TLoteAnexosEncoder();
    explicit TLoteAnexosEncoder(const TStrategyContext &StrategyContext);

    qint64 NumeroLote = 0;
    // Markup of the annexes, embedded as it is.
    QString AnexosTISS;

protected:
    void PreencherCorpo() override;
};
