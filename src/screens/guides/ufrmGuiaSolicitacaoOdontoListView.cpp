/*
 * Sets up the dental request list through the options of TfrmGuiaListViewBase, with two openers:
 * Edicao for the request's own screen and Faturada for TfrmGuiaOdontologicaCRUDPresenter.
 */
#include "screens/guides/ufrmGuiaSolicitacaoOdontoListView.h"

#include "models/udmGuiaSolicitacaoOdonto.h"
#include "screens/guides/ufrmGuiaOdontologicaCRUDView.h"
#include "screens/guides/ufrmGuiaSolicitacaoOdontoCRUDView.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmGuiaSolicitacaoOdontoListView> registro("TfrmGuiaSolicitacaoOdontoListView");

// The factory's model class is also the one the Edicao presenter creates for itself, so list and
// editor work on the same model type and should be changed together.
TfrmGuiaSolicitacaoOdontoListView::TfrmGuiaSolicitacaoOdontoListView(QWidget *parent)
    : TfrmGuiaListViewBase({.Nome = QStringLiteral("frmGuiaSolicitacaoOdontoListView"),
                                      .Caption = QStringLiteral("Lista de Guias de Solicitacao Odontológica"),
                                      .TipoGuia = QStringLiteral("SO"),
                                      .CriaModelo = [] { return std::unique_ptr<TdmGUIA>(new TdmGuiaSolicitacaoOdonto()); },
                                      .Edicao = AbreGuia<TfrmGuiaSolicitacaoOdontoCRUDPresenter>(),
                                      .Faturada = AbreGuia<TfrmGuiaOdontologicaCRUDPresenter>()},
                           parent)
{
}
