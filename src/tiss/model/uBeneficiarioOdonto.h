#pragma once
// The beneficiary of a dental guide: plan, employer, phone and plan holder besides.

#include "tiss/model/uBeneficiario.h"

class TBeneficiarioOdonto : public TBeneficiario {
public:
    void Clear() override { *this = TBeneficiarioOdonto(); }
    void Assign(const TBeneficiarioOdonto &Source) { *this = Source; }

    QString Plano;
    QString Empresa;
    QString Telefone;
    QString Titular;
};
