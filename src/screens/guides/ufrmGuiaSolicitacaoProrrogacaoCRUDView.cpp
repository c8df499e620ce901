/*
 * Describes the stay extension request screen and connects it to its model. Secoes() supplies the
 * fields, and the presenter adds sources, the accommodation list, checks and finders by control
 * name. Construction takes two steps: the public constructor creates the model, and the private
 * one hands it to the base together with pointers to its datasets.
 */
#include "screens/guides/ufrmGuiaSolicitacaoProrrogacaoCRUDView.h"

#include "models/udmGuiaSolicitacaoProrrogacao.h"
#include "models/udmInternalAcomodacao.h"
#include "registries/ui/uFindersCadastro.h"
#include "registries/ui/ufrmBeneficiarioFindView.h"
#include "screens/guides/ufrmGuiaSolicitacaoDecl.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmGuiaSolicitacaoProrrogacaoCRUDView> registro("TfrmGuiaSolicitacaoProrrogacaoCRUDView");

using namespace GuiaDecl;

namespace {
// Page key shared by the sections below; they land on the same page only while the text is
// identical.
const QString kGeral = QStringLiteral("Informações");

QList<TSectionDecl> Secoes()
{
    // Fields are grouped by subject and not by caption number: 28, the request date, sits with the
    // beneficiary's field 7. The identification section alone sets no page.
    return {
        {.caption = S(" Identificação Guia"),
         .fields = OperadoraEVersao("1 - Registro ANS:")
                   + QList<TFieldDecl>{Edit("2 - Nro Guia:", "NRO_GUIA_PRESTADOR", true, false, 20),
                                       Edit("3 - Guia Internação:", "NRO_GUIA_ORIGEM", true, true, 20),
                                       Edit("4 - D.Autorização:", "DATA_AUTORIZACAO", false),
                                       Edit("5 - Senha:", "SENHA_AUTORIZACAO", false, true, 20),
                                       Edit("6 - Guia Operadora:", "NRO_GUIA_OPERADORA", false, true, 20)},
         .name = S("gbIdentificacao")},
        {.caption = S(" Dados do Contratado Solicitante"),
         .fields = Solicitante("13 - Contratado:", "15 - Prestador:"),
         .name = S("pnlSolicitante"),
         .page = kGeral},
        Observacao(" Observaçoes / Justificativa", kGeral),
        {.caption = S(" Dados da Internação"),
         .fields = {Edit("16 - Qtde. Diárias:", "QTD_DIARIA_SOLIC", false, false, 6),
                    Combo("17 - Acomodação:", "ACOMODACAO", true, true, 30),
                    Edit("18-Indic. Clínica:", "INDICACAO_CLINICA", true, false, 60)},
         .name = S("gbInternacao"),
         .page = kGeral},
        {.caption = S(" Dados do Beneficiário"),
         .fields = {Carteira("7 - Nro Carteira:"),
                    Mostra("Nome", "dbtxtNOME_BENEFICIARIO", "NOME", "dsBeneficiario", "lblNomeBeneficiario"),
                    Edit("28 - DT. Solic:", "DATA_SOLICITACAO", true)},
         .name = S("gbBeneficiario"),
         .page = kGeral},
    };
}
} // namespace

TfrmGuiaSolicitacaoProrrogacaoCRUDView::TfrmGuiaSolicitacaoProrrogacaoCRUDView(QWidget *parent)
    : TfrmGuiaSolicitacaoCRUDView(S("Cadastro de Guias Solicitação de Prorrogação"),
                                  S("frmGuiaSolicitacaoProrrogacaoCRUDView"), Secoes(), {},
                                  S("20 - Procedimentos ou Itens Assistênciais Solicitados"), parent)
{
}

// Delegates so that the new model has a name, m, before the base is initialised. The base needs
// both the owning pointer and datasets taken from the same object, and no local variable can be
// declared ahead of a base initialiser.
TfrmGuiaSolicitacaoProrrogacaoCRUDPresenter::TfrmGuiaSolicitacaoProrrogacaoCRUDPresenter()
    : TfrmGuiaSolicitacaoProrrogacaoCRUDPresenter(new TdmGuiaSolicitacaoProrrogacao())
{
}

// Takes ownership of m, so it must come from new and have no other owner. Wrapping it in
// unique_ptr leaves m itself unchanged, which is why the dataset arguments may still use it
// whatever order the arguments are evaluated in. The dataset pointers refer into the model and are
// valid only as long as it lives.
TfrmGuiaSolicitacaoProrrogacaoCRUDPresenter::TfrmGuiaSolicitacaoProrrogacaoCRUDPresenter(TdmGuiaSolicitacaoProrrogacao *m)
    : TfrmGuiaSolicitacaoCRUDPresenter(std::unique_ptr<TdmGUIA>(m), std::make_unique<TfrmGuiaSolicitacaoProrrogacaoCRUDView>(),
                                       {.Procedimentos = &m->DatasetProcedimentos(),
                                        .AnexosQuimio = &m->DatasetAnexosQuimio(),
                                        .AnexosRadio = &m->DatasetAnexosRadio(),
                                        .AnexosOPME = &m->DatasetAnexosOPME()})
{
    View().BindDataSource(S("dsContratadoSolicitante"), &m->DatasetContratadoSolicitante());
    View().BindDataSource(S("dsProfissionalSolicitante"), &m->DatasetPrestadorSolicitante());
    Lista(S("edACOMODACAO"), std::make_unique<TdmInternalAcomodacao>());

    // Captures m by value on purpose: m is a parameter and is gone when the constructor returns,
    // while the checks run later. The copied pointer still reaches the model, provided the model
    // outlives the checks.
    auto c = [m](QString (TdmGuiaSolicitacaoProrrogacao::*check)()) { return [m, check] { return (m->*check)(); }; };
    using G = TdmGuiaSolicitacaoProrrogacao;
    const TCheckGuia operadora{S("edOPE_CODIGO"), S("lblOPE_CODIGO"), c(&G::CheckOperadora)};
    const TCheckGuia profissional{S("edID_PROFISSIONAL_SOLIC"), S("lblID_PROFISSIONAL_SOLIC"),
                                  c(&G::CheckID_PROFISSIONAL_SOLIC)};
    const TCheckGuia contratado{S("edID_CONTRATADO_SOLIC"), S("lblID_CONTRATADO_SOLIC"), c(&G::CheckID_CONTRATADO_SOLIC)};
    const TCheckGuia numero{S("edNRO_GUIA_PRESTADOR"), S("lblNRO_GUIA_PRESTADOR"), c(&G::CheckNRO_GUIA_PRESTADOR)};
    const TCheckGuia acomodacao{S("edACOMODACAO"), S("lblACOMODACAO"), c(&G::CheckACOMODACAO)};
    FAoSair = {operadora, profissional, contratado, numero, acomodacao};
    // Holds the five checks of FAoSair plus the beneficiary check, in a different order. The
    // latter is tied to the card number control but tests the beneficiary's ID.
    FCompleto = {operadora, numero,
                 {S("edNUMERO_CARTEIRA"), S("lblID_Beneficiario"), c(&G::CheckID_BENEFICIARIO)},
                 profissional, contratado, acomodacao};
}

TdmGuiaSolicitacaoProrrogacao &TfrmGuiaSolicitacaoProrrogacaoCRUDPresenter::Solicitacao() const
{
    // An unchecked cast, valid because both constructors lead to a base that was given this model
    // type.
    return static_cast<TdmGuiaSolicitacaoProrrogacao &>(Model());
}

// Contractor and professional are both looked up with ChamaFindPrestador.
void TfrmGuiaSolicitacaoProrrogacaoCRUDPresenter::BindFinders()
{
    View().SetFinder(S("edOPE_CODIGO"), &ChamaFindOperadora);
    View().SetFinder(S("edID_CONTRATADO_SOLIC"), &ChamaFindPrestador);
    View().SetFinder(S("edID_PROFISSIONAL_SOLIC"), &ChamaFindPrestador);
    View().SetFinder(S("edNUMERO_CARTEIRA"), &ChamaFindBeneficiario);
}
