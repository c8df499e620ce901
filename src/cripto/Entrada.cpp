/*
 * Exports one C-named function that returns the module's version and calls as a table.
 */
#include "cripto/Cripto.h"

extern "C" __attribute__((visibility("default"))) const ModuloCripto::TFuncoes *velmorante_modulo_cripto()
{
    // Initialised by position, so the order must follow TFuncoes.
    static constexpr ModuloCripto::TFuncoes kFuncoes{ModuloCripto::kVersao, &Cripto::Aleatorios, &Cripto::CifraGcm,
                                                     &Cripto::DecifraGcm,   &Cripto::LeCertificado, &Cripto::AbrePfx,
                                                     &Cripto::ChaveEd25519, &Cripto::AbreZip};
    return &kFuncoes;
}
