/*
 * Lets the user pick a CBO-S occupation in a modal list and hands back its code. The view gets its
 * rows in one of two ways: the presenter attaches its own model's dataset before exec(), or, when
 * the screen is opened by class name, the view creates a model for itself on showing.
 */
#include "registries/ui/ufrmCBOSFindView.h"

#include "registries/udmInternalCBOS.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QPushButton>

static const TRegistroTela<TfrmTabelaCBOSFindView> registro("TfrmTabelaCBOSFindView");

TfrmTabelaCBOSFindView::TfrmTabelaCBOSFindView(QWidget *parent) : TfrmTemplateFindView(parent)
{
    setObjectName(QStringLiteral("frmTabelaCBOSFindView"));
    setWindowTitle(QStringLiteral("Consultar Tabela de CBOS"));
    AddColumn(QStringLiteral("Código"), QStringLiteral("CODIGO"));
    AddColumn(QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"));
    btnIncluir->setVisible(false);
    btnAlterar->setVisible(false);
}

TfrmTabelaCBOSFindView::~TfrmTabelaCBOSFindView() = default;

void TfrmTabelaCBOSFindView::FormShow()
{
    // A dataset already attached by the presenter is kept; the base FormShow comes last so that it
    // finds rows either way.
    if (!dsLista->DataSet()) {
        FProprio = std::make_unique<TdmInternalCBOS>();
        dsLista->SetDataSet(&FProprio->DataSet());
    }
    TfrmTemplateFindView::FormShow();
}

TfrmTabelaCBOSFindPresenter::TfrmTabelaCBOSFindPresenter(const QString &StartValue, const QString &Default)
    : FModel(std::make_unique<TdmInternalCBOS>()), FView(std::make_unique<TfrmTabelaCBOSFindView>())
{
    FView->dsLista->SetDataSet(&FModel->DataSet());
    FView->SetStartField(QStringLiteral("CODIGO"));
    FView->SetStartValue(StartValue);
    FView->SetSearchText(Default);
}

TfrmTabelaCBOSFindPresenter::~TfrmTabelaCBOSFindPresenter() = default;

QString TfrmTabelaCBOSFindPresenter::getCODIGO()
{
    // Accepting an empty list has no row to read, so it counts as no choice.
    if (FView->exec() != QDialog::Accepted || FModel->DataSet().IsEmpty()) return QString();
    return FModel->FieldByName(QStringLiteral("CODIGO")).AsString();
}
