#pragma once
// The header of a read message: transaction, parties, version and hash.

#include "tiss/model/uOrigemDestino.h"

#include <QDate>
#include <QString>
#include <QTime>

class TTransacao {
public:
    virtual ~TTransacao() = default;
    virtual void Clear() { *this = TTransacao(); }
    void Assign(const TTransacao &Source) { *this = Source; }

    QString Tipo;
    QString Sequencia;   // as the file carries it: schemas allow 12 digits or letters
    QDate Data;
    QTime Hora;
    int Falha = 0;
    TOrigemDestino Origem;
    TOrigemDestino Destino;
    QString Versao;
    QString Hash;
};
