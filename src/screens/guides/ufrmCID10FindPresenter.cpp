/*
 * Lets the user pick a CID-10 code in a modal list and writes it into the field behind an edit.
 * The presenter opens the table and links it to the view, getCODIGO runs the window, and
 * ProcuraCID wraps both for a screen's edit.
 */
#include "screens/guides/ufrmCID10FindPresenter.h"

#include "registries/udmTBL_Cid10.h"
#include "ui/uDBControls.h"
#include "ui/uDataSource.h"
#include "ui/ufrmTemplateCRUDView.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmCID10FindView> registro("TfrmCID10FindView");

TfrmCID10FindView::TfrmCID10FindView(QWidget *parent) : TfrmTemplateFindView(parent)
{
    setObjectName(QStringLiteral("frmCID10FindView"));
    setWindowTitle(QStringLiteral("Consultar CID10"));
    AddColumn(QStringLiteral("Código"), QStringLiteral("CODIGO"));
    AddColumn(QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"));
    btnIncluir->setVisible(false);
    btnAlterar->setVisible(false);
    FOrdemEmMemoria = true;   // the table is read in no order of its own
}

TfrmCID10FindPresenter::TfrmCID10FindPresenter()
    : FModel(std::make_unique<TdmTBL_Cid10>()), FView(std::make_unique<TfrmCID10FindView>())
{
    FModel->DataSet().SetPacketRecords(TfrmTemplateFindView::kLinhasPorPagina);
    FModel->OpenAll();
    FView->dsLista->SetDataSet(&FModel->DataSet());
}

// The view is unlinked while the model still exists; the members are destroyed only after this
// body.
TfrmCID10FindPresenter::~TfrmCID10FindPresenter() { FView->dsLista->SetDataSet(nullptr); }

QString TfrmCID10FindPresenter::getCODIGO()
{
    if (FView->exec() != QDialog::Accepted || FModel->DataSet().IsEmpty()) return QString();
    // A code of blanks alone is trimmed to empty, which ProcuraCID treats as no choice.
    return FModel->FieldByName(QStringLiteral("CODIGO")).AsString().trimmed();
}

bool ProcuraCID(TfrmTemplateCRUDView &View, QWidget *Edit)
{
    TDBFieldLink *link = FieldLinkOf(Edit);
    TField *f = link ? link->Field() : nullptr;
    if (!f) return false;
    QString codigo;
    {
        // The block destroys the finder and its window before the field is written and the focus
        // moves.
        TfrmCID10FindPresenter finder;
        codigo = finder.getCODIGO();
    }
    if (codigo.isEmpty()) return false;
    f->SetAsString(codigo);
    View.NextBackField(false);
    return true;
}
