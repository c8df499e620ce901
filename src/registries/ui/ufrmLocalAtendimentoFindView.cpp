/*
 * Sets up the shared provider finder with its title, the CNES and name columns, and a factory for
 * the edit screen's presenter.
 */
#include "registries/ui/ufrmLocalAtendimentoFindView.h"

#include "registries/ui/ufrmLocal_AtendimentoCRUDView.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmLocalAtendimentoFindView> registro("TfrmLocalAtendimentoFindView");

// The edit presenter comes from a function, so no edit screen exists until the base class calls
// it.
TfrmLocalAtendimentoFindView::TfrmLocalAtendimentoFindView(QWidget *parent)
    : TfrmPrestadorBaseFindView(QStringLiteral("Consultar Local Atendimento"),
                                {{QStringLiteral("NUMERO_CNES"), QStringLiteral("Cnes")}, {QStringLiteral("NOME"), QStringLiteral("Nome")}},
                                [] { return std::make_unique<TfrmLocal_AtendimentoCRUDPresenter>(); }, parent)
{
    setObjectName(QStringLiteral("frmLocalAtendimentoFindView"));
}
