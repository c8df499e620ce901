#pragma once
// Base of a list that lives inside another screen (the provider's codes at
// the insurers): it fills its parent, without border, and enables its
// buttons by the state of its list.

#include "platform/Dataset.h"
#include "ui/uDataSource.h"
#include "ui/ufrmTemplateLista.h"

class TfrmBase_PrestadorOperadora : public TfrmTemplateLista {
    Q_OBJECT
public:
    // Owned by aParent (the page of the owning screen), aligned to it, shown.
    explicit TfrmBase_PrestadorOperadora(QWidget *aParent);

    // Incluir while the list is open; Alterar and Excluir on a current row.
    void UpdateButtons() override;
};
