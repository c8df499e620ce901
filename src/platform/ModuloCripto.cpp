#include "platform/ModuloCripto.h"

#include "platform/ModuloPrograma.h"

namespace ModuloCripto {

namespace {
const QString kArquivo = QStringLiteral("libvelmorante_cripto.so");
}

QString Arquivo() { return ModuloPrograma::Arquivo(kArquivo); }

const TFuncoes &Funcoes()
{
    return *static_cast<const TFuncoes *>(
        ModuloPrograma::Tabela(kArquivo, kEntrada, kVersao, QStringLiteral("de criptografia e pacotes ZIP")));
}

} // namespace ModuloCripto
