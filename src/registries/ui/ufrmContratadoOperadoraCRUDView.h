/*
 * Declares the dialog and its presenter, which is made for one contratado and handles that
 * contratado's code at the insurer named in the call. The calls are modal and return after the
 * dialog has closed.
 */
#pragma once
// "Cadastro de Código na Operadora": the contratado's code at one insurer.

#include "ui/ufrmTemplateCRUDView.h"

#include <memory>

class TdmContratado_Operadora;

class TfrmContratadoOperadoraCRUDView : public TfrmTemplateCRUDView {
    Q_OBJECT
public:
    explicit TfrmContratadoOperadoraCRUDView(QWidget *parent = nullptr);
};

class TfrmContratadoOperadoraCRUDPresenter {
public:
    explicit TfrmContratadoOperadoraCRUDPresenter(int aID_Contratado);
    ~TfrmContratadoOperadoraCRUDPresenter();

    void InsertNew();
    void Update(int aID_Operadora);
    void Delete(int aID_Operadora);
    void Show(int aID_Operadora);

    TdmContratado_Operadora &Model() const { return *FModel; }
    TfrmContratadoOperadoraCRUDView &View() const { return *FView; }

private:
    void BindHandlers(bool On);
    bool CloseCheck(int Result);
    bool ChecagemCompleta();
    int Run(TCRUDOperation Mode);
    void ProcuraOperadora(QObject *Sender, const QString &Default);

    int FID_Contratado;
    std::unique_ptr<TdmContratado_Operadora> FModel;
    // Declared after FModel and therefore destroyed before it, while the data set it is bound to
    // still exists.
    std::unique_ptr<TfrmContratadoOperadoraCRUDView> FView;
};
