#pragma once
// The paper form of the honorário individual guide.

#include "reports/layouts/uCursorGuias.h"
#include "reports/layouts/uqrLayoutGuias.h"

#include <vector>

// The bands of the form, in print order.
const std::vector<layout::TBandaLayout<TCursorHonorario>> &BandasGuiaHonorarioIndividual();

// The guides of a lot, each flagged guide from the top of a page of its own.
class TqrGuiaHonorarioIndividual : public layout::TqrLayoutGuias<TCursorHonorario, TGuiaHonorarioIndividualList> {
public:
    TqrGuiaHonorarioIndividual();
};
