#pragma once
// A birth or death declaration of a hospital stay.

#include <QString>

class TDeclaracaoInternacao {
public:
    virtual ~TDeclaracaoInternacao() = default;
    virtual void Clear() { *this = TDeclaracaoInternacao(); }
    void Assign(const TDeclaracaoInternacao &Source) { *this = Source; }

    QString DeclaracaoNascido;
    QString DiagnosticoObito;
    QString DeclaracaoObito;
    QString IndicacaoDORN;
};
