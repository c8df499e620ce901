/*
 * Defines the requesting professional's variant of the provider screen: its field lists go to the
 * shared form, and its presenter supplies that form to the shared presenter.
 */
#include "registries/ui/ufrmProfissional_SolicitanteCRUDView.h"

#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmProfissional_SolicitanteCRUDView> registro("TfrmProfissional_SolicitanteCRUDView");

const TMembroPrestador &TfrmProfissional_SolicitanteCRUDView::Definicao()
{
    using C = TCampoPrestador;
    // The lists differ on purpose of use: cpTelefone is checked on leaving the field but not in
    // the complete check, cpNome only in the complete one, and cpEmail in neither. The order of
    // Completo is the order in which its checks run.
    static const TMembroPrestador m{
        .Campos = {C::cpNome, C::cpConselho, C::cpNumeroConselho, C::cpUFConselho, C::cpCBOS, C::cpTelefone, C::cpEmail},
        .AoSair = {C::cpConselho, C::cpNumeroConselho, C::cpUFConselho, C::cpTelefone, C::cpCBOS},
        .Completo = {C::cpNome, C::cpConselho, C::cpNumeroConselho, C::cpUFConselho, C::cpCBOS},
        .Opcionais = {C::cpEmail, C::cpTelefone, C::cpNome},
    };
    return m;
}

TfrmProfissional_SolicitanteCRUDView::TfrmProfissional_SolicitanteCRUDView(QWidget *parent)
    : TfrmPrestadorBaseCRUDView(QStringLiteral("Cadastro de Profissional Solicitante"), Definicao(), parent)
{
    setObjectName(QStringLiteral("frmProfissional_SolicitanteCRUDView"));
}

TfrmProfissional_SolicitanteCRUDPresenter::TfrmProfissional_SolicitanteCRUDPresenter()
    : TfrmPrestadorBaseCRUDPresenter(std::make_unique<TfrmProfissional_SolicitanteCRUDView>())
{
}
