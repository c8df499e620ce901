#pragma once
// Base of the items of a guide.

#include "platform/Currency.h"
#include "tiss/model/uMotivoGlosaList.h"
#include "tiss/model/uProcedimento.h"

#include <QDate>
#include <QString>
#include <QTime>

class TItemGuia {
public:
    TItemGuia() = default;
    virtual ~TItemGuia() = default;
    TItemGuia(const TItemGuia &) = delete;
    TItemGuia &operator=(const TItemGuia &) = delete;

    virtual void Clear();
    void Assign(const TItemGuia &Source);

    int Sequencia = 0;
    QDate DataExecucao;
    QTime HoraIni;
    QTime HoraFim;
    TProcedimento Procedimento;
    int UnidadeMedida = 0;
    // Fixed point with four decimals, like every quantity read or written.
    Currency QuantidadeExecutada;
    QString ViaAcesso;
    QString TecnicaUtilizada;
    Currency ReducaoAcrescimo;
    Currency ValorUnitario;
    Currency ValorGlosa;
    Currency ValorTotal;
    QString CodigoDespesa;
    int CentroConsumo = 0;
    TMotivoGlosaList Glosas;
};
