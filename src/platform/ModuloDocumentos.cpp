#include "platform/ModuloDocumentos.h"

#include "platform/ModuloPrograma.h"

namespace ModuloDocumentos {

namespace {
const QString kArquivo = QStringLiteral("libvelmorante_documentos.so");
}

QString Arquivo() { return ModuloPrograma::Arquivo(kArquivo); }

const TFuncoes &Funcoes()
{
    return *static_cast<const TFuncoes *>(
        ModuloPrograma::Tabela(kArquivo, kEntrada, kVersao, QStringLiteral("de PDF e planilhas")));
}

} // namespace ModuloDocumentos
