#pragma once
// "Declarações da Guia de Internação": one birth or death declaration of a
// resumo de internação, with the F4 CID-10 finder on the death diagnosis.

#include "screens/guides/ufrmGuiaItemBaseCRUD.h"

class TdmGuiaDeclaracoes;

class TfrmGuiaDeclaracoesCRUDView : public TfrmGuiaItemBaseCRUDView {
    Q_OBJECT
public:
    explicit TfrmGuiaDeclaracoesCRUDView(QWidget *parent = nullptr);
};

class TfrmGuiaDeclaracoesCRUDPresenter : public TItemCRUDPresenter, public TfrmDetalheCRUDPresenter {
public:
    explicit TfrmGuiaDeclaracoesCRUDPresenter(int aID_GUIA);
    ~TfrmGuiaDeclaracoesCRUDPresenter() override;

    void InsertNew() override;
    void Update(int aSEQUENCIA) override;
    void Delete(int aSEQUENCIA) override;
    void Show(int aSEQUENCIA) override;

    TdmGuiaDeclaracoes &Model() const { return FModel; }
    TfrmGuiaDeclaracoesCRUDView &View() const { return static_cast<TfrmGuiaDeclaracoesCRUDView &>(FView); }

protected:
    void BindExtra() override;

private:
    int FID_Guia;
    TdmGuiaDeclaracoes &FModel;
};
