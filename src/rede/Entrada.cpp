/*
 * Exports the module's table under an unmangled C name, the one that kEntrada holds for the
 * lookup.
 */
#include "rede/Rede.h"

extern "C" __attribute__((visibility("default"))) const ModuloRede::TFuncoes *velmorante_modulo_rede()
{
    static constexpr ModuloRede::TFuncoes kFuncoes{ModuloRede::kVersao, &Rede::NovaConexao, &Rede::NovaSessao,
                                                   &Rede::Certificados, &Rede::Conectado};
    return &kFuncoes;
}
