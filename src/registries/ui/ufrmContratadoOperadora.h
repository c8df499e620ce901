#pragma once
// The contratado's codes at the insurers, embedded in the registration on
// the tab "Operadoras", and the presenter that opens the code screen.

#include "ui/uDataSource.h"
#include "ui/ufrmTemplateLista.h"

#include <functional>

class TdmContratado;

class TfrmContratadoOperadora : public TfrmTemplateLista {
    Q_OBJECT
public:
    // A child of aParent, filling it, without border.
    TfrmContratadoOperadora(QObject *aOwner, QWidget *aParent);
    void UpdateButtons() override;
    // Show mode adds nothing.
    void SetPodeIncluir(bool v);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void AjustaColunaOperadora();
    bool FPodeIncluir = true;
};

class TfrmContratadoOperadoraPresenter {
public:
    TfrmContratadoOperadoraPresenter(QObject *aOwner, TdmContratado &Model, QWidget *aParent);
    ~TfrmContratadoOperadoraPresenter();

    TfrmContratadoOperadora &View() const { return *FView; }
    // Run before an insert; raises to stop it.
    std::function<void()> FBeforeInsertNewItem;

    void Click(const QString &Botao);

private:
    TdmContratado &FModel;
    TfrmContratadoOperadora *FView;   // owned by its parent widget
};
