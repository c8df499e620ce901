#pragma once
// "Lista de Guias de SP/SADT - Solicitação": the SP/SADT authorisation requests, filtered by beneficiary, insurer and sent state.

#include "screens/guides/ufrmGuiaListViewBase.h"

class TfrmGuiaSPSADT_AListView : public TfrmGuiaListViewBase {
    Q_OBJECT
public:
    explicit TfrmGuiaSPSADT_AListView(QWidget *parent = nullptr);
};
