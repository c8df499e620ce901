/*
 * Supplies the settings that turn the common guide list into the one for hospital stay summaries.
 * The constructor passes the base class the type code, a data module factory and the opener of the
 * editing screen. It sets no request opener and switches on FocoNoNome.
 */
#include "screens/guides/ufrmGuiaResumoInternacaoListView.h"

#include "models/udmGuiaResumoInternacao.h"
#include "screens/guides/ufrmGuiaResumoInternacaoCRUDView.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmGuiaResumoInternacaoListView> registro("TfrmGuiaResumoInternacaoListView");

TfrmGuiaResumoInternacaoListView::TfrmGuiaResumoInternacaoListView(QWidget *parent)
    : TfrmGuiaListViewBase({.Nome = QStringLiteral("frmGuiaResumoInternacaoListView"),
                                      .Caption = QStringLiteral("Lista de Resumo de Internação"),
                                      .TipoGuia = QStringLiteral("RI"),
                                      .CriaModelo = [] { return std::unique_ptr<TdmGUIA>(new TdmGuiaResumoInternacao()); },
                                      .Edicao = AbreGuia<TfrmGuiaResumoInternacaoCRUDPresenter>(),
                                      .FocoNoNome = true},
                           parent)
{
}
