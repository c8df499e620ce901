#pragma once
// Base of the item and annex lists that the guide screens embed
// (procedures, expenses, annex items): it fills its parent, without border,
// and enables its buttons by the state of its list.

#include "platform/Dataset.h"
#include "ui/uDataSource.h"
#include "ui/ufrmTemplateLista.h"

class TfrmBaseItensGuia : public TfrmTemplateLista {
    Q_OBJECT
public:
    // Owned by aParent (the page of the owning screen), aligned to it, shown.
    explicit TfrmBaseItensGuia(QWidget *aParent);

    // Incluir while the list is open; Alterar and Excluir on a current row.
    void UpdateButtons() override;
};
