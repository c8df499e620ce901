#pragma once
// The status request of a protocol (SOLIC_STATUS_PROTOCOLO).

#include "tiss/model/uPrestadorServico.h"

class TStatusProtocolo {
public:
    virtual ~TStatusProtocolo() = default;
    virtual void Clear() { *this = TStatusProtocolo(); }
    void Assign(const TStatusProtocolo &Source) { *this = Source; }

    TPrestadorServico Prestador;   // dadosPrestador
    QString Protocolo;
};
