#pragma once
// "Cadastro de Itens de Guia: OPMs": the view of one OPM line; opened by
// its class name.

#include "screens/guides/ufrmGuiaItemBaseCRUD.h"

class TfrmItemGuiaOPMsCRUDView : public TfrmGuiaItemBaseCRUDView {
    Q_OBJECT
public:
    explicit TfrmItemGuiaOPMsCRUDView(QWidget *parent = nullptr);
};
