/*
 * Narrows the shared provider screen to name and CNES number through a static definition, and
 * pairs that view with the shared presenter.
 */
#include "registries/ui/ufrmLocal_AtendimentoCRUDView.h"

#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmLocal_AtendimentoCRUDView> registro("TfrmLocal_AtendimentoCRUDView");

const TMembroPrestador &TfrmLocal_AtendimentoCRUDView::Definicao()
{
    using C = TCampoPrestador;
    // The CNES number is listed in Completo and also in Opcionais, but not in AoSair, which holds
    // the name alone.
    static const TMembroPrestador m{
        .Campos = {C::cpNome, C::cpCNES},
        .AoSair = {C::cpNome},
        .Completo = {C::cpNome, C::cpCNES},
        .Opcionais = {C::cpCNES},
    };
    return m;
}

TfrmLocal_AtendimentoCRUDView::TfrmLocal_AtendimentoCRUDView(QWidget *parent)
    : TfrmPrestadorBaseCRUDView(QStringLiteral("Cadastro de Local de Atendimento"), Definicao(), parent)
{
    setObjectName(QStringLiteral("frmLocal_AtendimentoCRUDView"));
}

TfrmLocal_AtendimentoCRUDPresenter::TfrmLocal_AtendimentoCRUDPresenter()
    : TfrmPrestadorBaseCRUDPresenter(std::make_unique<TfrmLocal_AtendimentoCRUDView>())
{
}
