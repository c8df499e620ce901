#pragma once
// The paper form of the resumo de internação guide.

#include "reports/layouts/uCursorGuias.h"
#include "reports/layouts/uqrLayoutGuias.h"

#include <vector>

// The bands of the form, in print order.
const std::vector<layout::TBandaLayout<TCursorResumoInternacao>> &BandasGuiaResumoInternacao();

// The guides of a lot, each flagged guide from the top of a page of its own.
class TqrGuiaResumoInternacao : public layout::TqrLayoutGuias<TCursorResumoInternacao, TGuiaResumoInternacaoList> {
public:
    TqrGuiaResumoInternacao();
};
