#pragma once
// "Lista de Resumo de Internação": the resumo de internação guides, filtered by beneficiary, insurer and sent state.

#include "screens/guides/ufrmGuiaListViewBase.h"

class TfrmGuiaResumoInternacaoListView : public TfrmGuiaListViewBase {
    Q_OBJECT
public:
    explicit TfrmGuiaResumoInternacaoListView(QWidget *parent = nullptr);
};
