/*
 * Defines which provider fields the executing professional's screen shows and checks, and passes
 * that definition to the shared form and presenter, which do the work.
 */
#include "registries/ui/ufrmProfissional_ExecutanteCRUDView.h"

#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmProfissional_ExecutanteCRUDView> registro("TfrmProfissional_ExecutanteCRUDView");

const TMembroPrestador &TfrmProfissional_ExecutanteCRUDView::Definicao()
{
    using C = TCampoPrestador;
    // Built once, on the first call, and shared by later ones. The same five fields are shown,
    // checked on leaving and checked at the end; a field added to one list is not added to the
    // others.
    static const TMembroPrestador m{
        .Campos = {C::cpNome, C::cpConselho, C::cpNumeroConselho, C::cpUFConselho, C::cpCBOS},
        .AoSair = {C::cpNome, C::cpConselho, C::cpNumeroConselho, C::cpUFConselho, C::cpCBOS},
        .Completo = {C::cpNome, C::cpConselho, C::cpNumeroConselho, C::cpUFConselho, C::cpCBOS},
        .Opcionais = {},
    };
    return m;
}

TfrmProfissional_ExecutanteCRUDView::TfrmProfissional_ExecutanteCRUDView(QWidget *parent)
    : TfrmPrestadorBaseCRUDView(QStringLiteral("Cadastro de Profissional Executante"), Definicao(), parent)
{
    setObjectName(QStringLiteral("frmProfissional_ExecutanteCRUDView"));
}

TfrmProfissional_ExecutanteCRUDPresenter::TfrmProfissional_ExecutanteCRUDPresenter()
    : TfrmPrestadorBaseCRUDPresenter(std::make_unique<TfrmProfissional_ExecutanteCRUDView>())
{
}
