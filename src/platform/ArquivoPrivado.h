#pragma once
// Files that hold a secret or patients' data (the machine settings with the
// password key, the .ini with the database password, the logs): never
// readable by other users of the machine. Those the program's users share
// are 0660 with the program folder's group; a user's own are 0600.

#include <QString>

namespace ArquivoPrivado {
// Every file and folder the program creates leaves out other users.
void AplicaMascara();
// Creates the file, empty, when it is missing: 0660 with the program
// folder's group, before anything is written into it (a later rewrite that
// keeps the file's mode then keeps it private). False when it could not be.
bool CriaCompartilhado(const QString &Arquivo);
// After a rewrite that put a new file in place: the program folder's group
// again (the mode was kept). Where the user is not in that group the file
// keeps the user's own.
void DevolveGrupo(const QString &Arquivo);
// The mode ("0644") of an existing file that is open to more than it should
// be: to other users, or, for a user's own file (SoDono), to the group too;
// empty when it is not, or when the file is missing.
QString ModoLargo(const QString &Arquivo, bool SoDono);
} // namespace ArquivoPrivado
