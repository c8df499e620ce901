#pragma once
// The notice of a beneficiary's admission or discharge (COMUNICACAO_BENEFICIARIO).

#include "tiss/model/uBeneficiario.h"

#include <QDate>

class TComunicacaoInternacao {
public:
    virtual ~TComunicacaoInternacao() = default;
    virtual void Clear() { *this = TComunicacaoInternacao(); }
    void Assign(const TComunicacaoInternacao &Source) { *this = Source; }

    TBeneficiario Beneficiario;
    QDate DataEvento;
    QString TipoEvento;            // "I" admission, "A" discharge
    int MotivoEncerramento = 0;    // the discharge reason; 0 when none
    int TipoInternacao = 0;        // written when there is no discharge reason
};
