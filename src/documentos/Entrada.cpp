/*
 * Exports the C-named function that returns this module's version and calls.
 */
#include "documentos/Documentos.h"

extern "C" __attribute__((visibility("default"))) const ModuloDocumentos::TFuncoes *velmorante_modulo_documentos()
{
    // The order must follow the fields of TFuncoes.
    static constexpr ModuloDocumentos::TFuncoes kFuncoes{ModuloDocumentos::kVersao, &Documentos::NovaPlanilha,
                                                         &Documentos::PaginasPdf, &Documentos::AssinaPdf};
    return &kFuncoes;
}
