/*
 * Configures the shared guide list for type "SP" and registers it as a screen. The base
 * constructor gets a factory for TdmGuiaSPSADT models and two openers: Edicao leads to the full
 * guide screen, Solicitacao to the authorisation request. The settings carry all that is specific,
 * so the body stays empty.
 */
#include "screens/guides/ufrmGuiaSPSADTListView.h"

#include "models/udmGuiaSPSADT.h"
#include "screens/guides/ufrmGuiaSPSADTCRUDView.h"
#include "screens/guides/ufrmGuiaSPSADT_ACRUDView.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmGuiaSPSADTListView> registro("TfrmGuiaSPSADTListView");

TfrmGuiaSPSADTListView::TfrmGuiaSPSADTListView(QWidget *parent)
    : TfrmGuiaListViewBase({.Nome = QStringLiteral("frmGuiaSPSADTListView"),
                                      .Caption = QStringLiteral("Lista de Guias de SP/SADT"),
                                      .TipoGuia = QStringLiteral("SP"),
                                      .CriaModelo = [] { return std::unique_ptr<TdmGUIA>(new TdmGuiaSPSADT()); },
                                      .Edicao = AbreGuia<TfrmGuiaSPSADTCRUDPresenter>(),
                                      .Solicitacao = AbreGuia<TfrmGuiaSPSADT_ACRUDPresenter>(),
                                      .FocoNoNome = true},
                           parent)
{
}
