/*
 * Describes the dental treatment request screen as a list of sections and connects it to its
 * model. Secoes() feeds the view's constructor, and the presenter then attaches data sources,
 * combo lists, the procedures grid and the checks to the finished controls. The two halves meet
 * only through text names: a column such as ID_CONTRATADO_EXEC is reached as edID_CONTRATADO_EXEC,
 * with lblID_CONTRATADO_EXEC as its label. The compiler can't verify these names, so a column
 * renamed in one half has to be renamed in the other.
 */
#include "screens/guides/ufrmGuiaSolicitacaoOdontoCRUDView.h"

#include "models/udmGuiaSolicitacaoOdonto.h"
#include "models/udmInternalAusenciaCodValidacao.h"
#include "models/udmInternalTipoAtendimento.h"
#include "registries/ui/uFindersCadastro.h"
#include "registries/ui/ufrmBeneficiarioFindView.h"
#include "screens/guides/ufrmGuiaSolicitacaoDecl.h"
#include "screens/guides/ufrmItensGuiaProcedimentoOdonto.h"
#include "ui/uRegistroTelas.h"

// Nothing refers to this object; its constructor does the work during static initialisation. The
// name is plain text, so renaming the class doesn't change it.
static const TRegistroTela<TfrmGuiaSolicitacaoOdontoCRUDView> registro("TfrmGuiaSolicitacaoOdontoCRUDView");

using namespace GuiaDecl;

namespace {
// Used both as the page of the sections below and as the constructor argument of the view, so the
// two texts can't drift apart.
const QString kGeral = QStringLiteral("Informações");

QList<TSectionDecl> Secoes()
{
    // The first section joins two lists with +, so the fields from OperadoraEVersao() come before
    // the three guide numbers. It sets no page, unlike the sections written out after it. The list
    // is a local variable because more sections are added to it below.
    QList<TSectionDecl> s{
        {.caption = S(" Identificação Guia"),
         .fields = OperadoraEVersao("1 - Registro ANS:")
                   + QList<TFieldDecl>{Edit("2 - Nro Guia:", "NRO_GUIA_PRESTADOR", true, false, 20),
                                       Edit("3 - Número Guia Principal:", "NRO_GUIA_ORIGEM", false, true, 20),
                                       Edit("7 - Nro. Operadora:", "NRO_GUIA_OPERADORA", false, true, 20)},
         .name = S("gbIdentificacao")},
        Observacao(" Observaçoes", kGeral),
        {.caption = S(" Plano de Tratamento"),
         .fields = {Edit("43 - Tér. Trat.:", "DATA_TERMINO_TRATAMENTO", false),
                    Combo("44 - Tipo de Atendimento:", "TIPO_ATENDIMENTO_ODONTO", true, true)},
         .name = S("gbPlano"),
         .page = kGeral},
        {.caption = S(" Dados do Beneficiário"),
         .fields = {Carteira("8 - Nro Carteira:"),
                    Mostra("Nome", "dbtxtNOME_BENEFICIARIO", "NOME", "dsBeneficiario", "lblNomeBeneficiario"),
                    Mostra("Cartão Nacional de Saúde", "dbtxtNUMERO_CNS", "NUMERO_CNS", "dsBeneficiario", "lblNumeroCNS", false),
                    Mostra("Val. Carteira", "dbtxtVALIDADE_CARTEIRA", "VALIDADE_CARTEIRA", "dsBeneficiario",
                           "lblValidadeCarteira"),
                    Mostra("Plano", "dbtxtPLANO", "PLANO", "dsBeneficiario", "lblPlano", false),
                    Mostra("Empresa", "dbtxtEMPRESA", "NOME_EMPRESA", "dsBeneficiario", "lblEmpresa"),
                    Mostra("Telefone", "dbtxtTELEFONE", "TELEFONE", "dsBeneficiario", "lblTelefone"),
                    Mostra("Nome do titular no plano", "dbtxtNOME_TITULAR", "NOME_TITULAR", "dsBeneficiario", "lblNomeTitular"),
                    AtendimentoRN("12 - Atendimento RN")},
         .name = S("gbBeneficiario"),
         .page = kGeral},
        {.caption = S(" Dados do Contratado Responável pelo Tratamento"),
         .fields = {ComLocalizador(Edit("17-Prestador Solic:", "ID_PROFISSIONAL_SOLIC", false)),
                    Mostra("Nome", "dbtxtNOME_PROFISSIONAL_SOLIC", "NOME", "dsProfissionalSolicitante", "lblNomeProfissionalSolic"),
                    ComLocalizador(Edit("21-Contrat. Exec:", "ID_CONTRATADO_EXEC", true)),
                    Mostra("Nome do Contratado", "dbtxtNOME_CONTRATADO", "NOME", "dsContratadoExecutante", "lblNomeContratado"),
                    ComLocalizador(Edit("26-Prestador Exec:", "ID_PROFISSIONAL_EXEC", true)),
                    Mostra("Nome", "dbtxtNOME_PROFISSIONAL_EXEC", "NOME", "dsProfissionalExecutante", "lblNomeProfissionalExec")},
         .name = S("gbContratado"),
         .page = kGeral},
        // Marked required here, while no check stands behind the marks.
        {.caption = S("Validação e Autorização"),
         .fields = {Edit("Cód. Validação:", "COD_VALIDACAO", true),
                    Combo("Motivo ausência validação:", "AUSENCIA_COD_VALIDACAO", true, true, 40)},
         .name = S("gbValidacao"),
         .page = kGeral},
        {.caption = S(" Valores"),
         .fields = {Edit("46 - Total Qtd US:", "QUANTIDADE_TOTAL_US", false),
                    Edit("47 - Valor Total (R$):", "TOTAL_SERVICOS", true, true),
                    Edit("48 - Valor Total Franquia (R$):", "TOTAL_FRANQUIA", false, true)},
         .name = S("gbValores"),
         .page = TfrmGuiaDentalBaseCRUDView::PaginaProcedimentos()},
    };
    // The annex sections go after the seven above, on the page named by the dental base class.
    s += DeclDental::SecoesAnexo(TfrmGuiaDentalBaseCRUDView::PaginaAnexo());
    return s;
}
} // namespace

TfrmGuiaSolicitacaoOdontoCRUDView::TfrmGuiaSolicitacaoOdontoCRUDView(QWidget *parent)
    : TfrmGuiaDentalBaseCRUDView(S("Cadastro de Guias Solicitação Odontológica"), S("frmGuiaSolicitacaoOdontoCRUDView"),
                                 Secoes(), kGeral, S("30 - Procedimentos Solicitados"), parent)
{
}

// ---------------------------------------------------------------- presenter

TfrmGuiaSolicitacaoOdontoCRUDPresenter::TfrmGuiaSolicitacaoOdontoCRUDPresenter()
    : TfrmGuiaDentalBaseCRUDPresenter(std::make_unique<TdmGuiaSolicitacaoOdonto>(),
                                      std::make_unique<TfrmGuiaSolicitacaoOdontoCRUDView>())
{
    // The base already holds both model and view at this point, so the concrete model can be
    // fetched. The check functions built below keep a reference to it, which means the model has
    // to outlive them.
    TdmGuiaSolicitacaoOdonto &m = GuiaSolicitacaoOdonto();
    // These names must equal the source names given to Mostra() in Secoes():
    // dsProfissionalExecutante, for example, supplies the text of dbtxtNOME_PROFISSIONAL_EXEC.
    View().BindDataSource(S("dsProfissionalExecutante"), &m.DatasetPrestadorExecutante());
    View().BindDataSource(S("dsProfissionalSolicitante"), &m.DatasetPrestadorSolicitante());
    // The presenter receives ownership of the list models through unique_ptr, so no local variable
    // has to keep them alive.
    Lista(S("edTIPO_ATENDIMENTO_ODONTO"), std::make_unique<TdmInternalTipoAtendimentoOdonto>());
    Lista(S("edAUSENCIA_COD_VALIDACAO"), std::make_unique<TdmInternalAusenciaCodValidacao>());

    // Needs the view to exist already, because the procedures grid is placed on its pnlItens.
    DefineProcedimentos(std::make_unique<TfrmItensGuiaProcedimentoSolicitacaoOdontoPresenter>(m, DentalView().pnlItens));

    // Turns a member function pointer into a call without arguments. c(&G::CheckOperadora) runs
    // nothing yet; the model is asked when the result is invoked, so the check sees the values of
    // that moment. The pointer is copied and the model is held by reference.
    auto c = [&m](QString (TdmGuiaSolicitacaoOdonto::*check)()) { return [&m, check] { return (m.*check)(); }; };
    using G = TdmGuiaSolicitacaoOdonto;
    const TCheckGuia operadora{S("edOPE_CODIGO"), S("lblOPE_CODIGO"), c(&G::CheckOperadora)};
    const TCheckGuia contratado{S("edID_CONTRATADO_EXEC"), S("lblID_CONTRATADO_EXEC"), c(&G::CheckID_CONTRATADO_EXEC)};
    const TCheckGuia exec{S("edID_PROFISSIONAL_EXEC"), S("lblID_PROFISSIONAL_EXEC"), c(&G::CheckID_PROFISSIONAL_EXEC)};
    const TCheckGuia solic{S("edID_PROFISSIONAL_SOLIC"), S("lblID_PROFISSIONAL_SOLIC"), c(&G::CheckID_PROFISSIONAL_SOLIC)};
    const TCheckGuia numero{S("edNRO_GUIA_PRESTADOR"), S("lblNRO_GUIA_PRESTADOR"), c(&G::CheckNRO_GUIA_PRESTADOR)};
    const TCheckGuia atendimento{S("edTIPO_ATENDIMENTO_ODONTO"), S("lblTIPO_ATENDIMENTO_ODONTO"), c(&G::CheckTIPO_ATENDIMENTO)};
    // Lets two annex number fields share one label and one check. The [&] capture is harmless
    // after the constructor ends, since the returned TCheckGuia holds the function made by c and
    // not this lambda.
    auto anexo = [&](const char *control) {
        return TCheckGuia{S(control), S("lblANEXO_NRO_GUIA"), c(&G::CheckANEXO_NUMERO_GUIA_ANEXO)};
    };
    // Eight entries over seven checks: both annex number controls have an entry, so either one can
    // lead to the same annex check.
    FAoSair = {operadora, contratado, exec, solic, numero, atendimento, anexo("edANEXO_NRO_GUIA"),
               anexo("edANEXO_NRO_GUIA_OPERADORA")};
    // Nine entries. The annex number check appears once here, as a second entry would only repeat
    // its result, and two checks are added: the beneficiary and the teeth. The beneficiary is
    // entered through the card number, so that control is paired with lblID_Beneficiario and a
    // check on the ID.
    FCompleto = {operadora, numero,
                 {S("edNUMERO_CARTEIRA"), S("lblID_Beneficiario"), c(&G::CheckID_BENEFICIARIO)},
                 contratado, exec, solic, atendimento, anexo("edANEXO_NRO_GUIA"),
                 {S("pnlOdontograma"), S("lblANEXO_DENTES"), c(&G::CheckANEXO_DENTES)}};
}

// Defined here, where the model type is complete; the header only forward-declares it.
TfrmGuiaSolicitacaoOdontoCRUDPresenter::~TfrmGuiaSolicitacaoOdontoCRUDPresenter() = default;

TdmGuiaSolicitacaoOdonto &TfrmGuiaSolicitacaoOdontoCRUDPresenter::GuiaSolicitacaoOdonto() const
{
    // The cast is unchecked. It holds because the constructor passes a TdmGuiaSolicitacaoOdonto to
    // the base.
    return static_cast<TdmGuiaSolicitacaoOdonto &>(Model());
}

// Both professional fields share ChamaFindPrestador; the insurer and the card number have finders
// of their own.
void TfrmGuiaSolicitacaoOdontoCRUDPresenter::BindFinders()
{
    View().SetFinder(S("edOPE_CODIGO"), &ChamaFindOperadora);
    View().SetFinder(S("edID_PROFISSIONAL_SOLIC"), &ChamaFindPrestador);
    View().SetFinder(S("edID_PROFISSIONAL_EXEC"), &ChamaFindPrestador);
    View().SetFinder(S("edNUMERO_CARTEIRA"), &ChamaFindBeneficiario);
}
