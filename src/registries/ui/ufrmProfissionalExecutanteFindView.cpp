/*
 * Sets up a provider finder for executing professionals by handing the shared base its title, its
 * columns and a way to create the edit screen.
 */
#include "registries/ui/ufrmProfissionalExecutanteFindView.h"

#include "registries/ui/ufrmProfissional_ExecutanteCRUDView.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmProfissionalExecutanteFindView> registro("TfrmProfissionalExecutanteFindView");

// Each column pairs a field name with its heading. The lambda builds a new presenter on each call
// and passes its ownership to the caller, so no edit screen exists until one is asked for.
TfrmProfissionalExecutanteFindView::TfrmProfissionalExecutanteFindView(QWidget *parent)
    : TfrmPrestadorBaseFindView(QStringLiteral("Consultar Profissional Executante"),
                                {{QStringLiteral("CONSELHO"), QStringLiteral("Conselho")},
                                 {QStringLiteral("NUMERO_CONSELHO"), QStringLiteral("Numero Conselho")},
                                 {QStringLiteral("NOME"), QStringLiteral("Nome")},
                                 {QStringLiteral("UF_CONSELHO"), QStringLiteral("UF")},
                                 {QStringLiteral("CBOS"), QStringLiteral("Cbos")}},
                                [] { return std::make_unique<TfrmProfissional_ExecutanteCRUDPresenter>(); }, parent)
{
    setObjectName(QStringLiteral("frmProfissionalExecutanteFindView"));
}
