#pragma once
// Why a message could not be read. Each names where in the message it happened.

#include "platform/Errors.h"

// The bytes are not a readable XML document (ill-formed, refused, wrong encoding).
class EXmlInvalido : public EVelmorante {
public:
    using EVelmorante::EVelmorante;
};

// A required element is missing; the path names it.
class EElementoAusente : public EVelmorante {
public:
    explicit EElementoAusente(const QString &Caminho)
        : EVelmorante(QStringLiteral("Elemento obrigatório ausente: %1").arg(Caminho)), FCaminho(Caminho)
    {
    }
    const QString &Caminho() const { return FCaminho; }

private:
    QString FCaminho;
};

// A leaf whose text is not a value of its type.
class EConversaoTISS : public EVelmorante {
public:
    EConversaoTISS(const QString &Elemento, const QString &Texto, const QString &Tipo)
        : EVelmorante(QStringLiteral("Valor inválido em %1 (%2 esperado): \"%3\"").arg(Elemento, Tipo, Texto)),
          FElemento(Elemento), FTexto(Texto)
    {
    }
    const QString &Elemento() const { return FElemento; }
    const QString &Texto() const { return FTexto; }

private:
    QString FElemento;
    QString FTexto;
};
