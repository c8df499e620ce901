#pragma once
// "Lista de Guias de SP/SADT": the SP/SADT guides, filtered by beneficiary, insurer and sent state.

#include "screens/guides/ufrmGuiaListViewBase.h"

class TfrmGuiaSPSADTListView : public TfrmGuiaListViewBase {
    Q_OBJECT
public:
    explicit TfrmGuiaSPSADTListView(QWidget *parent = nullptr);
};
