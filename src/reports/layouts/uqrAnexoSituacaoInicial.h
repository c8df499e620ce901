#pragma once
// The paper form of the initial dental situation annex.

#include "reports/layouts/uCursorGuias.h"
#include "reports/layouts/uLayoutDeclarado.h"

#include <vector>

// The bands of the form, in print order.
const std::vector<layout::TBandaLayout<TCursorSituacaoInicial>> &BandasAnexoSituacaoInicial();
// A tooth cell: the tooth with two digits, a blank and "- " with the
// condition of its first entry; the number and a blank when it has none.
QString TextoDente(const TSituacaoInicial &Situacao, int Dente);
