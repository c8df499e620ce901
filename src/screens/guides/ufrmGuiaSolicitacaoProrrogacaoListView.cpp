/*
 * Sets up the extension request list through the options of TfrmGuiaListViewBase. Unlike the
 * admission and dental lists, it also sets the options for sending: caption, hint and
 * EnviaSoAtual.
 */
#include "screens/guides/ufrmGuiaSolicitacaoProrrogacaoListView.h"

#include "models/udmGuiaSolicitacaoProrrogacao.h"
#include "screens/guides/ufrmGuiaSolicitacaoProrrogacaoCRUDView.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmGuiaSolicitacaoProrrogacaoListView> registro("TfrmGuiaSolicitacaoProrrogacaoListView");

// Designated initialisers must follow the order in which the options are declared, so a new option
// can't be inserted just anywhere. In CaptionEnviar, the & makes 6 the keyboard mnemonic under
// Qt's usual rule.
TfrmGuiaSolicitacaoProrrogacaoListView::TfrmGuiaSolicitacaoProrrogacaoListView(QWidget *parent)
    : TfrmGuiaListViewBase({.Nome = QStringLiteral("frmGuiaSolicitacaoProrrogacaoListView"),
                                      .Caption = QStringLiteral("Lista de Guias de Solicitação de Prorrogação"),
                                      .TipoGuia = QStringLiteral("SPR"),
                                      .CriaModelo = [] { return std::unique_ptr<TdmGUIA>(new TdmGuiaSolicitacaoProrrogacao()); },
                                      .Edicao = AbreGuia<TfrmGuiaSolicitacaoProrrogacaoCRUDPresenter>(),
                                      .CaptionEnviar = QStringLiteral("&6. Enviar"),
                                      .HintEnviar = QString(),
                                      .EnviaSoAtual = true},
                           parent)
{
}
