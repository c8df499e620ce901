/*
 * Sets up the list screen for guide type HI by handing the base list its caption, a model factory
 * and an edit action that goes through TfrmGuiaHonorarioCRUDPresenter.
 */
#include "screens/guides/ufrmGuiaHonorarioListView.h"

#include "models/udmGuiaHonorario.h"
#include "screens/guides/ufrmGuiaHonorarioCRUDView.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmGuiaHonorarioListView> registro("TfrmGuiaHonorarioListView");

// CriaModelo names unique_ptr<TdmGUIA> so that the lambda returns the base type; each call builds
// a new model owned by the caller.
TfrmGuiaHonorarioListView::TfrmGuiaHonorarioListView(QWidget *parent)
    : TfrmGuiaListViewBase({.Nome = QStringLiteral("frmGuiaHonorarioListView"),
                                      .Caption = QStringLiteral("Lista de Guias de Honorário Individual"),
                                      .TipoGuia = QStringLiteral("HI"),
                                      .CriaModelo = [] { return std::unique_ptr<TdmGUIA>(new TdmGuiaHonorario()); },
                                      .Edicao = AbreGuia<TfrmGuiaHonorarioCRUDPresenter>()},
                           parent)
{
}
