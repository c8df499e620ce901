#pragma once
// "Cadastro de Local de Atendimento": the provider screen of the care site or hospital.

#include "registries/ui/ufrmPrestador_ExecutanteCRUDView.h"

class TfrmLocal_AtendimentoCRUDView : public TfrmPrestadorBaseCRUDView {
    Q_OBJECT
public:
    explicit TfrmLocal_AtendimentoCRUDView(QWidget *parent = nullptr);
    static const TMembroPrestador &Definicao();
};

class TfrmLocal_AtendimentoCRUDPresenter : public TfrmPrestadorBaseCRUDPresenter {
public:
    TfrmLocal_AtendimentoCRUDPresenter();
};
