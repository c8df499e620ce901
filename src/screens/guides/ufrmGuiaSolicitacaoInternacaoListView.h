#pragma once
// "Lista de Guias de Solicitação de Internação": the admission requests, filtered by beneficiary, insurer and sent state.

#include "screens/guides/ufrmGuiaListViewBase.h"

class TfrmGuiaSolicitacaoInternacaoListView : public TfrmGuiaListViewBase {
    Q_OBJECT
public:
    explicit TfrmGuiaSolicitacaoInternacaoListView(QWidget *parent = nullptr);
};
