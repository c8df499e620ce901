/*
 * Configures the shared provider finder for requesting professionals; searching and display are
 * left to the base, and this class adds no state of its own.
 */
#include "registries/ui/ufrmProfissionalSolicitanteFindView.h"

#include "registries/ui/ufrmProfissional_SolicitanteCRUDView.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmProfissionalSolicitanteFindView> registro("TfrmProfissionalSolicitanteFindView");

// The columns give field name first, heading second, in the order passed. The presenter type in
// the lambda is what ties this finder to the requesting professional's edit screen; each call
// returns a new one owned by the caller.
TfrmProfissionalSolicitanteFindView::TfrmProfissionalSolicitanteFindView(QWidget *parent)
    : TfrmPrestadorBaseFindView(QStringLiteral("Consultar Profissional Solicitante"),
                                {{QStringLiteral("CONSELHO"), QStringLiteral("Conselho")},
                                 {QStringLiteral("NUMERO_CONSELHO"), QStringLiteral("Numero Conselho")},
                                 {QStringLiteral("NOME"), QStringLiteral("Nome")},
                                 {QStringLiteral("UF_CONSELHO"), QStringLiteral("UF")},
                                 {QStringLiteral("CBOS"), QStringLiteral("Cbos")}},
                                [] { return std::make_unique<TfrmProfissional_SolicitanteCRUDPresenter>(); }, parent)
{
    setObjectName(QStringLiteral("frmProfissionalSolicitanteFindView"));
}
