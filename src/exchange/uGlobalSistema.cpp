/*
 * Keeps the host services in a function-local static, initialised once even under concurrent
 * calls.
 */
#include "exchange/uGlobalSistema.h"

TSistema &GlobalSistema()
{
    static TSistemaVELMORANTE sistema;
    return sistema;
}
