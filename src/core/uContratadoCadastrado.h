#pragma once
// Whether the contratado (the provider who uses the program) is registered.
// Every screen of the program menu but the contratado's own registration
// needs it. The contratado data module takes this over once it exists.

bool ContratadoCadastrado();
// Key of the registered contratado; -1 when none is registered.
int IdContratadoCadastrado();
