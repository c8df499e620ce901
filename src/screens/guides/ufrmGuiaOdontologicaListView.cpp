/*
 * Supplies the settings that turn the common guide list into the odontologia one. The constructor
 * hands the base class the guide type code, a factory for the data module and two openers, one per
 * CRUD presenter; the list behaviour itself comes from that base.
 */
#include "screens/guides/ufrmGuiaOdontologicaListView.h"

#include "models/udmGuiaOdontologica.h"
#include "screens/guides/ufrmGuiaOdontologicaCRUDView.h"
#include "screens/guides/ufrmGuiaSolicitacaoOdontoCRUDView.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmGuiaOdontologicaListView> registro("TfrmGuiaOdontologicaListView");

// Designated initialisers must follow the declaration order of the settings struct, so a new entry
// cannot be placed freely.
TfrmGuiaOdontologicaListView::TfrmGuiaOdontologicaListView(QWidget *parent)
    : TfrmGuiaListViewBase({.Nome = QStringLiteral("frmGuiaOdontologicaListView"),
                                      .Caption = QStringLiteral("Lista de Guias de Odontológicas"),
                                      .TipoGuia = QStringLiteral("OD"),
                                      .CriaModelo = [] { return std::unique_ptr<TdmGUIA>(new TdmGuiaOdontologica()); },
                                      .Edicao = AbreGuia<TfrmGuiaOdontologicaCRUDPresenter>(),
                                      .Solicitacao = AbreGuia<TfrmGuiaSolicitacaoOdontoCRUDPresenter>()},
                           parent)
{
}
