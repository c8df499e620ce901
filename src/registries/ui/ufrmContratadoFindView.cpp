/*
 * Lists the registered contratados in a modal search and returns the id of the chosen one. The
 * presenter opens all rows, attaches them to the view's data source and runs the dialog. A double
 * click opens the row's full registration in show mode over the list.
 */
#include "registries/ui/ufrmContratadoFindView.h"

#include "registries/ui/ufrmContratadoCRUDView.h"
#include "registries/udmContratado.h"
#include "ui/uDataSource.h"

#include <QLineEdit>
#include <QPushButton>

TfrmContratadoFindView::TfrmContratadoFindView(QWidget *parent) : TfrmTemplateFindView(parent)
{
    setObjectName(QStringLiteral("frmContratadoFindView"));
    setWindowTitle(QStringLiteral("Consultar Contratado"));
    AddColumn(QStringLiteral("Código"), QStringLiteral("ID_CONTRATADO"), Qt::AlignRight);
    AddColumn(QStringLiteral("Nome"), QStringLiteral("NOME"));
    AddColumn(QStringLiteral("Documento"), QStringLiteral("CPF_CNPJ"));
    FOrdemEmMemoria = true;   // names repeat
    btnIncluir->setVisible(false);
    btnAlterar->setVisible(false);
    connect(dbgLista, &TSoftDBGrid::CellDblClick, this, [this] {
        Dataset *ds = dsLista->DataSet();
        // A double click can come with no rows loaded, when there is no id to read.
        if (!ds || !ds->Active() || ds->IsEmpty()) return;
        TfrmContratadoCRUDPresenter p;
        p.Show(ds->FieldByName(QStringLiteral("ID_CONTRATADO")).AsInteger());
        edSearchString->setFocus();
    });
}

TfrmContratadoFindPresenter::TfrmContratadoFindPresenter()
    : FModel(std::make_unique<TdmContratado>()), FView(std::make_unique<TfrmContratadoFindView>())
{
    // Set before OpenAll so that the page size already applies to the first fetch.
    FModel->DataSet().SetPacketRecords(TfrmTemplateFindView::kLinhasPorPagina);
    FModel->OpenAll();
    FView->dsLista->SetDataSet(&FModel->DataSet());
}

TfrmContratadoFindPresenter::~TfrmContratadoFindPresenter() = default;

int TfrmContratadoFindPresenter::getID_CONTRATADO()
{
    // Giving up and accepting an empty list both return -1.
    if (FView->exec() != QDialog::Accepted || FModel->DataSet().IsEmpty()) return -1;
    return FModel->FieldByName(QStringLiteral("ID_CONTRATADO")).AsInteger();
}
