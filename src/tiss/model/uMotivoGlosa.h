/*
 * Holds one glosa reason as a plain copyable value; Clear resets it by assigning a fresh instance
 * over itself.
 */
#pragma once
// A glosa reason with its value.

#include "platform/Currency.h"

#include <QString>

class TMotivoGlosa {
public:
    virtual ~TMotivoGlosa() = default;
    virtual void Clear() { *this = TMotivoGlosa(); }
    void Assign(const TMotivoGlosa &Source) { *this = Source; }

    QString Codigo;
    QString Descricao;
    QString Justificativa;
    QString JustificativaOPS;
    Currency Valor;
};
