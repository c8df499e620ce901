#pragma once
// "Consultar Contratado": the finder of the registrations.

#include "ui/uDataSource.h"
#include "ui/ufrmTemplateFindView.h"

#include <memory>

class TdmContratado;

class TfrmContratadoFindView : public TfrmTemplateFindView {
    Q_OBJECT
public:
    explicit TfrmContratadoFindView(QWidget *parent = nullptr);
};

class TfrmContratadoFindPresenter {
public:
    TfrmContratadoFindPresenter();
    ~TfrmContratadoFindPresenter();

    // Shows the finder modally: the chosen ID_CONTRATADO, -1 without a choice.
    int getID_CONTRATADO();

    TdmContratado &Model() const { return *FModel; }
    TfrmContratadoFindView &View() const { return *FView; }

private:
    std::unique_ptr<TdmContratado> FModel;
    std::unique_ptr<TfrmContratadoFindView> FView;
};
