/*
 * Runs an embedded detail list: a click on one of its buttons opens an item screen for that
 * operation, then the detail is reopened and the former row looked up again. TfrmItensPresenter
 * knows nothing of the guide itself; the master key, the reopening and the item screen come from
 * the callbacks in TItensDecl. The SP/SADT presenters at the end show such a declaration, each
 * reopening its own model by guide key. Model and dataset are held by reference or pointer and
 * must outlive the presenter.
 */
#include "screens/guides/ufrmItensGuiaPresenter.h"

#include "core/uGlobal.h"
#include "models/udmGUIA_ITEM.h"
#include "models/udmGuiaSPSADT.h"
#include "platform/Notify.h"
#include "screens/guides/ufrmGuiaItemDespesaCRUDPresenter.h"
#include "screens/guides/ufrmGuiaItemProcedimentoCRUDPresenter.h"
#include "screens/guides/ufrmItensGuiaDespesas.h"
#include "screens/guides/ufrmItensGuiaProcedimentoSPSADT.h"
#include "ui/uDataSource.h"

#include <QPushButton>

TfrmItensPresenter::TfrmItensPresenter(TfrmBaseItensGuia *View, TItensDecl Decl) : FView(View), FDecl(std::move(Decl))
{
    FView->dsLista->SetDataSet(FDecl.Detalhe);
    // FView is the context object, so these connections end with the view. The button's object
    // name picks the operation in Click, which means that renaming a button breaks its action.
    for (QPushButton *b : {FView->btnIncluir, FView->btnAlterar, FView->btnExcluir})
        QObject::connect(b, &QPushButton::clicked, FView, [this, b] { Click(b->objectName()); });
    FView->UpdateButtons();
}

TfrmItensPresenter::~TfrmItensPresenter()
{
    // The view belongs to its parent page and may already be gone, in which case the QPointer is
    // null. If it is still alive, the connections must go, because their lambdas hold this. The
    // call drops whatever connects these buttons to the view, not just the lambdas.
    if (!FView) return;
    for (QPushButton *b : {FView->btnIncluir, FView->btnAlterar, FView->btnExcluir}) b->disconnect(FView);
}

void TfrmItensPresenter::EnableControls(bool Value) { FView->EnableControls(Value); }

void TfrmItensPresenter::Reabre()
{
    Dataset *ds = FDecl.Detalhe;
    if (!ds) return;
    // The row that was current stays current when it still exists, found
    // again by its own key.
    const QString campos = FDecl.Identifica.isEmpty() ? FDecl.ChaveLinha : FDecl.Identifica;
    // The values are taken before the reopen, while the old row can still be read. With Identifica
    // "A;B" two values are kept, in the order Locate receives the field names. A closed or empty
    // dataset leaves the list empty, and the lookup is skipped.
    QVariantList atual;
    if (ds->Active() && !ds->IsEmpty())
        for (const QString &c : campos.split(u';')) atual << ds->FieldByName(c).Value();
    FDecl.Abre(FDecl.ChaveMestre());
    if (!atual.isEmpty() && !ds->IsEmpty()) ds->Locate(campos, atual);
    FView->UpdateButtons();
}

void TfrmItensPresenter::Click(const QString &Botao)
{
    const bool incluir = Botao.compare(QLatin1String("btnIncluir"), Qt::CaseInsensitive) == 0;
    const bool excluir = Botao.compare(QLatin1String("btnExcluir"), Qt::CaseInsensitive) == 0;
    const bool alterar = Botao.compare(QLatin1String("btnAlterar"), Qt::CaseInsensitive) == 0;
    try {
        // The hook comes before CriaItem because the item screen reads the master key on creation:
        // a guide not yet stored would give it 0. An exception from the hook cancels the
        // insertion.
        if (incluir && BeforeInsertNewItem) BeforeInsertNewItem();
        {
            // The inner block destroys the item screen before the list is reopened. The row key is
            // read through the list's data source, and -1 stands for no current row.
            std::unique_ptr<TItemCRUDPresenter> item = FDecl.CriaItem();
            const auto chave = [this] {
                const Dataset *ds = FView->dsLista->DataSet();
                return ds && ds->Active() && !ds->IsEmpty() ? ds->FieldByName(FDecl.ChaveLinha).AsInteger() : -1;
            };
            if (incluir) item->InsertNew();
            else if (excluir) item->Delete(chave());
            else if (alterar) item->Update(chave());
        }
        Reabre();
        // InsertNew returns no result, so this hook runs whenever it ends without an exception,
        // and cannot tell from it whether a row was stored.
        if (incluir && AfterInsertNewItem) AfterInsertNewItem();
    } catch (const std::exception &e) {
        // An exception at any step skips the remaining ones, including the reopen. One with an
        // empty text ends the operation without a message.
        const QString texto = QString::fromUtf8(e.what());
        if (!texto.isEmpty()) Notify::warning(AppTitle(), texto);
    }
}

int ChaveGuia(const TdmGUIA &Guia)
{
    // A closed or empty dataset gives 0 before the field is read.
    const Dataset &ds = Guia.DataSet();
    return ds.Active() && !ds.IsEmpty() ? Guia.FieldByName(QStringLiteral("ID_GUIA")).AsInteger() : 0;
}

// ---------------------------------------------------------------- the lists of the SP/SADT guide

TfrmItensGuiaProcedimentoSPSADTPresenter::TfrmItensGuiaProcedimentoSPSADTPresenter(TdmGuiaSPSADT &Model, QWidget *aParent)
    : TfrmItensPresenter(new TfrmItensGuiaProcedimentoSPSADT(aParent),
                         {.Detalhe = &Model.DatasetProcedimentos(),
                          .Abre = [&Model](int id) { Model.ProcedimentosModel().OpenByGuia(id); },
                          .ChaveMestre = [&Model] { return ChaveGuia(Model); },
                          .ChaveLinha = QStringLiteral("ID_GUIA_ITEM"),
                          .CriaItem = [&Model]() -> std::unique_ptr<TItemCRUDPresenter> {
                              // TIPO_GUIA goes along because the same procedure screen also serves
                              // other guide types.
                              return std::make_unique<TfrmGuiaItemProcedimentoCRUDPresenter>(
                                  ChaveGuia(Model), Model.FieldByName(QStringLiteral("TIPO_GUIA")).AsString());
                          }})
{
}

TfrmItensGuiaDespesasPresenter::TfrmItensGuiaDespesasPresenter(TdmGuiaSPSADT &Model, QWidget *aParent)
    : TfrmItensPresenter(new TfrmItensGuiaDespesas(aParent),
                         {.Detalhe = &Model.DatasetDespesas(),
                          .Abre = [&Model](int id) { Model.DespesasModel().OpenByGuia(id); },
                          .ChaveMestre = [&Model] { return ChaveGuia(Model); },
                          .ChaveLinha = QStringLiteral("ID_GUIA_ITEM"),
                          .CriaItem = [&Model]() -> std::unique_ptr<TItemCRUDPresenter> {
                              return std::make_unique<TfrmGuiaItemDespesaCRUDPresenter>(ChaveGuia(Model));
                          }})
{
}
