#pragma once
// Whether the contratado (the provider who uses the program) is registered.
// Every screen of the program menu but the contratado's own registration
// needs it. The contratado data module answers once it is part of the
// program; until then the CONTRATADO table is read here.

#include <functional>

bool ContratadoCadastrado();
// Key of the registered contratado; -1 when none is registered.
int IdContratadoCadastrado();
// The answer of the contratado module (an empty function restores the
// table read); returns the one it replaces.
using TIdContratadoCadastrado = std::function<int()>;
TIdContratadoCadastrado InstalaContratadoCadastrado(TIdContratadoCadastrado Resposta);
