#pragma once
// "Lista de Guias de Honorário Individual": the honorário individual guides, filtered by beneficiary, insurer and sent state.

#include "screens/guides/ufrmGuiaListViewBase.h"

class TfrmGuiaHonorarioListView : public TfrmGuiaListViewBase {
    Q_OBJECT
public:
    explicit TfrmGuiaHonorarioListView(QWidget *parent = nullptr);
};
