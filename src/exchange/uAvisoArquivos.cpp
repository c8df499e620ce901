/*
 * Sends file notices and clipboard text through one process-wide set of callbacks, which a later
 * install replaces whole.
 */
#include "exchange/uAvisoArquivos.h"

#include "platform/Notify.h"

namespace {
TAvisoArquivos &aviso()
{
    static TAvisoArquivos a;
    return a;
}
} // namespace

void InstalaAvisoArquivos(TAvisoArquivos Aviso) { aviso() = std::move(Aviso); }

void AvisoArquivos(const QString &Titulo, const QString &Texto, const QString &Pasta, int DuracaoMs)
{
    // The fallback notice carries neither Pasta nor DuracaoMs.
    if (aviso().Balao) aviso().Balao(Titulo, Texto, Pasta, DuracaoMs);
    else Notify::info(Titulo, Texto);
}

void CopiaParaAreaDeTransferencia(const QString &Texto)
{
    if (aviso().CopiaTexto) aviso().CopiaTexto(Texto);
}
