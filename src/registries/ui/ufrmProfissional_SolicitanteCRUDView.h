#pragma once
// "Cadastro de Profissional Solicitante": the provider screen of the requesting professional.

#include "registries/ui/ufrmPrestador_ExecutanteCRUDView.h"

class TfrmProfissional_SolicitanteCRUDView : public TfrmPrestadorBaseCRUDView {
    Q_OBJECT
public:
    explicit TfrmProfissional_SolicitanteCRUDView(QWidget *parent = nullptr);
    static const TMembroPrestador &Definicao();
};

class TfrmProfissional_SolicitanteCRUDPresenter : public TfrmPrestadorBaseCRUDPresenter {
public:
    TfrmProfissional_SolicitanteCRUDPresenter();
};
