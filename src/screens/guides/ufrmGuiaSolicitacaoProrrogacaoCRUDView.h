#pragma once
// "Cadastro de Guias Solicitação de Prorrogação": the request to extend a
// hospital stay, with its procedures and annexes.

#include "screens/guides/ufrmGuiaSolicitacaoCRUDBase.h"

class TdmGuiaSolicitacaoProrrogacao;

class TfrmGuiaSolicitacaoProrrogacaoCRUDView : public TfrmGuiaSolicitacaoCRUDView {
    Q_OBJECT
public:
    explicit TfrmGuiaSolicitacaoProrrogacaoCRUDView(QWidget *parent = nullptr);
};

class TfrmGuiaSolicitacaoProrrogacaoCRUDPresenter : public TfrmGuiaSolicitacaoCRUDPresenter {
public:
    TfrmGuiaSolicitacaoProrrogacaoCRUDPresenter();
    TdmGuiaSolicitacaoProrrogacao &Solicitacao() const;

protected:
    void BindFinders() override;

private:
    explicit TfrmGuiaSolicitacaoProrrogacaoCRUDPresenter(TdmGuiaSolicitacaoProrrogacao *Model);
};
