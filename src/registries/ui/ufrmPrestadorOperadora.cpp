/*
 * Lists a provider's codes at the insurers and runs the screen that adds, changes or removes one.
 * The view keeps the grid and its column widths; the presenter binds the provider model's code
 * dataset to it and handles the buttons. Before an insert a hook may store the provider or throw
 * to stop the action, so the provider's key is read only after it.
 */
#include "registries/ui/ufrmPrestadorOperadora.h"

#include "core/uGlobal.h"
#include "platform/Notify.h"
#include "registries/ui/ufrmPrestadorOperadoraCRUDView.h"
#include "registries/udmPrestador_Executante.h"
#include "registries/udmPrestador_Operadora.h"
#include "ui/uDataSource.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QResizeEvent>

TfrmPrestadorOperadora::TfrmPrestadorOperadora(QWidget *aParent) : TfrmBase_PrestadorOperadora(aParent)
{
    setObjectName(QStringLiteral("frmPrestadorOperadora"));
    setWindowTitle(QStringLiteral("Prestador Operadora"));
    AddColumn(QStringLiteral("ID Operadora"), QStringLiteral("ID_OPERADORA"));
    AddColumn(QStringLiteral("Registro ANS/CNPJ"), QStringLiteral("OPE_CODIGO"));
    AddColumn(QStringLiteral("Operadora"), QStringLiteral("NOME_OPERADORA"));
    AddColumn(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"));
}

void TfrmPrestadorOperadora::FormShow()
{
    TfrmBase_PrestadorOperadora::FormShow();
    AjustaColunas();
}

// The base class handles the new size first, so the widths below are worked out from the resized
// viewport.
void TfrmPrestadorOperadora::resizeEvent(QResizeEvent *event)
{
    TfrmBase_PrestadorOperadora::resizeEvent(event);
    AjustaColunas();
}

void TfrmPrestadorOperadora::AjustaColunas()
{
    const int alvo = dbgLista->ColumnOfField(QStringLiteral("NOME_OPERADORA"));
    // Without the insurer column there is nothing to stretch.
    if (alvo < 0) return;
    const QFontMetrics fm(dbgLista->horizontalHeader()->font());
    const int titulo = fm.horizontalAdvance(dbgLista->Columns().at(alvo).Title) + 4;
    int outras = 0;
    const int n = dbgLista->Columns().size();
    for (int i = 0; i < n; ++i)
        if (i != alvo) outras += dbgLista->columnWidth(i);
    const int indicador = dbgLista->verticalHeader()->isVisible() ? 11 : 0;
    // With a viewport of 600, a visible row header, other columns adding up to 300 and four
    // columns, 600 - 11 - 300 - 4 leaves 285. At a viewport of 320 only 5 would be left, so the
    // title's width plus 4 is used instead.
    const int sobra = dbgLista->viewport()->width() - indicador - outras - n;
    dbgLista->setColumnWidth(alvo, qMax(titulo, sobra));
}

// ---------------------------------------------------------------- presenter

TfrmPrestadorOperadoraPresenter::TfrmPrestadorOperadoraPresenter(QObject *aOwner, TdmPrestador_Executante &Model,
                                                                 QWidget *aParent)
    : QObject(aOwner), FModel(Model), FView(new TfrmPrestadorOperadora(aParent))
{
    // The dataset belongs to the provider model, which must outlive this presenter because only a
    // reference to it is kept.
    FView->dsLista->SetDataSet(&FModel.DatasetPrestadorOperadora());
    for (QPushButton *b : {FView->btnIncluir, FView->btnAlterar, FView->btnExcluir})
        connect(b, &QPushButton::clicked, this, [this, b] { AcaoClick(b->objectName()); });
}

void TfrmPrestadorOperadoraPresenter::AcaoClick(const QString &Botao)
{
    try {
        // Must come before the key is read: for a provider not stored yet, the hook posts it and
        // only then is there a key to give the code.
        if (Botao == QLatin1String("btnIncluir") && FBeforeInsertNewItem) FBeforeInsertNewItem();
        const int prestador = FModel.FieldByName(QStringLiteral("ID_PRESTADOR_EXECUTANTE")).AsInteger();
        Dataset &codigos = FModel.DatasetPrestadorOperadora();
        // -1 marks a closed or empty list; change and delete then return without opening a screen
        // or reloading.
        const int operadora = codigos.Active() && !codigos.IsEmpty()
                                  ? codigos.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger()
                                  : -1;
        {
            TfrmPrestadorOperadoraCRUDPresenter p(prestador);
            if (Botao == QLatin1String("btnIncluir")) p.InsertNew();
            else if (operadora < 0) return;
            else if (Botao == QLatin1String("btnExcluir")) p.Delete(operadora);
            else if (Botao == QLatin1String("btnAlterar")) p.Update(operadora);
        }
        // The list's parameter is set again because the hook may just have given the provider its
        // key; a reload with the old value would miss the new code.
        codigos.SetParamValue(QStringLiteral("ID_PRESTADOR_EXECUTANTE"), prestador);
        if (FView) FView->ReabrirLista();
    } catch (const EVelmorante &e) {
        // An empty text: the refusal has been shown already.
        if (!e.message().isEmpty()) Notify::error(AppTitle(), e.message());
    }
}
