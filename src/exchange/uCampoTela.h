#pragma once
// The caption of the field a refusal is about, so the clerk knows where to
// mend it: each entry pairs what a refusal calls the value (as "o número do
// protocolo") with the caption of its field on the screen that holds it.

#include <QList>
#include <QString>

struct TCampoTela {
    const char *Valor;
    const char *Legenda;
};

// " (campo "<caption>")" for the first entry the refusal names; empty when none.
inline QString CampoNaTela(const QString &Motivo, const QList<TCampoTela> &Campos)
{
    for (const TCampoTela &c : Campos)
        if (Motivo.contains(QString::fromUtf8(c.Valor))) return QStringLiteral(" (campo \"%1\")").arg(QString::fromUtf8(c.Legenda));
    return {};
}
