#pragma once
// "Cadastro de Guias Solicitação de Internação": the hospital admission
// request with its CID-10 codes, procedures and annexes.

#include "screens/guides/ufrmGuiaSolicitacaoCRUDBase.h"

class TdmGuiaSolicitacaoInternacao;

class TfrmGuiaSolicitacaoInternacaoCRUDView : public TfrmGuiaSolicitacaoCRUDView {
    Q_OBJECT
public:
    explicit TfrmGuiaSolicitacaoInternacaoCRUDView(QWidget *parent = nullptr);
};

class TfrmGuiaSolicitacaoInternacaoCRUDPresenter : public TfrmGuiaSolicitacaoCRUDPresenter {
public:
    TfrmGuiaSolicitacaoInternacaoCRUDPresenter();
    TdmGuiaSolicitacaoInternacao &Solicitacao() const;

protected:
    void BindFinders() override;

private:
    explicit TfrmGuiaSolicitacaoInternacaoCRUDPresenter(TdmGuiaSolicitacaoInternacao *Model);
};
