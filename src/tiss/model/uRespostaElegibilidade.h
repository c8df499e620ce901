#pragma once
// The insurer's answer to an eligibility check. An error answer leaves
// Resposta false and its code and text as the one reason of MotivosNegacao.

#include "tiss/model/uBeneficiario.h"
#include "tiss/model/uMotivoGlosaList.h"
#include "tiss/model/uTypedList.h"

class TRespostaElegibilidade {
public:
    virtual ~TRespostaElegibilidade() = default;
    virtual void Clear() { *this = TRespostaElegibilidade(); }
    void Assign(const TRespostaElegibilidade &Source) { *this = Source; }

    int RegistroANS = 0;
    TBeneficiario Beneficiario;
    int AusenciaCodigoValidacao = 0;
    QString CodigoValidacao;
    bool Resposta = false;
    TCopiaPropria<TMotivoGlosaList> MotivosNegacao;
};
