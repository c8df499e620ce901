#pragma once
// "Cadastro de Profissional Executante": the provider screen of the executing professional.

#include "registries/ui/ufrmPrestador_ExecutanteCRUDView.h"

class TfrmProfissional_ExecutanteCRUDView : public TfrmPrestadorBaseCRUDView {
    Q_OBJECT
public:
    explicit TfrmProfissional_ExecutanteCRUDView(QWidget *parent = nullptr);
    static const TMembroPrestador &Definicao();
};

class TfrmProfissional_ExecutanteCRUDPresenter : public TfrmPrestadorBaseCRUDPresenter {
public:
    TfrmProfissional_ExecutanteCRUDPresenter();
};
