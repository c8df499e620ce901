/*
 * Shows the provider list in a grid over a model that the window creates and keeps for its whole
 * life. The three buttons lead to Click, which runs the edit presenter on the current row and then
 * reloads the list. UpdateButtons follows the same dataset to decide which buttons can be used.
 */
#include "registries/ui/ufrmPrestadorExecutanteListView.h"

#include "registries/ui/ufrmPrestador_ExecutanteCRUDView.h"
#include "registries/udmPrestador_Executante.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QPushButton>

static const TRegistroTela<TfrmPrestadorExecutanteListView> registro("TfrmPrestadorExecutanteListView");

TfrmPrestadorExecutanteListView::TfrmPrestadorExecutanteListView(QWidget *parent)
    : TfrmTemplateLista(parent), FModel(std::make_unique<TdmPrestador_Executante>())
{
    setObjectName(QStringLiteral("frmPrestadorExecutanteListView"));
    setWindowTitle(QStringLiteral("Lista de Prestadores de Serviço"));
    pnlFilters->setVisible(false);
    FModel->OpenAll();
    dsLista->SetDataSet(&FModel->DataSet());
    AddColumn(QStringLiteral("Conselho"), QStringLiteral("CONSELHO"));
    AddColumn(QStringLiteral("Numero Conselho"), QStringLiteral("NUMERO_CONSELHO"));
    AddColumn(QStringLiteral("UF"), QStringLiteral("UF_CONSELHO"));
    AddColumn(QStringLiteral("Nome"), QStringLiteral("NOME"));
    AddColumn(QStringLiteral("Cbos"), QStringLiteral("CBOS"));
    for (QPushButton *b : {btnIncluir, btnAlterar, btnExcluir})
        connect(b, &QPushButton::clicked, this, [this, b] { Click(b->objectName()); });
}

// FModel is destroyed before the base class, so the data source has to let go of the dataset here.
TfrmPrestadorExecutanteListView::~TfrmPrestadorExecutanteListView() { dsLista->SetDataSet(nullptr); }

void TfrmPrestadorExecutanteListView::UpdateButtons()
{
    const Dataset &ds = FModel->DataSet();
    // With a closed dataset the buttons stay as they are; an open but empty one leaves only
    // "Incluir" enabled.
    if (!ds.Active()) return;
    btnIncluir->setEnabled(true);
    btnAlterar->setEnabled(!ds.IsEmpty());
    btnExcluir->setEnabled(!ds.IsEmpty());
}

void TfrmPrestadorExecutanteListView::Click(const QString &Botao)
{
    Dataset &ds = FModel->DataSet();
    const QString botao = Botao.toLower();
    // The key is read before a screen opens; -1 stands for a closed or empty list.
    const int id = ds.Active() && !ds.IsEmpty() ? ds.FieldByName(QStringLiteral("ID_PRESTADOR_EXECUTANTE")).AsInteger() : -1;
    {
        TfrmPrestador_ExecutanteCRUDPresenter p;
        // Insert is tested first because it needs no current row. Without a row the other two
        // return here and skip the reload.
        if (botao == QLatin1String("btnincluir")) p.InsertNew();
        else if (id < 0) return;
        else if (botao == QLatin1String("btnexcluir")) p.Delete(id);
        else if (botao == QLatin1String("btnalterar")) p.Update(id);
    }
    ReabrirLista();
}
