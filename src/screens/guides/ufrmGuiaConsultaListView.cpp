/*
 * Describes the consultation guide list to the shared list form, which gets its captions, guide
 * type, model factory and edit presenter as one settings object.
 */
#include "screens/guides/ufrmGuiaConsultaListView.h"

#include "models/udmGuiaConsulta.h"
#include "screens/guides/ufrmGuiaConsultaCRUDView.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmGuiaConsultaListView> registro("TfrmGuiaConsultaListView");

// CriaModelo creates a TdmGuiaConsulta but returns it as a pointer to TdmGUIA, the type the
// factory has to deliver.
TfrmGuiaConsultaListView::TfrmGuiaConsultaListView(QWidget *parent)
    : TfrmGuiaListViewBase({.Nome = QStringLiteral("frmGuiaConsultaListView"),
                                      .Caption = QStringLiteral("Lista de Guias de Consulta"),
                                      .TipoGuia = QStringLiteral("CS"),
                                      .CriaModelo = [] { return std::unique_ptr<TdmGUIA>(new TdmGuiaConsulta()); },
                                      .Edicao = AbreGuia<TfrmGuiaConsultaCRUDPresenter>()},
                           parent)
{
}
