#pragma once
// Passwords held at rest: AES-256-GCM with a random key kept in a file of
// the user's configuration folder that only its owner can read. A stored
// value carries a prefix, so plain values written earlier still read.

#include <QString>

namespace ProtecaoSenha {

// The stored form of a plain password (empty stays empty).
QString Proteger(const QString &Senha);
// The plain password of a stored value; a value without the prefix is
// returned unchanged, one that cannot be opened gives an empty text.
QString Abrir(const QString &Armazenado);
bool Protegido(const QString &Armazenado);
// The key file (created with mode 0600 on first use).
QString ArquivoChave();

} // namespace ProtecaoSenha
