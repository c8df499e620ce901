/*
 * Lists providers in a searchable grid and opens the edit screen for the selected one through a
 * presenter that a factory builds. The base class holds this behaviour; a derived finder passes
 * only a caption, its columns and the factory. Rows come from a dataset attached before the window
 * shows or, if there is none, from a model that FormShow creates and the window owns.
 */
#include "registries/ui/ufrmPrestadorExecutanteFindView.h"

#include "registries/ui/ufrmPrestador_ExecutanteCRUDView.h"
#include "registries/udmPrestador_Executante.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QLineEdit>
#include <QPushButton>

static const TRegistroTela<TfrmPrestadorExecutanteFindView> registro("TfrmPrestadorExecutanteFindView");

TfrmPrestadorBaseFindView::TfrmPrestadorBaseFindView(const QString &Caption, const QList<TColuna> &Colunas,
                                                     TFabricaPresenter Fabrica, QWidget *parent)
    : TfrmTemplateFindView(parent), FFabrica(std::move(Fabrica))
{
    setWindowTitle(Caption);
    // TColuna holds the field first and the title second, while AddColumn takes the title first.
    for (const TColuna &c : Colunas) AddColumn(c.Titulo, c.Campo);
    FOrdemEmMemoria = true;   // names repeat
    connect(btnIncluir, &QPushButton::clicked, this, [this] { Acao(true); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { Acao(false); });
    connect(dbgLista, &TSoftDBGrid::CellDblClick, this, [this] { Mostra(); });
}

TfrmPrestadorBaseFindView::~TfrmPrestadorBaseFindView()
{
    // Only rows owned here are detached: FProprio is destroyed before the base class, whose data
    // source would be left pointing at a freed dataset.
    if (FProprio) dsLista->SetDataSet(nullptr);
}

void TfrmPrestadorBaseFindView::FormShow()
{
    if (!dsLista->DataSet()) {
        FProprio = std::make_unique<TdmPrestador_Executante>();
        // The packet size is set before OpenAll so that the first fetch already follows it.
        FProprio->DataSet().SetPacketRecords(kLinhasPorPagina);
        FProprio->OpenAll();
        dsLista->SetDataSet(&FProprio->DataSet());
    }
    TfrmTemplateFindView::FormShow();
}

void TfrmPrestadorBaseFindView::Acao(bool Incluir)
{
    Dataset *ds = dsLista->DataSet();
    if (!ds || !ds->Active()) return;
    {
        // The inner block ends the presenter, and its window with it, before the list reloads. On
        // an empty list "Alterar" opens no screen, but the reload still runs.
        std::unique_ptr<TfrmPrestadorBaseCRUDPresenter> p = FFabrica();
        if (Incluir) p->InsertNew();
        else if (!ds->IsEmpty()) p->Update(ds->FieldByName(QStringLiteral("ID_PRESTADOR_EXECUTANTE")).AsInteger());
    }
    ReabrirLista();
    edSearchString->setFocus();
}

void TfrmPrestadorBaseFindView::Mostra()
{
    Dataset *ds = dsLista->DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty()) return;
    std::unique_ptr<TfrmPrestadorBaseCRUDPresenter> p = FFabrica();
    p->Show(ds->FieldByName(QStringLiteral("ID_PRESTADOR_EXECUTANTE")).AsInteger());
}

// The pairs are field, then title. The lambda builds a new presenter for each action, so no state
// passes from one edit to the next.
TfrmPrestadorExecutanteFindView::TfrmPrestadorExecutanteFindView(QWidget *parent)
    : TfrmPrestadorBaseFindView(QStringLiteral("Consultar Prestador de Serviço"),
                                {{QStringLiteral("CONSELHO"), QStringLiteral("Conselho")},
                                 {QStringLiteral("NOME"), QStringLiteral("Nome")}},
                                [] { return std::make_unique<TfrmPrestador_ExecutanteCRUDPresenter>(); }, parent)
{
    setObjectName(QStringLiteral("frmPrestadorExecutanteFindView"));
}
