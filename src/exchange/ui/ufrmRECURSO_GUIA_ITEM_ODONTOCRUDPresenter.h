#pragma once
// The presenter of an appealed dental item's screen: tooth or region, faces and quantity.

#include "exchange/ui/ufrmRECURSO_GUIA_ITEMCRUDPresenter.h"

class TfrmRECURSO_GUIA_ITEM_ODONTOCRUDPresenter : public TCustomRECURSO_GUIA_ITEMCRUDPresenter {
public:
    TfrmRECURSO_GUIA_ITEM_ODONTOCRUDPresenter(int aID_RECURSO_GLOSA, int aID_RECURSO_GUIA);
};
