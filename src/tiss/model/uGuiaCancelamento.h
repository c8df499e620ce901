#pragma once
// One guide of a cancellation request.

#include <QString>

class TGuiaCancelamento {
public:
    virtual ~TGuiaCancelamento() = default;
    virtual void Clear() { *this = TGuiaCancelamento(); }
    void Assign(const TGuiaCancelamento &Source) { *this = Source; }

    QString TipoGuia;              // written from 4.00.00 on
    QString NumeroGuiaPrestador;
    QString NumeroGuiaOperadora;   // optional
    QString Protocolo;             // optional
    int StatusCancelamento = 0;    // from the insurer's answer
};
