#pragma once
// The clinical condition of one tooth.

#include <QString>

class TSituacaoClinica {
public:
    virtual ~TSituacaoClinica() = default;
    virtual void Clear() { *this = TSituacaoClinica(); }
    void Assign(const TSituacaoClinica &Source) { *this = Source; }

    QString ElementoDentario;
    QString CondicaoClinica;
};
