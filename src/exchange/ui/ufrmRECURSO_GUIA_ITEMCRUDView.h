#pragma once
// The screens of an appealed item, medical and dental: the procedure as it
// was charged and, below, the item's defence (glosa code and justification).

#include "exchange/ui/ufrmRecursoCRUDBase.h"

class TfrmRECURSO_GUIA_ITEMCRUDView : public TfrmRecursoCRUDView {
    Q_OBJECT
public:
    explicit TfrmRECURSO_GUIA_ITEMCRUDView(QWidget *parent = nullptr);
};

class TfrmRECURSO_GUIA_ITEM_ODONTOCRUDView : public TfrmRecursoCRUDView {
    Q_OBJECT
public:
    explicit TfrmRECURSO_GUIA_ITEM_ODONTOCRUDView(QWidget *parent = nullptr);
};
