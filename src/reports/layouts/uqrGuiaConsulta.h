#pragma once
// The paper form of the consulta guide.

#include "reports/layouts/uCursorGuias.h"
#include "reports/layouts/uqrLayoutGuias.h"

#include <vector>

// The bands of the form, in print order.
const std::vector<layout::TBandaLayout<TCursorConsulta>> &BandasGuiaConsulta();

// The guides of a lot, each flagged guide from the top of a page of its own.
class TqrGuiaConsulta : public layout::TqrLayoutGuias<TCursorConsulta, TGuiaConsultaList> {
public:
    TqrGuiaConsulta();
};
