#pragma once
// "Cadastro de Itens de Guia: PROCEDIMENTOS" of a dental guide or dental
// treatment request (OD, SO): tooth, region and faces, a typed total.

#include "screens/guides/ufrmGuiaItemBaseCRUD.h"

class TdmGuiaItemProcedimentoOdonto;
class TdmInternalDente;
class TdmInternalRegiao;
class TdmInternalTabelaProcedimento;

class TfrmItemGuiaProcedimentoOdontoCRUDView : public TfrmGuiaItemBaseCRUDView {
    Q_OBJECT
public:
    explicit TfrmItemGuiaProcedimentoOdontoCRUDView(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TfrmGuiaItemProcedimentoOdontoCRUDPresenter : public TfrmGuiaItemBaseCRUDPresenter {
public:
    TfrmGuiaItemProcedimentoOdontoCRUDPresenter(int aID_GUIA, const QString &aTIPO_GUIA);
    ~TfrmGuiaItemProcedimentoOdontoCRUDPresenter() override;

    TdmGuiaItemProcedimentoOdonto &Odonto() const;

protected:
    void BindExtra() override;

private:
    std::unique_ptr<TdmInternalDente> FDenteModel;
    std::unique_ptr<TdmInternalRegiao> FRegiaoModel;
    std::unique_ptr<TdmInternalTabelaProcedimento> FTabelaProcedimentoModel;
};
