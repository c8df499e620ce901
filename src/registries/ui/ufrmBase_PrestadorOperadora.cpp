/*
 * Shows a list embedded in another screen from its constructor, and sets its three buttons by
 * whether the dataset is present, open and filled.
 */
#include "registries/ui/ufrmBase_PrestadorOperadora.h"

#include "ui/uDataSource.h"

#include <QPushButton>

TfrmBase_PrestadorOperadora::TfrmBase_PrestadorOperadora(QWidget *aParent) : TfrmTemplateLista(aParent)
{
    setObjectName(QStringLiteral("frmBase_PrestadorOperadora"));
    show();
}

void TfrmBase_PrestadorOperadora::UpdateButtons()
{
    const Dataset *ds = dsLista->DataSet();
    const bool aberta = ds && ds->Active();
    btnIncluir->setEnabled(aberta);
    // The test of aberta comes first, so a null dataset is not asked for its rows.
    btnAlterar->setEnabled(aberta && !ds->IsEmpty());
    btnExcluir->setEnabled(btnAlterar->isEnabled());
}
