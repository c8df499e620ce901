#pragma once
// "Cadastro de Guias SP/SADT - Solicitação": the SP/SADT authorisation
// request with its procedures and its chemotherapy, radiotherapy and OPME
// annexes.

#include "screens/guides/ufrmGuiaSolicitacaoCRUDBase.h"

class TdmGuiaSPSADT_A;
class TdmCoberturaEspecial;

class TfrmGuiaSPSADT_ACRUDView : public TfrmGuiaSolicitacaoCRUDView {
    Q_OBJECT
public:
    explicit TfrmGuiaSPSADT_ACRUDView(QWidget *parent = nullptr);
};

class TfrmGuiaSPSADT_ACRUDPresenter : public TfrmGuiaSolicitacaoCRUDPresenter {
public:
    TfrmGuiaSPSADT_ACRUDPresenter();
    ~TfrmGuiaSPSADT_ACRUDPresenter() override;
    TdmGuiaSPSADT_A &Solicitacao() const;

protected:
    void BindFinders() override;

private:
    TfrmGuiaSPSADT_ACRUDPresenter(TdmGuiaSPSADT_A *Model);
    std::unique_ptr<TdmCoberturaEspecial> FCoberturaEspecial;
};
