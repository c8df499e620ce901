/*
 * Sets up the shared provider finder with its title, the council and name columns, and a factory
 * for the edit screen's presenter.
 */
#include "registries/ui/ufrmContratadoSolicitanteFindView.h"

#include "registries/ui/ufrmContratado_SolicitanteCRUDView.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmContratadoSolicitanteFindView> registro("TfrmContratadoSolicitanteFindView");

// The base class gets a function and not a presenter, so an edit screen is built only when that
// function is called.
TfrmContratadoSolicitanteFindView::TfrmContratadoSolicitanteFindView(QWidget *parent)
    : TfrmPrestadorBaseFindView(QStringLiteral("Consultar Contratado Solicitante"),
                                {{QStringLiteral("CONSELHO"), QStringLiteral("Conselho")}, {QStringLiteral("NOME"), QStringLiteral("Nome")}},
                                [] { return std::make_unique<TfrmContratado_SolicitanteCRUDPresenter>(); }, parent)
{
    setObjectName(QStringLiteral("frmContratadoSolicitanteFindView"));
}
