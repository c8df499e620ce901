#pragma once
// "Cadastro de Guias Solicitação Odontológica": the dental treatment
// request, its plan, the requested dental procedures and the initial
// dental situation on the tooth chart.

#include "screens/guides/ufrmGuiaDentalBaseCRUD.h"

class TdmGuiaSolicitacaoOdonto;

class TfrmGuiaSolicitacaoOdontoCRUDView : public TfrmGuiaDentalBaseCRUDView {
    Q_OBJECT
public:
    explicit TfrmGuiaSolicitacaoOdontoCRUDView(QWidget *parent = nullptr);
};

class TfrmGuiaSolicitacaoOdontoCRUDPresenter : public TfrmGuiaDentalBaseCRUDPresenter {
public:
    TfrmGuiaSolicitacaoOdontoCRUDPresenter();
    ~TfrmGuiaSolicitacaoOdontoCRUDPresenter() override;

    TdmGuiaSolicitacaoOdonto &GuiaSolicitacaoOdonto() const;

protected:
    void BindFinders() override;
};
