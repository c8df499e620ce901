#pragma once
// The beneficiary of a guide or request.

#include <QDate>
#include <QString>

class TBeneficiario {
public:
    virtual ~TBeneficiario() = default;
    virtual void Clear() { *this = TBeneficiario(); }
    void Assign(const TBeneficiario &Source) { *this = Source; }

    QString NumeroCarteira;
    QString AtendimentoRN;
    QString Nome;
    QString NomeSocial;
    QString NumeroCNS;
    int TipoIdentificador = 0;
    QString Identificador;
    QDate ValidadeCarteira;
    int TipoBiometria = 0;
    QString TemplateBiometria;
};
