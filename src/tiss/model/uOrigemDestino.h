#pragma once
// One party of a TISS message: its origin or its destination.

#include <QString>

class TOrigemDestino {
public:
    TOrigemDestino() = default;
    virtual ~TOrigemDestino() = default;

    virtual void Clear();
    void Assign(const TOrigemDestino &Source);

    int RegistroANS = 0;
    QString CNPJ;
    QString CPF;
    QString CodigoNaOperadora;
    QString Nome;
    int NumeroLote = 0;
    int EnderecoWebservice = 0;
};
