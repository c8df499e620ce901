#pragma once
// A provider, a professional or a contracted party.

#include <QString>

class TPrestadorServico {
public:
    virtual ~TPrestadorServico() = default;
    virtual void Clear() { *this = TPrestadorServico(); }
    void Assign(const TPrestadorServico &Source) { *this = Source; }

    QString CNPJ;
    QString CPF;
    QString CodigoOperadora;   // the code at the insurer
    QString Nome;
    QString SiglaConselho;
    QString NumeroConselho;
    QString UFConselho;
    QString CBOS;
    QString CNES;
    QString Telefone;
    QString Email;
    QString Municipio;
};
