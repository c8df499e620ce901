/*
 * Names the crypto module's file, entry symbol and version for the loader.
 */
#include "platform/ModuloCripto.h"

#include "platform/ModuloPrograma.h"

const ModuloCripto::TFuncoes &ModuloCripto::Funcoes()
{
    return ModuloPrograma::Funcoes<TFuncoes>("libvelmorante_cripto.so", kEntrada, kVersao, "de criptografia e pacotes ZIP");
}
