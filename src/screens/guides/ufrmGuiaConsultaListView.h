#pragma once
// "Lista de Guias de Consulta": the consulta guides, filtered by beneficiary, insurer and sent state.

#include "screens/guides/ufrmGuiaListViewBase.h"

class TfrmGuiaConsultaListView : public TfrmGuiaListViewBase {
    Q_OBJECT
public:
    explicit TfrmGuiaConsultaListView(QWidget *parent = nullptr);
};
