#pragma once
// "Lista de Guias de Solicitacao Odontológica": the dental treatment requests, filtered by beneficiary, insurer and sent state.

#include "screens/guides/ufrmGuiaListViewBase.h"

class TfrmGuiaSolicitacaoOdontoListView : public TfrmGuiaListViewBase {
    Q_OBJECT
public:
    explicit TfrmGuiaSolicitacaoOdontoListView(QWidget *parent = nullptr);
};
