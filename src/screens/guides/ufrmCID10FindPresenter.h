#pragma once
// "Consultar CID10": picks a code of the CID-10 table.

#include "ui/ufrmTemplateFindView.h"

#include <memory>

class TdmTBL_Cid10;
class TfrmTemplateCRUDView;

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

// F4 in a CID edit of a screen: the chosen code goes into the edit's field
// and the focus moves on; true when a code was chosen (the caller runs the
// field's check, as the window may not be active again yet). A cancelled
// finder changes nothing.
bool ProcuraCID(TfrmTemplateCRUDView &View, QWidget *Edit);

// The descriptions beside the four CID edits come from the model's four CID datasets.
template <class V, class M>
void LigaFontesCID(V &View, M &Model)
{
    View.BindDataSource(QStringLiteral("dsCID"), &Model.DatasetCID1());
    View.BindDataSource(QStringLiteral("dsCID2"), &Model.DatasetCID2());
    View.BindDataSource(QStringLiteral("dsCID3"), &Model.DatasetCID3());
    View.BindDataSource(QStringLiteral("dsCID4"), &Model.DatasetCID4());
}
