/*
 * Lets the user pick a municipality and also add or correct one without leaving the finder. Opened
 * through the presenter, the view lists the presenter's data set; opened on its own, it creates
 * one in FormShow. After the edit screen closes, the list is reopened to show the change.
 */
#include "registries/ui/ufrmMunicipioFindView.h"

#include "registries/ui/ufrmMunicipioCRUDView.h"
#include "registries/udmTBL_Municipio.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QPushButton>

static const TRegistroTela<TfrmTBL_MunicipioFindView> registro("TfrmTBL_MunicipioFindView");

TfrmTBL_MunicipioFindView::TfrmTBL_MunicipioFindView(QWidget *parent) : TfrmTemplateFindView(parent)
{
    setObjectName(QStringLiteral("frmTBL_MunicipioFindView"));
    setWindowTitle(QStringLiteral("Consultar Município"));
    AddColumn(QStringLiteral("Código"), QStringLiteral("CODIGO"));
    AddColumn(QStringLiteral("Nome"), QStringLiteral("DESCRICAO"));
    AddColumn(QStringLiteral("UF"), QStringLiteral("UF"), Qt::AlignCenter);
    FOrdemEmMemoria = true;   // names repeat across the states
    connect(btnIncluir, &QPushButton::clicked, this, [this] { Click(true); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { Click(false); });
}

TfrmTBL_MunicipioFindView::~TfrmTBL_MunicipioFindView() = default;

void TfrmTBL_MunicipioFindView::FormShow()
{
    // The list must be bound before the base class shows the form. A data set already given by the
    // presenter is kept, so the rows aren't loaded twice.
    if (!dsLista->DataSet()) {
        FProprio = std::make_unique<TdmTBL_Municipio>();
        FProprio->DataSet().SetPacketRecords(kLinhasPorPagina);
        FProprio->OpenAll();
        dsLista->SetDataSet(&FProprio->DataSet());
    }
    TfrmTemplateFindView::FormShow();
}

void TfrmTBL_MunicipioFindView::Click(bool Incluir)
{
    Dataset *ds = dsLista->DataSet();
    // Alterar on an empty list opens no screen, as there is no code to pass on; Incluir needs only
    // an open list.
    if (!ds || !ds->Active()) return;
    {
        TfrmMunicipioCRUDPresenter p;
        if (Incluir) p.InsertNew();
        else if (!ds->IsEmpty()) p.Update(ds->FieldByName(QStringLiteral("CODIGO")).AsString());
    }
    ReabrirLista();
}

TfrmTBL_MunicipioFindPresenter::TfrmTBL_MunicipioFindPresenter(const QString &StartValue, const QString &Default)
    : FModel(std::make_unique<TdmTBL_Municipio>()), FView(std::make_unique<TfrmTBL_MunicipioFindView>())
{
    // Set before OpenAll, so that the first fetch already uses the page size.
    FModel->DataSet().SetPacketRecords(TfrmTemplateFindView::kLinhasPorPagina);
    FModel->OpenAll();
    FView->dsLista->SetDataSet(&FModel->DataSet());
    FView->SetStartField(QStringLiteral("CODIGO"));
    FView->SetStartValue(StartValue);
    FView->SetSearchText(Default);
}

TfrmTBL_MunicipioFindPresenter::~TfrmTBL_MunicipioFindPresenter() = default;

QString TfrmTBL_MunicipioFindPresenter::getCODIGO()
{
    // Accepting an empty list counts as no choice, since there is no current row to read the code
    // from.
    if (FView->exec() != QDialog::Accepted || FModel->DataSet().IsEmpty()) return QString();
    return FModel->FieldByName(QStringLiteral("CODIGO")).AsString();
}
