#pragma once
// The paper form of the SP/SADT guide.

#include "reports/layouts/uCursorGuias.h"
#include "reports/layouts/uqrLayoutGuias.h"

#include <vector>

// The bands of the form, in print order.
const std::vector<layout::TBandaLayout<TCursorSPSADT>> &BandasGuiaSPSADT();

// The guides of a lot, each flagged guide from the top of a page of its own.
class TqrGuiaSPSADT : public layout::TqrLayoutGuias<TCursorSPSADT, TGuiaSPSADTList> {
public:
    TqrGuiaSPSADT();
};
