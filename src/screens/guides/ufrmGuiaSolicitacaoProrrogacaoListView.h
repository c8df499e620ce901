#pragma once
// "Lista de Guias de Solicitação de Prorrogação": the extension requests, filtered by beneficiary, insurer and sent state.

#include "screens/guides/ufrmGuiaListViewBase.h"

class TfrmGuiaSolicitacaoProrrogacaoListView : public TfrmGuiaListViewBase {
    Q_OBJECT
public:
    explicit TfrmGuiaSolicitacaoProrrogacaoListView(QWidget *parent = nullptr);
};
