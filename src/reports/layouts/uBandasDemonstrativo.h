#pragma once
// What the two payment statement forms share: the debit and credit lists
// (headers, rows and their values) and the rows of totals, by the number of
// their first field.

#include "platform/Currency.h"
#include "reports/uqrTemplate.h"

#include <initializer_list>

class TDebitoCredito;

namespace demonstrativo {

// "n - Indicação", "n+1 - Código do Débito/Crédito", "n+2 - Descrição do
// Débito/Crédito" (750 wide) and "n+3 - " + Valor at the right.
void ColunasDebitoCredito(TqrTemplate &r, TqrBand *b, int Primeiro, const QString &Valor);
void CamposDebitoCredito(TqrTemplate &r, TqrBand *b, int Primeiro, const QString &Valor);
void PreencheDebitoCredito(TqrTemplate &r, int Primeiro, const TDebitoCredito &d);
// Campo n, n+1, ... with the money of each value.
void PreencheValores(TqrTemplate &r, int Primeiro, std::initializer_list<Currency> Valores);
// Boxes of the captions in a row, each (W - (k + 1)m) div k wide for k captions.
void CaixasIguais(TqrTemplate &r, TqrBand *b, const QStringList &Legendas);

} // namespace demonstrativo
