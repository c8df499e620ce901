#pragma once
// Passwords held at rest: AES-256-GCM with one random key per installation,
// kept in the machine settings (every workstation of a shared database
// needs the same key; the README says how to give it). A stored value
// carries a prefix, so plain values written earlier still read.

#include <QString>

namespace ProtecaoSenha {

// The stored form of a plain password (empty stays empty).
QString Proteger(const QString &Senha);
// The plain password of a stored value; a value without the prefix is
// returned unchanged. One that cannot be opened (protected with another
// key, or damaged) raises EVelmorante asking to type the password again.
QString Abrir(const QString &Armazenado);
bool Protegido(const QString &Armazenado);
// Where the key lives: group/key in the machine settings (created on first use).
QString ConfiguracaoChave();

} // namespace ProtecaoSenha
