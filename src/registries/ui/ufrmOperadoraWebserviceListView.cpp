/*
 * Shows an insurer's endpoints inside another screen and opens the endpoint screen for the
 * buttons. The list has no module of its own: it shows the endpoint dataset of the insurer module
 * passed in, which must outlive both view and presenter. Signals from the insurer and endpoint
 * datasets refresh the buttons, and each completed click reads the endpoints again.
 */
#include "registries/ui/ufrmOperadoraWebserviceListView.h"

#include "registries/ui/ufrmOperadoraWebserviceCRUDView.h"
#include "registries/udmOperadora.h"
#include "ui/uDataSource.h"

#include <QPushButton>

TfrmOperadoraWebserviceListView::TfrmOperadoraWebserviceListView(QObject *, QWidget *aParent)
    : TfrmTemplateLista(aParent)
{
    setObjectName(QStringLiteral("frmOperadoraWebserviceListView"));
    AddColumn(QStringLiteral("Serviço"), QStringLiteral("SERVICO"), Qt::AlignLeft, true, 200);
    AddColumn(QStringLiteral("Endereço"), QStringLiteral("ENDERECO"), Qt::AlignLeft, true, 600);
    pnlFilters->setVisible(false);
    btnClose->setVisible(false);
    // Qt keeps a child added to an already visible parent hidden until it is shown explicitly.
    show();
}

void TfrmOperadoraWebserviceListView::UpdateButtons()
{
    Dataset *ds = dsLista->DataSet();
    const bool aberto = ds && ds->Active();
    // Without a PodeIncluir function an open dataset is enough to allow inserting; with one, its
    // answer decides.
    btnIncluir->setEnabled(aberto && (!PodeIncluir || PodeIncluir()));
    btnAlterar->setEnabled(aberto && !ds->IsEmpty());
    btnExcluir->setEnabled(btnAlterar->isEnabled());
}

TfrmOperadoraWebserviceListViewPresenter::TfrmOperadoraWebserviceListViewPresenter(QObject *aOwner, TdmOperadora &Model,
                                                                                   QWidget *aParent)
    : FModel(Model), FView(new TfrmOperadoraWebserviceListView(aOwner, aParent))
{
    for (QPushButton *b : {FView->btnIncluir, FView->btnAlterar, FView->btnExcluir})
        QObject::connect(b, &QPushButton::clicked, FView, [this, b] { Click(b->objectName()); });
    // The view may outlive this presenter inside its screen: its handlers hold the view and the module only.
    TdmOperadora *model = &FModel;
    TfrmOperadoraWebserviceListView *view = FView;
    // IdOperadora is static, so this needs the module alone and not the presenter.
    FView->PodeIncluir = [model] { return IdOperadora(*model) > 0; };
    FView->dsLista->SetDataSet(&FModel.DatasetWebservices());
    // The endpoints are read again with each insurer the module opens.
    QObject::connect(&FModel.DatasetWebservices(), &Dataset::dataReset, FView, [view] { view->UpdateButtons(); });
    // Saving or starting an insurer changes its state and perhaps its key, so inserting is judged
    // again then.
    QObject::connect(&FModel.DataSet(), &Dataset::stateChanged, FView, [view] { view->UpdateButtons(); });
    FView->UpdateButtons();
}

TfrmOperadoraWebserviceListViewPresenter::~TfrmOperadoraWebserviceListViewPresenter() = default;

int TfrmOperadoraWebserviceListViewPresenter::IdOperadora(const TdmOperadora &Model)
{
    const Dataset &ds = Model.DataSet();
    // An empty dataset in browse state has no record to read. While a first insurer is being
    // inserted the state differs, so the key field is read even if the dataset counts as empty.
    if (!ds.Active() || (ds.IsEmpty() && ds.State() == DatasetState::dsBrowse)) return 0;
    return ds.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger();
}

void TfrmOperadoraWebserviceListViewPresenter::Click(const QString &Botao)
{
    const int id = IdOperadora(FModel);
    // The same rule as PodeIncluir: an endpoint needs the key of a stored insurer, so 0 stops here
    // before any callback runs.
    if (id <= 0) return;
    const bool incluir = Botao == QLatin1String("btnIncluir");
    if (incluir && FBeforeInsertNewItem) FBeforeInsertNewItem();
    Dataset &lista = FModel.DatasetWebservices();
    // The service, together with the insurer's key, identifies the endpoint to change or delete,
    // so it is read before the screen opens.
    const QString servico = lista.Active() && !lista.IsEmpty() ? lista.FieldByName(QStringLiteral("SERVICO")).AsString()
                                                               : QString();
    {
        TfrmOperadoraWebserviceCRUDPresenter p(id);
        if (incluir) p.InsertNew();
        else if (Botao == QLatin1String("btnExcluir")) p.Delete(id, servico);
        else if (Botao == QLatin1String("btnAlterar")) p.Update(id, servico);
    }
    lista.SetParamValue(QStringLiteral("ID_OPERADORA"), id);
    FView->ReabrirLista();
    // Runs once the list is read again, whether the new endpoint was stored or cancelled.
    if (incluir && FAfterInsertNewItem) FAfterInsertNewItem();
}
