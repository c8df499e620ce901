#include "platform/ModuloRede.h"

#include "platform/ModuloPrograma.h"

namespace ModuloRede {

namespace {
const QString kArquivo = QStringLiteral("libvelmorante_rede.so");
}

QString Arquivo() { return ModuloPrograma::Arquivo(kArquivo); }

const TFuncoes &Funcoes()
{
    return *static_cast<const TFuncoes *>(
        ModuloPrograma::Tabela(kArquivo, kEntrada, kVersao, QStringLiteral("de rede")));
}

} // namespace ModuloRede
