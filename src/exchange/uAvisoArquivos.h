#pragma once
// How the user learns where new message files lie: a tray balloon where the
// desktop has a tray (installed by the screens), else a notice; and the
// clipboard that receives a saved file's path.

#include <QString>
#include <functional>

struct TAvisoArquivos {
    // Clicking the balloon opens Pasta.
    std::function<void(const QString &Titulo, const QString &Texto, const QString &Pasta, int DuracaoMs)> Balao;
    std::function<void(const QString &Texto)> CopiaTexto;
};

void InstalaAvisoArquivos(TAvisoArquivos Aviso);
void AvisoArquivos(const QString &Titulo, const QString &Texto, const QString &Pasta, int DuracaoMs);
void CopiaParaAreaDeTransferencia(const QString &Texto);
