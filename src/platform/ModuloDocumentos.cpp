/*
 * Names the PDF and spreadsheet module's file, entry symbol and version.
 */
#include "platform/ModuloDocumentos.h"

#include "platform/ModuloPrograma.h"

const ModuloDocumentos::TFuncoes &ModuloDocumentos::Funcoes()
{
    return ModuloPrograma::Funcoes<TFuncoes>("libvelmorante_documentos.so", kEntrada, kVersao, "de PDF e planilhas");
}
