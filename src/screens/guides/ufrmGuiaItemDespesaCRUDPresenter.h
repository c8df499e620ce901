#pragma once
// "Cadastro de Itens de Guia: DESPESAS": one expense line of an SP/SADT or
// resumo de internação guide, without team.

#include "screens/guides/ufrmGuiaItemBaseCRUD.h"

class TdmGuiaItemDespesas;
class TdmInternalTipoDespesa;
class TdmInternalUnidadeMedida;
class TdmInternalTabelaProcedimento;
class TdmInternalCentroConsumo;

class TfrmItemGuiaDespesaCRUDView : public TfrmGuiaItemBaseCRUDView {
    Q_OBJECT
public:
    explicit TfrmItemGuiaDespesaCRUDView(QWidget *parent = nullptr);
};

class TfrmGuiaItemDespesaCRUDPresenter : public TfrmGuiaItemBaseCRUDPresenter {
public:
    explicit TfrmGuiaItemDespesaCRUDPresenter(int aID_GUIA);
    ~TfrmGuiaItemDespesaCRUDPresenter() override;

    TdmGuiaItemDespesas &Despesa() const;

protected:
    void BindExtra() override;

private:
    std::unique_ptr<TdmInternalTipoDespesa> FTipoDespesaModel;
    std::unique_ptr<TdmInternalUnidadeMedida> FUnidadeMedida;
    std::unique_ptr<TdmInternalTabelaProcedimento> FTabelaProcedimentoModel;
    std::unique_ptr<TdmInternalCentroConsumo> FCentroConsumoModel;
};
