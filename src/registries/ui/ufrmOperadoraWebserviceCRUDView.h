#pragma once
// "Cadastro de Webservice da Operadora": one endpoint of an insurer. The
// service is picked from the twelve names; the password is typed masked.

#include "ui/ufrmTemplateCRUDView.h"

#include <memory>

class TdmOperadoraWebservice;

class TfrmOperadoraWebserviceCRUDView : public TfrmTemplateCRUDView {
    Q_OBJECT
public:
    explicit TfrmOperadoraWebserviceCRUDView(QWidget *parent = nullptr);
};

class TfrmOperadoraWebserviceCRUDPresenter {
public:
    explicit TfrmOperadoraWebserviceCRUDPresenter(int aID_Operadora);
    ~TfrmOperadoraWebserviceCRUDPresenter();

    void InsertNew();
    void Update(int aID_Operadora, const QString &aSERVICO);
    void Delete(int aID_Operadora, const QString &aSERVICO);
    void Show(int aID_Operadora, const QString &aSERVICO);

    TdmOperadoraWebservice &Model() const { return *FModel; }
    TfrmOperadoraWebserviceCRUDView &View() const { return *FView; }

private:
    void BindHandlers(bool On);
    bool CloseCheck(int Result);
    int Run(TCRUDOperation Mode);
    void Grava(int Result);
    std::unique_ptr<TdmOperadoraWebservice> FModel;
    std::unique_ptr<TfrmOperadoraWebserviceCRUDView> FView;
};
