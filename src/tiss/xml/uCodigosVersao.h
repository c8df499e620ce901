#pragma once
// The codes a TISS version accepts for one of its code types (the
// enumeration of a "dm_" simple type of its XSD), so a screen can refuse a
// code of another version at the field rather than at the schema check.

#include <QString>
#include <QStringList>

// The values of the version's simple type (Versao as 430); empty when the
// version's schema or the type is not found (nothing is then refused).
QStringList CodigosAceitos(int Versao, const QString &TipoSimples);

// True when the code is one of the list (a number compares as a number: "5"
// is "05"); an empty code or an empty list is always accepted.
bool CodigoAceito(const QString &Codigo, const QStringList &Aceitos);
