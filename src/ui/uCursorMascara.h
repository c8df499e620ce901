#pragma once
// Masked date and time edits: a click or focus in one that is empty or
// partly filled puts the cursor at its first empty position, so the digits
// typed fill the mask from there (a click in the middle of "__/__/____" would
// scatter them); in a filled one the click's position stays.

#include <functional>

class QLineEdit;

// Installs the rule on the edit (call right after creating it). Ativo, when
// given, says at each event whether the edit holds a date or time now.
void CursorNoPrimeiroVazio(QLineEdit *Edit, std::function<bool()> Ativo = {});

// The first position of the mask not typed yet; -1 when the edit has no mask
// or every position is filled.
int PrimeiraPosicaoVazia(const QLineEdit *Edit);
