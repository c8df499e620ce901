#pragma once
// The paper form of the SP/SADT guide.

#include "reports/layouts/uCursorGuias.h"
#include "reports/layouts/uLayoutDeclarado.h"

#include <vector>

// The bands of the form, in print order.
const std::vector<layout::TBandaLayout<TCursorSPSADT>> &BandasGuiaSPSADT();
