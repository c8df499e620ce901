/*
 * Pairs a form that lays out and focuses the fields with a presenter that owns both that form and
 * the data module behind it. The operations return nothing, so a caller that shows a list has to
 * reload it to see the result.
 */
#pragma once
// "Cadastro de Procedimentos": one procedure of one table; F4 in the table
// edit finds the table.

#include "ui/ufrmTemplateCRUDView.h"

#include <memory>

class TdmProcedimento;

class TfrmProcedimentoCRUDView : public TfrmTemplateCRUDView {
    Q_OBJECT
public:
    explicit TfrmProcedimentoCRUDView(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TfrmProcedimentoCRUDPresenter {
public:
    TfrmProcedimentoCRUDPresenter();
    ~TfrmProcedimentoCRUDPresenter();

    void InsertNew(const QString &Tabela);
    void Update(const QString &Tabela, const QString &Codigo);
    void Delete(const QString &Tabela, const QString &Codigo);
    void Show(const QString &Tabela, const QString &Codigo);

    TdmProcedimento &Model() const { return *FModel; }
    TfrmProcedimentoCRUDView &View() const { return *FView; }

private:
    void BindHandlers(bool On);
    bool CloseCheck(int Result);
    void Grava(int Result);
    void ChamaFindTabela(QObject *Sender, const QString &Default);

    // Declared before the view so that it is destroyed after it: the view's data sources point at
    // data sets held here.
    std::unique_ptr<TdmProcedimento> FModel;
    std::unique_ptr<TfrmProcedimentoCRUDView> FView;
};
