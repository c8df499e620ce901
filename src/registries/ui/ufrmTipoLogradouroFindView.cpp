/*
 * Lets the user pick a street type and returns its code. The presenter owns both rows and view,
 * wires them together in its constructor, and getCODIGO runs the dialog; a view created on its own
 * loads its own rows in FormShow.
 */
#include "registries/ui/ufrmTipoLogradouroFindView.h"

#include "registries/udmInternalTipoLogradouro.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QPushButton>

static const TRegistroTela<TfrmTBL_Tipo_LogradouroFindView> registro("TfrmTBL_Tipo_LogradouroFindView");

TfrmTBL_Tipo_LogradouroFindView::TfrmTBL_Tipo_LogradouroFindView(QWidget *parent) : TfrmTemplateFindView(parent)
{
    setObjectName(QStringLiteral("frmTBL_Tipo_LogradouroFindView"));
    setWindowTitle(QStringLiteral("Consultar Tipo de Logradouro"));
    AddColumn(QStringLiteral("Código"), QStringLiteral("CODIGO"));
    AddColumn(QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"));
    btnIncluir->setVisible(false);
    btnAlterar->setVisible(false);
}

// Defined here, where the model's type is complete, as the unique_ptr member needs it for
// deletion.
TfrmTBL_Tipo_LogradouroFindView::~TfrmTBL_Tipo_LogradouroFindView() = default;

void TfrmTBL_Tipo_LogradouroFindView::FormShow()
{
    // With the presenter a dataset is already set and FProprio stays null.
    if (!dsLista->DataSet()) {
        FProprio = std::make_unique<TdmInternalTipoLogradouro>();
        dsLista->SetDataSet(&FProprio->DataSet());
    }
    TfrmTemplateFindView::FormShow();
}

TfrmTBL_Tipo_LogradouroFindPresenter::TfrmTBL_Tipo_LogradouroFindPresenter(const QString &StartValue, const QString &Default)
    : FModel(std::make_unique<TdmInternalTipoLogradouro>()), FView(std::make_unique<TfrmTBL_Tipo_LogradouroFindView>())
{
    // FView is declared after FModel and so destroyed first, which keeps this dataset alive as
    // long as the view.
    FView->dsLista->SetDataSet(&FModel->DataSet());
    FView->SetStartField(QStringLiteral("CODIGO"));
    FView->SetStartValue(StartValue);
    FView->SetSearchText(Default);
}

TfrmTBL_Tipo_LogradouroFindPresenter::~TfrmTBL_Tipo_LogradouroFindPresenter() = default;

QString TfrmTBL_Tipo_LogradouroFindPresenter::getCODIGO()
{
    if (FView->exec() != QDialog::Accepted || FModel->DataSet().IsEmpty()) return QString();
    return FModel->FieldByName(QStringLiteral("CODIGO")).AsString();
}
