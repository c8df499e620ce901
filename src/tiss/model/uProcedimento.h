#pragma once
// A procedure of a TUSS table.

#include <QString>

class TProcedimento {
public:
    virtual ~TProcedimento() = default;
    virtual void Clear() { *this = TProcedimento(); }
    void Assign(const TProcedimento &Source) { *this = Source; }

    int Tabela = 0;
    QString Codigo;
    QString Descricao;
    QString Grupo;
};
