/*
 * Sets up the admission request list by passing one options record to TfrmGuiaListViewBase:
 * captions, a type code, a model factory and an editor opener. The static object hooks the class
 * to its name at program load.
 */
#include "screens/guides/ufrmGuiaSolicitacaoInternacaoListView.h"

#include "models/udmGuiaSolicitacaoInternacao.h"
#include "screens/guides/ufrmGuiaSolicitacaoInternacaoCRUDView.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmGuiaSolicitacaoInternacaoListView> registro("TfrmGuiaSolicitacaoInternacaoListView");

// The model factory builds a new object per call and hands ownership over as unique_ptr<TdmGUIA>.
TfrmGuiaSolicitacaoInternacaoListView::TfrmGuiaSolicitacaoInternacaoListView(QWidget *parent)
    : TfrmGuiaListViewBase({.Nome = QStringLiteral("frmGuiaSolicitacaoInternacaoListView"),
                                      .Caption = QStringLiteral("Lista de Guias de Solicitação de Internação"),
                                      .TipoGuia = QStringLiteral("SI"),
                                      .CriaModelo = [] { return std::unique_ptr<TdmGUIA>(new TdmGuiaSolicitacaoInternacao()); },
                                      .Edicao = AbreGuia<TfrmGuiaSolicitacaoInternacaoCRUDPresenter>()},
                           parent)
{
}
