#pragma once
// The F4 and typed-letter lookups that edit screens bind to their code
// edits (TSearchUtils): each reads the edit's text, opens its finder and
// writes the chosen code back into the edit's field. This unit also gives
// the base data module its municipality, street-type and CBO-S finders.

#include <QString>

class QObject;

// The text of the edit that asked (a bound edit or a plain one).
QString TextoDoEdit(const QObject *Sender);
// Writes the text into the edit's field (or into a plain edit).
void EscreveNoEdit(QObject *Sender, const QString &Texto);

// Insurer code: the register with six digits, or the CNPJ when it has none.
void ChamaFindOperadora(QObject *Sender, const QString &Default);
// The chosen ID_OPERADORA as text.
void ChamaFindOperadoraID(QObject *Sender, const QString &Default);

// The base data module's finders, written into the edit (an empty choice too).
void ChamaFindMunicipio(QObject *Sender, const QString &Default);
void ChamaFindTipoLogradouro(QObject *Sender, const QString &Default);
void ChamaFindCBOS(QObject *Sender, const QString &Default);
