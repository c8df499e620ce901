/*
 * Narrows the shared provider screen to the name field through a static definition, and pairs that
 * view with the shared presenter.
 */
#include "registries/ui/ufrmContratado_SolicitanteCRUDView.h"

#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmContratado_SolicitanteCRUDView> registro("TfrmContratado_SolicitanteCRUDView");

const TMembroPrestador &TfrmContratado_SolicitanteCRUDView::Definicao()
{
    using C = TCampoPrestador;
    // Built once, on the first call, so the reference handed to the base class stays valid for the
    // life of the program.
    static const TMembroPrestador m{
        .Campos = {C::cpNome},
        .AoSair = {C::cpNome},
        .Completo = {C::cpNome},
        .Opcionais = {},
    };
    return m;
}

TfrmContratado_SolicitanteCRUDView::TfrmContratado_SolicitanteCRUDView(QWidget *parent)
    : TfrmPrestadorBaseCRUDView(QStringLiteral("Cadastro de Contratado Solicitante"), Definicao(), parent)
{
    setObjectName(QStringLiteral("frmContratado_SolicitanteCRUDView"));
}

TfrmContratado_SolicitanteCRUDPresenter::TfrmContratado_SolicitanteCRUDPresenter()
    : TfrmPrestadorBaseCRUDPresenter(std::make_unique<TfrmContratado_SolicitanteCRUDView>())
{
}
