#pragma once
// "Cadastro de Recurso: ": one defence of an appeal's protocol or of a
// whole guide, a glosa code with the provider's justification.

#include "exchange/ui/ufrmRecursoCRUDBase.h"

class TfrmRECURSO_DEFESACRUDView : public TfrmRecursoCRUDView {
    Q_OBJECT
public:
    explicit TfrmRECURSO_DEFESACRUDView(QWidget *parent = nullptr);
};
