#pragma once
// "Lista de Procedimentos": the procedures of the table chosen in the
// filter panel, with insert, change and delete.

#include "ui/ufrmTemplateLista.h"

#include <memory>

class QComboBox;
class TdmInternalTabelaProcedimento;
class TdmProcedimento;

class TfrmProcedimentoListView : public TfrmTemplateLista {
    Q_OBJECT
public:
    explicit TfrmProcedimentoListView(QWidget *parent = nullptr);
    ~TfrmProcedimentoListView() override;

    void UpdateButtons() override;
    TdmProcedimento &Model() const { return *FModel; }

    QComboBox *cbTabelas = nullptr;

protected:
    void FormShow() override;

private:
    void TabelaEscolhida();
    void Click(const QString &Botao);
    std::unique_ptr<TdmProcedimento> FModel;
    std::unique_ptr<TdmInternalTabelaProcedimento> FTabelas;
    bool FCriado = false;
};
