#pragma once
// The status request of an appeal (SOLIC_STATUS_RECURSO_GLOSA).

#include "tiss/model/uPrestadorServico.h"

class TSolicitacaoStatusRecursoGlosa {
public:
    virtual ~TSolicitacaoStatusRecursoGlosa() = default;
    virtual void Clear() { *this = TSolicitacaoStatusRecursoGlosa(); }
    void Assign(const TSolicitacaoStatusRecursoGlosa &Source) { *this = Source; }

    TPrestadorServico Prestador;   // dadosPrestador
    QString NumeroProtocolo;       // the appeal's protocol
};
