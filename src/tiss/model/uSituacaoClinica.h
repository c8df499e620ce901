#pragma once
// The clinical condition of one tooth. A plain value (no virtual members):
// its list holds the teeth in one block.

#include <QString>

class TSituacaoClinica {
public:
    void Clear() { *this = TSituacaoClinica(); }
    void Assign(const TSituacaoClinica &Source) { *this = Source; }

    QString ElementoDentario;
    QString CondicaoClinica;
};
