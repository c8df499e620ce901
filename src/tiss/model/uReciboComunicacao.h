#pragma once
// The insurer's receipt of an admission or discharge notice, or the error
// it answered with (MensagemErro).

#include "tiss/model/uBeneficiario.h"
#include "tiss/model/uMotivoGlosa.h"

#include <QDate>

class TReciboComunicacao {
public:
    virtual ~TReciboComunicacao() = default;
    virtual void Clear() { *this = TReciboComunicacao(); }
    void Assign(const TReciboComunicacao &Source) { *this = Source; }

    bool Status = false;
    TBeneficiario Beneficiario;
    QDate DataEvento;
    QString TipoEvento;   // "I" admission, "A" discharge
    int MotivoEncerramento = 0;
    int TipoInternacao = 0;
    TMotivoGlosa MensagemErro;
};
