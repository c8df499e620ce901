/*
 * Lists the insurer codes of one contratado inside its registration and opens the code screen from
 * three buttons. The view enables the buttons from the state of the list's data set and
 * FPodeIncluir; the presenter binds that data set and sends a click, by the button's object name,
 * to Click. Once the code screen has closed, the list gets the contratado's id again and is
 * reopened, so that it shows what was saved.
 */
#include "registries/ui/ufrmContratadoOperadora.h"

#include "core/uGlobal.h"
#include "platform/Notify.h"
#include "registries/ui/ufrmContratadoOperadoraCRUDView.h"
#include "registries/udmContratado.h"
#include "ui/uDataSource.h"

#include <QPushButton>

// The first argument is ignored; only aParent is used. The explicit show() is needed because a
// child created under an already visible parent stays hidden otherwise.
TfrmContratadoOperadora::TfrmContratadoOperadora(QObject *, QWidget *aParent) : TfrmTemplateLista(aParent)
{
    setObjectName(QStringLiteral("frmContratadoOperadora"));
    AddColumn(QStringLiteral("ID Operadora"), QStringLiteral("ID_OPERADORA"), Qt::AlignRight, true, 90);
    AddColumn(QStringLiteral("Registro ANS/CNPJ"), QStringLiteral("OPE_CODIGO"), Qt::AlignLeft, true, 130);
    AddColumn(QStringLiteral("Operadora"), QStringLiteral("NOME_OPERADORA"), Qt::AlignLeft, true, 250);
    AddColumn(QStringLiteral("Código"), QStringLiteral("CODIGO"), Qt::AlignRight, true, 120);
    btnIncluir->setText(QStringLiteral("&1. Incluir"));
    btnAlterar->setText(QStringLiteral("&2. Alterar"));
    btnExcluir->setText(QStringLiteral("&3. Excluir"));
    pnlFilters->setVisible(false);
    btnClose->setVisible(false);
    show();
}

void TfrmContratadoOperadora::SetPodeIncluir(bool v)
{
    FPodeIncluir = v;
    UpdateButtons();
}

// An open but empty list allows Incluir only, and Excluir copies Alterar's state. With
// FPodeIncluir false all three are off.
void TfrmContratadoOperadora::UpdateButtons()
{
    Dataset *ds = dsLista->DataSet();
    const bool aberto = ds && ds->Active();
    btnIncluir->setEnabled(aberto && FPodeIncluir);
    btnAlterar->setEnabled(aberto && FPodeIncluir && !ds->IsEmpty());
    btnExcluir->setEnabled(btnAlterar->isEnabled());
}

void TfrmContratadoOperadora::resizeEvent(QResizeEvent *event)
{
    TfrmTemplateLista::resizeEvent(event);
    AjustaColunaOperadora();
}

void TfrmContratadoOperadora::AjustaColunaOperadora()
{
    // The insurer's name takes the width the other columns leave.
    if (!dbgLista || dbgLista->model() == nullptr || dbgLista->model()->columnCount() < 4) return;
    // With the other columns at 90, 130 and 120 in a viewport of 700, 360 is left for column 2. In
    // a viewport of 420 only 80 is left, not over 100, so column 2 keeps its width.
    const int outras = dbgLista->columnWidth(0) + dbgLista->columnWidth(1) + dbgLista->columnWidth(3);
    const int livre = dbgLista->viewport()->width() - outras;
    if (livre > 100) dbgLista->setColumnWidth(2, livre);
}

TfrmContratadoOperadoraPresenter::TfrmContratadoOperadoraPresenter(QObject *aOwner, TdmContratado &Model, QWidget *aParent)
    : FModel(Model), FView(new TfrmContratadoOperadora(aOwner, aParent))
{
    for (QPushButton *b : {FView->btnIncluir, FView->btnAlterar, FView->btnExcluir})
        QObject::connect(b, &QPushButton::clicked, FView, [this, b] { Click(b->objectName()); });
    FView->dsLista->SetDataSet(&FModel.DatasetContratadoOperadora());
    FView->UpdateButtons();
}

TfrmContratadoOperadoraPresenter::~TfrmContratadoOperadoraPresenter() = default;

void TfrmContratadoOperadoraPresenter::Click(const QString &Botao)
{
    const bool incluir = Botao == QLatin1String("btnIncluir");
    try {
        // Runs before the contratado is read, so that the id taken below reflects whatever the
        // callback did to the record.
        if (incluir && FBeforeInsertNewItem) FBeforeInsertNewItem();
    } catch (const EVelmorante &e) {
        Notify::error(AppTitle(), e.message());
        return;
    }
    const Dataset &contratado = FModel.DataSet();
    // An empty data set passes while a new record is being inserted, since that record's fields
    // can already be read.
    if (!contratado.Active() || (contratado.IsEmpty() && contratado.State() == DatasetState::dsBrowse)) return;
    const int idContratado = FModel.FieldByName(QStringLiteral("ID_CONTRATADO")).AsInteger();
    Dataset &lista = FModel.DatasetContratadoOperadora();
    // With no row to take the id from, -1 keeps Alterar and Excluir from opening the code screen.
    const int idOperadora =
        lista.Active() && !lista.IsEmpty() ? lista.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger() : -1;
    {
        TfrmContratadoOperadoraCRUDPresenter p(idContratado);
        if (incluir) p.InsertNew();
        else if (idOperadora > 0 && Botao == QLatin1String("btnExcluir")) p.Delete(idOperadora);
        else if (idOperadora > 0 && Botao == QLatin1String("btnAlterar")) p.Update(idOperadora);
    }
    lista.SetParamValue(QStringLiteral("ID_CONTRATADO"), idContratado);
    FView->ReabrirLista();
}
