#pragma once
// "Cadastro de Código na Operadora": one code of a provider at an insurer,
// the insurer chosen by its code (F4 opens the insurer finder).

#include "platform/Dataset.h"
#include "ui/uDataSource.h"
#include "ui/ufrmTemplateCRUDView.h"

#include <memory>

class TdmPrestador_Operadora;

class TfrmPrestadorOperadoraCRUDView : public TfrmTemplateCRUDView {
    Q_OBJECT
public:
    explicit TfrmPrestadorOperadoraCRUDView(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TfrmPrestadorOperadoraCRUDPresenter {
public:
    explicit TfrmPrestadorOperadoraCRUDPresenter(int ID_Prestador);
    ~TfrmPrestadorOperadoraCRUDPresenter();

    void InsertNew();
    void Update(int ID_Operadora);
    void Delete(int ID_Operadora);
    void Show(int ID_Operadora);

    TdmPrestador_Operadora &Model() const { return *FModel; }
    TfrmPrestadorOperadoraCRUDView &View() const { return *FView; }

private:
    void BindHandlers(bool On);
    bool CloseCheck(int Result);
    void ProcuraOperadora(QObject *Sender, const QString &Default);

    int FID_Prestador;
    std::unique_ptr<TdmPrestador_Operadora> FModel;
    std::unique_ptr<TfrmPrestadorOperadoraCRUDView> FView;
};
