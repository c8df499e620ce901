/*
 * Configures the shared guide list for type "A", the authorisation requests, with a factory for
 * TdmGuiaSPSADT_A models. Edicao opens the request screen and Faturada the full SP/SADT guide
 * screen, which is why both presenter headers are included. Solicitacao and FocoNoNome are not set
 * here and keep their defaults.
 */
#include "screens/guides/ufrmGuiaSPSADT_AListView.h"

#include "models/udmGuiaSPSADT_A.h"
#include "screens/guides/ufrmGuiaSPSADTCRUDView.h"
#include "screens/guides/ufrmGuiaSPSADT_ACRUDView.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmGuiaSPSADT_AListView> registro("TfrmGuiaSPSADT_AListView");

TfrmGuiaSPSADT_AListView::TfrmGuiaSPSADT_AListView(QWidget *parent)
    : TfrmGuiaListViewBase({.Nome = QStringLiteral("frmGuiaSPSADT_AListView"),
                                      .Caption = QStringLiteral("Lista de Guias de SP/SADT - Solicitação"),
                                      .TipoGuia = QStringLiteral("A"),
                                      .CriaModelo = [] { return std::unique_ptr<TdmGUIA>(new TdmGuiaSPSADT_A()); },
                                      .Edicao = AbreGuia<TfrmGuiaSPSADT_ACRUDPresenter>(),
                                      .Faturada = AbreGuia<TfrmGuiaSPSADTCRUDPresenter>()},
                           parent)
{
}
