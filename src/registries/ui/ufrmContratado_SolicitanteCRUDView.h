#pragma once
// "Cadastro de Contratado Solicitante": the provider screen of the requesting contracted provider: the name only.

#include "registries/ui/ufrmPrestador_ExecutanteCRUDView.h"

class TfrmContratado_SolicitanteCRUDView : public TfrmPrestadorBaseCRUDView {
    Q_OBJECT
public:
    explicit TfrmContratado_SolicitanteCRUDView(QWidget *parent = nullptr);
    static const TMembroPrestador &Definicao();
};

class TfrmContratado_SolicitanteCRUDPresenter : public TfrmPrestadorBaseCRUDPresenter {
public:
    TfrmContratado_SolicitanteCRUDPresenter();
};
