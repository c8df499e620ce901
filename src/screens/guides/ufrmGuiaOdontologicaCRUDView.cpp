/*
 * Defines the edit screen of the dental treatment guide. Secoes() declares the fields by page, the
 * view passes them to the dental base class, and the presenter supplies the model, the lookup
 * lists, the procedure item list and the checks. Two check lists are built from the same
 * constants: FAoSair for single fields and FCompleto for the whole guide. The teeth of the annex
 * have no single field to leave, so PaginaDeixada checks them when the annex page is left.
 */
#include "screens/guides/ufrmGuiaOdontologicaCRUDView.h"

#include "models/udmGuiaOdontologica.h"
#include "models/udmInternalAusenciaCodValidacao.h"
#include "models/udmInternalTipoAtendimento.h"
#include "models/udmInternalTipoFaturamento.h"
#include "registries/ui/uFindersCadastro.h"
#include "registries/ui/ufrmBeneficiarioFindView.h"
#include "screens/guides/ufrmGuiaSolicitacaoDecl.h"
#include "screens/guides/ufrmItensGuiaProcedimentoOdonto.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmGuiaOdontologicaCRUDView> registro("TfrmGuiaOdontologicaCRUDView");

using namespace GuiaDecl;

namespace {
// Used both as the page of the sections and as an argument to the base constructor, so the two
// always match.
const QString kGeral = QStringLiteral("Geral");

// The sections are given in list order. Fields made with Mostra name a data source other than the
// guide's own; the two provider sources among them are bound in the presenter's constructor, and a
// name that differs there would break the link.
QList<TSectionDecl> Secoes()
{
    // The first section joins two lists, the insurer and version fields from a helper followed by
    // the guide's own, and is the only one written out here without a page. The totals go to the
    // procedures page, beside the items they sum up, and the remaining sections written out here
    // go to kGeral.
    QList<TSectionDecl> s{
        {.caption = S(" Identificação Guia"),
         .fields = OperadoraEVersao("1 - Registro ANS:")
                   + QList<TFieldDecl>{Edit("2 - Nro Guia:", "NRO_GUIA_PRESTADOR", true, false, 20),
                                       Edit("3 - Guia Principal:", "NRO_GUIA_ORIGEM", false, true, 20),
                                       Edit("7 - Número Operadora:", "NRO_GUIA_OPERADORA", false, true, 20),
                                       Edit("4 - Data Autorização:", "DATA_AUTORIZACAO", false),
                                       Edit("5 - Senha:", "SENHA_AUTORIZACAO", false, true, 20),
                                       Edit("6 - Validade Senha:", "VALIDADE_SENHA", false, true)},
         .name = S("gbIdentificacao")},
        {.caption = S(" Atendimento"),
         .fields = {Edit("43 - Tér. Trat.:", "DATA_TERMINO_TRATAMENTO", false),
                    Combo("44 - Tipo Atendimento:", "TIPO_ATENDIMENTO_ODONTO", true, true)},
         .name = S("gbAtendimento"),
         .page = kGeral},
        {.caption = S(" Faturamento"),
         .fields = {Combo("45 - Tipo Fat.:", "TIPO_FATURAMENTO", true)},
         .name = S("gbFaturamento"),
         .page = kGeral},
        Observacao(" Observação / Justificativa", kGeral),
        {.caption = S(" Dados do Contratado Responável pelo Tratamento"),
         .fields = {ComLocalizador(Edit("17 - Prest. Solic:", "ID_PROFISSIONAL_SOLIC", false)),
                    Mostra("Nome", "dbtxtNOME_PRESTADOR_SOLIC", "NOME", "dsPrestadorSolic", "lblNomePrestadorSolic"),
                    Mostra("Conselho", "dbtxtCONSELHO_SOLIC", "DESC_CONSELHO", "dsPrestadorSolic", "lblConselhoSolic", false),
                    Mostra("UF", "dbtxtUF_SOLIC", "UF_CONSELHO", "dsPrestadorSolic", "lblUFSolic"),
                    Mostra("CBO", "dbtxtCBOS_SOLIC", "CBOS", "dsPrestadorSolic", "lblCBOSSolic"),
                    Mostra("Nro Conselho", "dbtxtNUMERO_CONSELHO_SOLIC", "NUMERO_CONSELHO", "dsPrestadorSolic",
                           "lblNumeroConselhoSolic"),
                    ComLocalizador(Edit("21- Contrat. Exec:", "ID_CONTRATADO_EXEC", true)),
                    Mostra("Nome do Contratado", "dbtxtNOME_CONTRATADO", "NOME", "dsContratadoExecutante", "lblNomeContratado"),
                    ComLocalizador(Edit("26 - Prest. Exec:", "ID_PROFISSIONAL_EXEC", true)),
                    Mostra("Nome", "dbtxtNOME_PRESTADOR_EXEC", "NOME", "dsPrestadorExec", "lblNomePrestadorExec"),
                    Mostra("Conselho", "dbtxtCONSELHO_EXEC", "DESC_CONSELHO", "dsPrestadorExec", "lblConselhoExec")},
         .name = S("gbContratado"),
         .page = kGeral},
        {.caption = S(" Dados do Beneficiário"),
         .fields = {Carteira("8 - Beneficiário:"),
                    Mostra("Nome", "dbtxtNOME_BENEFICIARIO", "NOME", "dsBeneficiario", "lblNomeBeneficiario"),
                    Mostra("Plano", "dbtxtPLANO", "PLANO", "dsBeneficiario", "lblPlano", false),
                    Mostra("Val. Carteira", "dbtxtVALIDADE_CARTEIRA", "VALIDADE_CARTEIRA", "dsBeneficiario",
                           "lblValidadeCarteira"),
                    Mostra("Empresa", "dbtxtEMPRESA", "NOME_EMPRESA", "dsBeneficiario", "lblEmpresa"),
                    Mostra("Cartão Nacional de Saúde", "dbtxtNUMERO_CNS", "NUMERO_CNS", "dsBeneficiario", "lblNumeroCNS", false),
                    Mostra("Telefone", "dbtxtTELEFONE", "TELEFONE", "dsBeneficiario", "lblTelefone"),
                    Mostra("Nome do titular no plano", "dbtxtNOME_TITULAR", "NOME_TITULAR", "dsBeneficiario", "lblNomeTitular"),
                    AtendimentoRN("12 - Atendimento RN")},
         .name = S("gbBeneficiario"),
         .page = kGeral},
        {.caption = S("Validação e Autorização"),
         .fields = {Edit("Cód. Validação:", "COD_VALIDACAO", false),
                    Combo("Motivo ausência validação:", "AUSENCIA_COD_VALIDACAO", false, true, 40)},
         .name = S("gbValidacao"),
         .page = kGeral},
        {.caption = S(" Valores"),
         .fields = {Edit("46 - Total Qtd US:", "QUANTIDADE_TOTAL_US", true),
                    Edit("47 - Valor Total (R$):", "TOTAL_SERVICOS", true, true),
                    Edit("48 - Valor Total Franquia (R$):", "TOTAL_FRANQUIA", true, true)},
         .name = S("gbValores"),
         .page = TfrmGuiaDentalBaseCRUDView::PaginaProcedimentos()},
    };
    // The annex sections come from a shared declaration and are added last, on a page whose name
    // comes from the base class.
    s += DeclDental::SecoesAnexo(TfrmGuiaDentalBaseCRUDView::PaginaAnexo());
    return s;
}
} // namespace

TfrmGuiaOdontologicaCRUDView::TfrmGuiaOdontologicaCRUDView(QWidget *parent)
    : TfrmGuiaDentalBaseCRUDView(S("Cadastro de Guias Odontológicas"), S("frmGuiaOdontologicaCRUDView"),
                                 Secoes(), kGeral, S(" 30 - Procedimentos Executados"), parent)
{
}

// ---------------------------------------------------------------- presenter

TfrmGuiaOdontologicaCRUDPresenter::TfrmGuiaOdontologicaCRUDPresenter()
    : TfrmGuiaDentalBaseCRUDPresenter(std::make_unique<TdmGuiaOdontologica>(), std::make_unique<TfrmGuiaOdontologicaCRUDView>())
{
    // The model can be used already at this point, because the base class constructor received it
    // before this body runs.
    TdmGuiaOdontologica &m = GuiaOdontologica();
    // Executing and requesting providers have the same columns, such as NOME and DESC_CONSELHO, so
    // only the source name tells the two groups of display fields apart. Swapping these two lines
    // would show each provider in the other's place.
    View().BindDataSource(S("dsPrestadorExec"), &m.DatasetPrestadorExecutante());
    View().BindDataSource(S("dsPrestadorSolic"), &m.DatasetPrestadorSolicitante());
    // Each list model is created here and handed over as a unique_ptr, so this class keeps no
    // pointer to it and must not delete it.
    Lista(S("edTIPO_ATENDIMENTO_ODONTO"), std::make_unique<TdmInternalTipoAtendimentoOdonto>());
    Lista(S("edTIPO_FATURAMENTO"), std::make_unique<TdmInternalTipoFaturamentoOdonto>());
    Lista(S("edAUSENCIA_COD_VALIDACAO"), std::make_unique<TdmInternalAusenciaCodValidacao>());

    // The item list shares this guide's model and is drawn in the panel pnlItens of the view, so
    // both must exist before this call.
    DefineProcedimentos(std::make_unique<TfrmItensGuiaProcedimentoOdontoPresenter>(m, DentalView().pnlItens));

    // Wraps a check method of the model as a call without arguments. It keeps a reference to the
    // model, so the checks may run only as long as the model lives.
    auto c = [&m](QString (TdmGuiaOdontologica::*check)()) { return [&m, check] { return (m.*check)(); }; };
    using G = TdmGuiaOdontologica;
    // Control and label names must match those of the declared fields, since the checks refer to
    // them only by text.
    const TCheckGuia operadora{S("edOPE_CODIGO"), S("lblOPE_CODIGO"), c(&G::CheckOperadora)};
    const TCheckGuia solic{S("edID_PROFISSIONAL_SOLIC"), S("lblID_PROFISSIONAL_SOLIC"), c(&G::CheckID_PROFISSIONAL_SOLIC)};
    const TCheckGuia exec{S("edID_PROFISSIONAL_EXEC"), S("lblID_PROFISSIONAL_EXEC"), c(&G::CheckID_PROFISSIONAL_EXEC)};
    const TCheckGuia contratado{S("edID_CONTRATADO_EXEC"), S("lblID_CONTRATADO_EXEC"), c(&G::CheckID_CONTRATADO_EXEC)};
    const TCheckGuia numero{S("edNRO_GUIA_PRESTADOR"), S("lblNRO_GUIA_PRESTADOR"), c(&G::CheckNRO_GUIA_PRESTADOR)};
    const TCheckGuia nroOperadora{S("edNRO_GUIA_OPERADORA"), S("lblNRO_GUIA_OPERADORA"), c(&G::CheckNRO_GUIA_OPERADORA)};
    const TCheckGuia faturamento{S("edTIPO_FATURAMENTO"), S("lblTIPO_FATURAMENTO"), c(&G::CheckTIPO_FATURAMENTO)};
    const TCheckGuia atendimento{S("edTIPO_ATENDIMENTO_ODONTO"), S("lblTIPO_ATENDIMENTO_ODONTO"),
                                 c(&G::CheckTIPO_ATENDIMENTO_ODONTO)};
    // The three annex fields share one label and one model check, so leaving one of them judges
    // the annex number again. Only the control differs.
    auto anexo = [&](const char *control) {
        return TCheckGuia{S(control), S("lblANEXO_NRO_GUIA"), c(&G::CheckANEXO_NUMERO_GUIA_ANEXO)};
    };
    // Kept as a member because PaginaDeixada runs it again, apart from the two lists.
    FAnexoDentes = {S("pnlOdontograma"), S("lblANEXO_DENTES"), c(&G::CheckANEXO_DENTES)};
    // The teeth are left out of this list, since the chart is a panel and is checked when its page
    // is left.
    FAoSair = {operadora,   solic,       exec, contratado, numero, nroOperadora, faturamento, atendimento,
               anexo("edANEXO_NRO_GUIA"), anexo("edANEXO_NRO_GUIA_OPERADORA"), anexo("edANEXO_OBSERVACAO")};
    // One annex entry is enough here, because all three would run the same check. The beneficiary
    // is checked only in this list and reports on lblID_Beneficiario, a label not named after its
    // control edNUMERO_CARTEIRA. The entry appended below uses constFirst(), which needs a list
    // that is not empty, so FExternos must hold its check by then.
    FCompleto = {operadora, numero, nroOperadora,
                 {S("edNUMERO_CARTEIRA"), S("lblID_Beneficiario"), c(&G::CheckID_BENEFICIARIO)},
                 solic, exec, contratado, faturamento, atendimento, anexo("edANEXO_NRO_GUIA"), FAnexoDentes};
    // The item check runs in every full check (its label counts only with
    // Externos, when it runs again as the list's check).
    FCompleto << FExternos.constFirst();
}

TfrmGuiaOdontologicaCRUDPresenter::~TfrmGuiaOdontologicaCRUDPresenter() = default;

// An unchecked cast that relies on the constructor having created a TdmGuiaOdontologica; the two
// must change together.
TdmGuiaOdontologica &TfrmGuiaOdontologicaCRUDPresenter::GuiaOdontologica() const
{
    return static_cast<TdmGuiaOdontologica &>(Model());
}

void TfrmGuiaOdontologicaCRUDPresenter::BindFinders()
{
    // Both professionals use the same provider finder, and the beneficiary is looked up from the
    // card number field.
    View().SetFinder(S("edOPE_CODIGO"), &ChamaFindOperadora);
    View().SetFinder(S("edID_PROFISSIONAL_SOLIC"), &ChamaFindPrestador);
    View().SetFinder(S("edID_PROFISSIONAL_EXEC"), &ChamaFindPrestador);
    View().SetFinder(S("edNUMERO_CARTEIRA"), &ChamaFindBeneficiario);
}

void TfrmGuiaOdontologicaCRUDPresenter::PaginaDeixada(QWidget *Pagina)
{
    // Only leaving the annex page triggers the check; other pages pass without effect. The result
    // goes to the label stored in FAnexoDentes, the same one the full check uses, so both report
    // in the same place.
    if (Pagina == DentalView().tbsAnexo) View().ReportError(View().FindLabel(FAnexoDentes.label), FAnexoDentes.check());
}
