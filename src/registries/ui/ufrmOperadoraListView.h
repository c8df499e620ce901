#pragma once
// "Lista de Operadoras": every insurer, active or not, with insert, change
// and delete through the insurer's edit screen.

#include "ui/ufrmTemplateLista.h"

#include <memory>

class TdmOperadora;

class TfrmOperadoraListView : public TfrmTemplateLista {
    Q_OBJECT
public:
    explicit TfrmOperadoraListView(QWidget *parent = nullptr);
    ~TfrmOperadoraListView() override;
    void UpdateButtons() override;
    TdmOperadora &Model() const { return *FModel; }

private:
    void Click(const QString &Botao);
    std::unique_ptr<TdmOperadora> FModel;
};
