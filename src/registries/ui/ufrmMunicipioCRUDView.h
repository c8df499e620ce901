/*
 * Declares the dialog for one municipality and the presenter that owns it together with its data.
 * Records are named by their code as text, and each operation blocks until the dialog is closed.
 */
#pragma once
// "Cadastro de Município": a municipality's IBGE code, name and state.

#include "ui/ufrmTemplateCRUDView.h"

#include <memory>

class TdmMunicipio;

class TfrmMunicipioCRUDView : public TfrmTemplateCRUDView {
    Q_OBJECT
public:
    explicit TfrmMunicipioCRUDView(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TfrmMunicipioCRUDPresenter {
public:
    TfrmMunicipioCRUDPresenter();
    ~TfrmMunicipioCRUDPresenter();

    void InsertNew();
    void Update(const QString &Codigo);
    void Delete(const QString &Codigo);
    void Show(const QString &Codigo);

    TdmMunicipio &Model() const { return *FModel; }
    TfrmMunicipioCRUDView &View() const { return *FView; }

private:
    void BindHandlers(bool On);
    bool CloseCheck(int Result);
    int Run(TCRUDOperation Mode);
    std::unique_ptr<TdmMunicipio> FModel;
    // Comes after FModel so that it is destroyed first, before the data set it is bound to.
    std::unique_ptr<TfrmMunicipioCRUDView> FView;
};
