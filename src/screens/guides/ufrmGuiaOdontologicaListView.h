#pragma once
// "Lista de Guias de Odontológicas": the odontologia guides, filtered by beneficiary, insurer and sent state.

#include "screens/guides/ufrmGuiaListViewBase.h"

class TfrmGuiaOdontologicaListView : public TfrmGuiaListViewBase {
    Q_OBJECT
public:
    explicit TfrmGuiaOdontologicaListView(QWidget *parent = nullptr);
};
