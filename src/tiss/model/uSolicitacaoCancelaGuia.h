#pragma once
// The cancellation of guides or of a whole lot (CANCELA_GUIA).

#include "tiss/model/uGuiaCancelamentoList.h"
#include "tiss/model/uPrestadorServico.h"

class TSolicitacaoCancelaGuia {
public:
    virtual ~TSolicitacaoCancelaGuia() = default;
    virtual void Clear() { *this = TSolicitacaoCancelaGuia(); }
    void Assign(const TSolicitacaoCancelaGuia &Source) { *this = Source; }

    QString TipoGuia;              // written before 4.00.00
    TPrestadorServico Prestador;   // dadosPrestador
    QString Protocolo;
    QString NumeroLote;            // from 4.00.00, a text: one given cancels the whole lot
    TCopiaPropria<TGuiaCancelamentoList> GuiasCancelamento;
    int StatusCancelamento = 0;    // from the insurer's answer
};
