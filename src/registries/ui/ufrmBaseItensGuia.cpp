/*
 * Opens an embedded item list at once and keeps its buttons in step with the dataset: with no
 * dataset or a closed one, all three are disabled.
 */
#include "registries/ui/ufrmBaseItensGuia.h"

#include "ui/uDataSource.h"

#include <QFrame>
#include <QPushButton>

TfrmBaseItensGuia::TfrmBaseItensGuia(QWidget *aParent) : TfrmTemplateLista(aParent)
{
    setObjectName(QStringLiteral("frmBaseItensGuia"));
    show();
}

void TfrmBaseItensGuia::UpdateButtons()
{
    const Dataset *ds = dsLista->DataSet();
    const bool aberta = ds && ds->Active();
    btnIncluir->setEnabled(aberta);
    btnAlterar->setEnabled(aberta && !ds->IsEmpty());
    btnExcluir->setEnabled(btnAlterar->isEnabled());
}
