#pragma once
// "Consultar CID10": picks a code of the CID-10 table.

#include "ui/ufrmTemplateFindView.h"

#include <memory>

class TdmTBL_Cid10;

class TfrmCID10FindView : public TfrmTemplateFindView {
    Q_OBJECT
public:
    explicit TfrmCID10FindView(QWidget *parent = nullptr);
};

class TfrmCID10FindPresenter {
public:
    TfrmCID10FindPresenter();
    ~TfrmCID10FindPresenter();

    // Shows the finder modally: the chosen CODIGO, empty without a choice.
    QString getCODIGO();

    TfrmCID10FindView &View() const { return *FView; }

private:
    std::unique_ptr<TdmTBL_Cid10> FModel;
    std::unique_ptr<TfrmCID10FindView> FView;
};
