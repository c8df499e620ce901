#pragma once
// The procedure lines of an SP/SADT guide.

#include "registries/ui/ufrmBaseItensGuia.h"

class TfrmItensGuiaProcedimentoSPSADT : public TfrmBaseItensGuia {
    Q_OBJECT
public:
    explicit TfrmItensGuiaProcedimentoSPSADT(QWidget *aParent);
};
