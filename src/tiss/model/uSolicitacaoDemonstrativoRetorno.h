#pragma once
// The request of a payment or account-analysis statement (SOLIC_DEMONSTRATIVO_RETORNO).

#include "tiss/model/uPrestadorServico.h"

#include <QDate>
#include <QStringList>

class TSolicitacaoDemonstrativoRetorno {
public:
    virtual ~TSolicitacaoDemonstrativoRetorno() = default;
    virtual void Clear() { *this = TSolicitacaoDemonstrativoRetorno(); }
    void Assign(const TSolicitacaoDemonstrativoRetorno &Source) { *this = Source; }

    TPrestadorServico Prestador;   // dadosPrestador
    QDate DataSolicitacao;
    int Tipo = 0;                  // tipoDemonstrativo
    QDate DataPagamento;           // unset: the request is by competence
    QString Competencia;           // "AAAAMM"
    QStringList Protocolos;        // of an account-analysis request, one a line
};
