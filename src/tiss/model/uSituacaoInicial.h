#pragma once
// The initial dental situation (odontogram) sent with a dental guide or
// request, or as an annex of its own.

#include "tiss/model/uBeneficiario.h"
#include "tiss/model/uSituacaoClinicaList.h"
#include "tiss/model/uTypedList.h"

class TSituacaoInicial {
public:
    TSituacaoInicial() = default;
    virtual ~TSituacaoInicial() = default;
    TSituacaoInicial(const TSituacaoInicial &) = delete;
    TSituacaoInicial &operator=(const TSituacaoInicial &) = delete;

    virtual void Clear();
    void Assign(const TSituacaoInicial &Source);

    int RegistroANS = 0;
    QString NumeroGuiaAnexo;
    QString NumeroGuiaReferenciada;
    QString NumeroGuiaOperadora;
    TBeneficiario Beneficiario;
    TSituacaoClinicaList SituacaoClinica;
    QString doencaPeriodontal;     // "S" when present
    QString alteracaoTecidoMole;   // "S" when altered
    QString observacao;
};

// The initial situations of one annex lot.
class TSituacaoInicialList : public TTypedList<TSituacaoInicial> {};
